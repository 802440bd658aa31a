#!/usr/bin/env bash
# Measures zentavo-server on one throw-away PostgreSQL cluster on this machine: for each count of
# processes given (default 1 2 4), that many processes behind nginx (plain HTTP on loopback, one
# kept-alive upstream pool), loaded by server_load with changing progress. With --direct the load goes
# to one process without nginx instead. Everything listens on 127.0.0.1 and is removed afterwards.
# Each run also prints the CPU that every part used (cores busy on average, and CPU time per upload):
# on one machine the parts share its cores, and that budget, not the server, caps what more processes add.
# The load is closed-loop: each connection waits for its answer, so the throughput is at most
# connections / latency. 16 connections at about 1.7 ms each cannot pass about 9,400 uploads/s whatever
# serves them; the default of 128 keeps several processes busy.
# Usage: bench/server_load_cluster.sh BUILD_DIR [--direct] [--connections N] [--seconds S] [--threads T]
#        [COUNT...]   (--threads: each process's "threads", its default when not given)
set -euo pipefail
build=$(realpath "$1")
shift
direct=0
connections=128
seconds=10
threads=()
counts=()
while [ $# -gt 0 ]; do
  case "$1" in
    --direct) direct=1 ;;
    --connections) connections=$2; shift ;;
    --seconds) seconds=$2; shift ;;
    --threads) threads=(ZENTAVO_SERVER_THREADS="$2"); shift ;;
    *) counts+=("$1") ;;
  esac
  shift
done
[ ${#counts[@]} -gt 0 ] || counts=(1 2 4)
export PATH="$PATH:/usr/sbin"
pg_bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
key=0123456789abcdefABCDEF0123456789

work=$(mktemp -d)
chmod 755 "$work"
pids=()
runas=()
if [ "$(id -u)" -eq 0 ]; then
  runas=(/usr/sbin/runuser -u nobody --)
  chown nobody "$work"
fi
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -f "$work/nginx.pid" ] && kill "$(cat "$work/nginx.pid")" 2>/dev/null || true
  "${runas[@]}" "$pg_bin/pg_ctl" -D "$work/pg" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
# The CPU time (clock ticks) used so far by the running processes of each given name, one line each.
cpu_ticks() {
  python3 - "$@" <<'PY'
import os, sys
ticks = dict.fromkeys(sys.argv[1:], 0)
for pid in filter(str.isdigit, os.listdir("/proc")):
    try:
        stat = open(f"/proc/{pid}/stat").read()
    except OSError:
        continue
    name = stat[stat.index("(") + 1:stat.rindex(")")]
    if name in ticks:
        fields = stat[stat.rindex(")") + 2:].split()
        ticks[name] += int(fields[11]) + int(fields[12])
for name in sys.argv[1:]:
    print(name, ticks[name])
PY
}
parts=(zentavo-server postgres nginx)
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

pg_port=$(free_port)
"${runas[@]}" "$pg_bin/initdb" -D "$work/pg" -U zentavo --auth=trust -E UTF8 >/dev/null
# Durable commits as in production (fsync and synchronous_commit on); enough connections for four
# processes' pools.
"${runas[@]}" "$pg_bin/pg_ctl" -D "$work/pg" -l "$work/pg.log" -w \
  -o "-h 127.0.0.1 -p $pg_port -k $work -c max_connections=300 -c shared_buffers=256MB" start >/dev/null
"${runas[@]}" "$pg_bin/createdb" -h 127.0.0.1 -p "$pg_port" -U zentavo zentavo
db="postgresql://zentavo@127.0.0.1:$pg_port/zentavo"
echo '{"limits": {"devicePerSecond": 0, "addressPerSecond": 0}, "connections": {"perAddress": 0},
       "trustedProxies": ["127.0.0.1"]}' >"$work/server.json"

for count in "${counts[@]}"; do
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true; done
  pids=()
  [ -f "$work/nginx.pid" ] && kill "$(cat "$work/nginx.pid")" && sleep 0.5
  rm -f "$work/nginx.pid"
  upstreams=""
  ports=()
  for _ in $(seq "$count"); do
    port=$(free_port)
    ports+=("$port")
    env "${threads[@]}" ZENTAVO_SERVER_KEY=$key "$build/server/zentavo-server" --listen "127.0.0.1:$port" --db "$db" \
      --config "$work/server.json" --no-access-log 2>>"$work/server.log" &
    pids+=($!)
    upstreams+="server 127.0.0.1:$port;"
  done
  for port in "${ports[@]}"; do
    for _ in $(seq 100); do curl -s -o /dev/null "http://127.0.0.1:$port/health" && break; sleep 0.1; done
  done
  if [ "$direct" -eq 1 ]; then
    target="127.0.0.1:${ports[0]}"
  else
    front=$(free_port)
    cat >"$work/nginx.conf" <<CONF
$([ "$(id -u)" -eq 0 ] && echo "user root;")
worker_processes 4;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
events { worker_connections 4096; }
http {
  access_log off;
  client_body_temp_path $work/nginx-body;
  proxy_temp_path $work/nginx-proxy;
  upstream zentavo_api { $upstreams keepalive 256; }
  server {
    listen 127.0.0.1:$front;
    keepalive_requests 100000;
    location / {
      proxy_pass http://zentavo_api;
      proxy_http_version 1.1;
      proxy_set_header Connection "";
      proxy_set_header X-Forwarded-For \$proxy_add_x_forwarded_for;
    }
  }
}
CONF
    nginx -p "$work" -c "$work/nginx.conf" -e "$work/nginx-error.log"
    target="127.0.0.1:$front"
  fi
  echo "== $count process(es) on one PostgreSQL$([ "$direct" -eq 1 ] && echo ", direct" || echo " behind nginx"), $connections connections"
  before=$(cpu_ticks "${parts[@]}")
  TIMEFORMAT='%U %S'
  { time "$build/bench/server_load" --target "$target" --connections "$connections" --seconds "$seconds" \
    --requests 10000000 >"$work/load.out"; } 2>"$work/client.time"
  after=$(cpu_ticks "${parts[@]}")
  tail -2 "$work/load.out"
  hz=$(getconf CLK_TCK)
  client=$(tail -1 "$work/client.time" | awk -v hz="$hz" '{ printf "server_load 0 %d\n", ($1 + $2) * hz }')
  uploads=$(sed -n 's/^uploads \([0-9]*\) in.*/\1/p' "$work/load.out")
  { paste -d ' ' <(echo "$before") <(echo "$after") | cut -d ' ' -f 1,2,4; echo "$client"; } | awk -v hz="$hz" -v s="$seconds" -v n="$uploads" '
    { used = ($3 - $2) / hz
      printf "  cpu %-14s %5.2f cores  %6.3f ms per upload\n", $1, used / s, (n > 0) ? 1000 * used / n : 0 }'
done
