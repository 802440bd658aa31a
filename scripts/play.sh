#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it. Options are passed to the game
# (see `zentavo --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
exec "${ZENTAVO_BUILD_DIR:-build}/src/app/zentavo" "$@"
