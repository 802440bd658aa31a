#!/usr/bin/env bash
# Checks the deployment files of deploy/ with the programs they are for: the systemd unit with
# systemd-analyze (verify, and its exposure), and the nginx site with Debian's nginx started on
# 127.0.0.1 with a throw-away certificate in front of a zentavo-server, through which the web build and
# the API are played with curl over TLS and HTTP/2. Exits 77 (skipped) when a program is missing.
# Usage: scripts/test-deploy.sh PATH/TO/zentavo-server
set -euo pipefail
server_program=$(realpath "$1")
repo=$(cd "$(dirname "$0")/.." && pwd)
export PATH="$PATH:/usr/sbin:/sbin"
for tool in nginx openssl curl systemd-analyze md5sum python3; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
server_pid=""
cleanup() {
  [ -f "$work/nginx.pid" ] && kill "$(cat "$work/nginx.pid")" 2>/dev/null || true
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  for log in server.log nginx-error.log; do [ -f "$work/$log" ] && { echo "--- $log" >&2; tail -20 "$work/$log" >&2; }; done
  exit 1
}

# --- the systemd unit
sed "s|/usr/local/bin/zentavo-server|$server_program|" "$repo/deploy/systemd/zentavo-server.service" \
  >"$work/zentavo-server.service"
systemd-analyze verify "$work/zentavo-server.service" || fail "systemd-analyze verify"
exposure=$(systemd-analyze security --offline=true --no-pager "$work/zentavo-server.service" |
  sed -n 's/.*Overall exposure level for .*: \([0-9.]*\).*/\1/p')
echo "systemd unit: verified, exposure $exposure"
python3 -c "import sys; sys.exit(0 if float('$exposure') <= 2.0 else 1)" || fail "exposure $exposure above 2.0"

# --- zentavo-server behind nginx
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
api_port=$(free_port)
http_port=$(free_port)
https_port=$(free_port)
key=0123456789abcdefABCDEF0123456789
host=game.example.org

chmod 755 "$work"
mkdir -p "$work/web" "$work/tmp"
echo '<!doctype html><title>Zentavo</title>' >"$work/web/index.html"
echo "self.addEventListener('fetch', () => {});" >"$work/web/sw.js"
head -c 200000 /dev/urandom >"$work/web/zentavo.wasm"
gzip -k -9 "$work/web/zentavo.wasm"
echo '{"trustedProxies": ["127.0.0.1"], "limits": {"devicePerSecond": 0, "addressPerSecond": 0}}' >"$work/server.json"
ZENTAVO_SERVER_KEY=$key "$server_program" --listen "127.0.0.1:$api_port" --db "sqlite:$work/server.db" \
  --config "$work/server.json" 2>"$work/server.log" &
server_pid=$!

openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=$host" -addext "subjectAltName=DNS:$host" \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
sed -e "s|listen 80;|listen 127.0.0.1:$http_port;|" -e "s|listen 443 ssl http2;|listen 127.0.0.1:$https_port ssl http2;|" \
  -e '/listen \[::\]/d' -e "s|/etc/ssl/zentavo/fullchain.pem|$work/cert.pem|" \
  -e "s|/etc/ssl/zentavo/privkey.pem|$work/key.pem|" -e "s|/srv/zentavo/web|$work/web|" \
  -e "s|server 127.0.0.1:8282;|server 127.0.0.1:$api_port;|" "$repo/deploy/nginx/zentavo.conf" >"$work/site.conf"
user_line=""
[ "$(id -u)" -eq 0 ] && user_line="user root;"
cat >"$work/nginx.conf" <<CONF
$user_line
worker_processes 1;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
events {}
http {
  access_log $work/nginx-access.log;
  client_body_temp_path $work/tmp/body;
  proxy_temp_path $work/tmp/proxy;
  fastcgi_temp_path $work/tmp/fastcgi;
  uwsgi_temp_path $work/tmp/uwsgi;
  scgi_temp_path $work/tmp/scgi;
  include $work/site.conf;
}
CONF
nginx -p "$work" -c "$work/nginx.conf" -e "$work/nginx-error.log" -t 2>/dev/null || fail "nginx -t"
nginx -p "$work" -c "$work/nginx.conf" -e "$work/nginx-error.log" || fail "nginx did not start"

base="https://$host:$https_port"
fetch() { curl -sS --max-time 10 --cacert "$work/cert.pem" --resolve "$host:$https_port:127.0.0.1" "$@"; }
for _ in $(seq 100); do
  [ "$(fetch -o /dev/null -w '%{http_code}' "$base/health" 2>/dev/null)" = 200 ] && break
  sleep 0.1
done

expect() { # expect WHAT ACTUAL WANTED
  [ "$2" = "$3" ] || fail "$1: got '$2', want '$3'"
}
header() { # header NAME [curl options...] URL: the value of the answer's header NAME
  local name=$1
  shift
  fetch -o /dev/null -D - "$@" | tr -d '\r' | sed -n "s/^$name: //Ip" | head -1
}

# The web build: HTTP/2, each file's type and cache policy, the precompressed copy.
expect "the page over HTTP/2" "$(fetch -o /dev/null -w '%{http_version} %{http_code}' --http2 "$base/")" "2 200"
expect "the page's caching" "$(header Cache-Control "$base/")" "no-cache"
expect "the page's type" "$(header Content-Type "$base/index.html")" "text/html; charset=utf-8"
expect "the service worker's caching" "$(header Cache-Control "$base/sw.js")" "no-cache"
expect "the wasm's type" "$(header Content-Type "$base/zentavo.wasm")" "application/wasm"
expect "the wasm's caching" "$(header Cache-Control "$base/zentavo.wasm")" "public, max-age=3600"
expect "nosniff" "$(header X-Content-Type-Options "$base/zentavo.wasm")" "nosniff"
expect "the gzip copy" "$(header Content-Encoding -H 'Accept-Encoding: gzip' "$base/zentavo.wasm")" "gzip"
fetch -o "$work/got.wasm" "$base/zentavo.wasm"
cmp -s "$work/got.wasm" "$work/web/zentavo.wasm" || fail "the wasm arrives whole"
expect "a missing file" "$(fetch -o /dev/null -w '%{http_code}' "$base/missing.js")" "404"
expect "plain HTTP goes to HTTPS" \
  "$(curl -sS -o /dev/null -w '%{http_code} %{redirect_url}' "http://127.0.0.1:$http_port/x" -H "Host: $host")" \
  "301 https://$host/x"

# The API through the proxy, signed as the game signs.
sign() { printf '%s' "$1" | md5sum | cut -c1-32 | tr a-f A-F; }
api() { # api ENDPOINT DEVICE [BODY] [curl options...]: the answer's body
  local endpoint=$1 device=$2
  shift 2
  if [ $# -gt 0 ] && [ "${1:0:1}" != "-" ]; then
    local body=$1
    shift
    fetch -H "Device-Token: $device" -H "Bundle-Identifier: com.kestrune.zentavo" -H "App-ver: 1.0.0" \
      -H "Api-Signature: $(sign "$device:$key:$body")" --data-binary "$body" "$@" "$base/api/$endpoint"
  else
    fetch -H "Device-Token: $device" -H "Bundle-Identifier: com.kestrune.zentavo" -H "App-ver: 1.0.0" \
      -H "Api-Signature: $(sign "$device:$key")" "$@" "$base/api/$endpoint"
  fi
}
expect "health through the proxy" "$(fetch "$base/health")" '{"status":"ok"}'
expect "no metrics to the world" "$(fetch -o /dev/null -w '%{http_code}' "$base/metrics")" "404"
api getConfig dev-1 | grep -q '"code":200' || fail "getConfig"
upload='{"uuid":0,"stagesInfoStatus":"update","name":"Nginx1","rename":0,"coin":77,"stage":2,"items":[3,0,0],"signDay":1,"signTime":1704067300,"levelReward":10,"starReward":0,"starSchedule":0,"is_get_rank":0,"background":0,"backgourndList":[0],"onlyGold":false,"stagesInfo":[[0,3,0,3,1704070000],[1,2,0,2,1704070000]]}'
api uploadData dev-1 "$upload" | grep -q '"code":200' || fail "uploadData"
api uploadData dev-1 " " | grep -q '"coin":77' || fail "the restore gives the uploaded copy back"
api getRankData dev-1 '{"is_get_rank":0}' | grep -q '"code":200' || fail "getRankData"
api getSelfRankVal dev-1 | grep -q '"self_rank"' || fail "getSelfRankVal"
api events dev-1 $'level_win 1\nlevel_win 2' | grep -q '"stored":2' || fail "events"
expect "a forged signature" "$(fetch -o /dev/null -w '%{http_code}' -H 'Device-Token: dev-1' \
  -H 'Bundle-Identifier: com.kestrune.zentavo' -H 'Api-Signature: FORGED' "$base/api/getConfig")" "401"

# X-Forwarded-For: nginx appends the address it saw; what a client wrote itself is not believed.
api getSelfRankVal dev-2 --interface 127.0.0.5 -H 'X-Forwarded-For: 203.0.113.9' >/dev/null
grep '"path":"/api/getSelfRankVal"' "$work/server.log" | grep -q '"client":"127.0.0.5"' ||
  fail "the access log names the client nginx saw"
! grep -q '"client":"203.0.113.9"' "$work/server.log" || fail "a forged X-Forwarded-For is believed"

echo "nginx site: the web build and the API answered through nginx over TLS and HTTP/2"
