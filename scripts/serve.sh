#!/usr/bin/env bash
# Builds and starts zentavo-server on 127.0.0.1:8282, where the desktop build's deployment settings
# point, signing with the same key as the game (ZENTAVO_PRODUCTION_SERVER_KEY, else the packaged
# setting). Its database lives in $XDG_DATA_HOME/zentavo-server. Without it the game plays offline.
# Other options go to the server; `--web-root DIR` also serves the web build in DIR at the same address.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${ZENTAVO_BUILD_DIR:-build}"
cmake --build "$build" -j3 --target zentavo-server
key="${ZENTAVO_PRODUCTION_SERVER_KEY:-$(python3 -c 'import json; print(json.load(open("assets/Config/Deployment.json"))["productionServerKey"])')}"
data="${XDG_DATA_HOME:-$HOME/.local/share}/zentavo-server"
mkdir -p "$data"
args=("$@")
for ((i = 0; i + 1 < ${#args[@]}; i++)); do
  if [ "${args[i]}" = "--web-root" ]; then echo "open http://127.0.0.1:8282/ to play in a browser" >&2; fi
done
ZENTAVO_SERVER_KEY="$key" exec "$build/server/zentavo-server" --listen 127.0.0.1:8282 --db "sqlite:$data/zentavo-server.db" "$@"
