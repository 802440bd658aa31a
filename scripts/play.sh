#!/usr/bin/env bash
# Installs what the game needs (scripts/install-deps.sh --play: nothing when it is all there), builds it
# and starts it with a local zentavo-server beside it (on 127.0.0.1, SQLite in the data folder), so
# that restore, ranking and the player name work. The server stops when the game ends. `--offline`
# plays without a server; other options go to the game (see `zentavo --help`): `--headless --frames N`
# runs N frames without a window and ends. `--web` builds the browser version instead (installing
# Emscripten too) and serves it with the server on http://127.0.0.1:8282/ (printed), until Ctrl-C.
set -euo pipefail
cd "$(dirname "$0")/.."
offline=0
web=0
game_args=()
for arg in "$@"; do
  case "$arg" in
    --offline) offline=1 ;;
    --web) web=1 ;;
    *) game_args+=("$arg") ;;
  esac
done

build_dir="${ZENTAVO_BUILD_DIR:-build}"
if [ "$web" = 1 ]; then bash scripts/install-deps.sh --play --web; else bash scripts/install-deps.sh --play; fi
# A new build folder is configured without the tests and benchmarks, whose libraries a player does not
# install; one configured already (by scripts/test.sh) keeps its settings. Only the game and the server
# are built.
configure=()
if [ ! -f "$build_dir/build.ninja" ]; then configure=(-DZENTAVO_BUILD_TESTS=OFF -DZENTAVO_BUILD_BENCH=OFF); fi
ZENTAVO_BUILD_DIR="$build_dir" ZENTAVO_BUILD_TARGETS="zentavo zentavo-server" bash scripts/build.sh "${configure[@]+"${configure[@]}"}"
if [ "$web" = 1 ]; then
  bash scripts/build-web.sh
  exec bash scripts/serve.sh --web-root "${ZENTAVO_WEB_BUILD_DIR:-build-web}/site"
fi

# A server that already answers on the game's address (scripts/serve.sh) is used as it is.
if [ "$offline" = 0 ] && ! (exec 3<>/dev/tcp/127.0.0.1/8282) 2>/dev/null; then
  server_dir="${XDG_DATA_HOME:-$HOME/.local/share}/zentavo-server"
  mkdir -p "$server_dir"
  # The packaged server settings hold the key of the game's packaged deployment settings.
  "$build_dir/server/zentavo-server" --listen 127.0.0.1:8282 --db "sqlite:$server_dir/zentavo-server.db" \
    --config server/config/local.json >>"$server_dir/server.log" 2>&1 &
  server_pid=$!
  trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do
    if ! kill -0 "$server_pid" 2>/dev/null; then
      echo "zentavo-server did not start (see $server_dir/server.log); playing offline" >&2
      break
    fi
    if (exec 3<>/dev/tcp/127.0.0.1/8282) 2>/dev/null; then break; fi
    sleep 0.1
  done
fi

"$build_dir/src/app/zentavo" "${game_args[@]+"${game_args[@]}"}"
