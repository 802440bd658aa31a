#!/usr/bin/env bash
# Builds the browser version and measures it in Debian's Chromium as a phone (tests/web/measure.js):
# navigation to a touchable main page, the frame time of a drag, what a first visit downloads.
# Options go to measure.js (`--screenshot FILE` saves the game screen of level 1).
set -euo pipefail
cd "$(dirname "$0")/.."
native="${ZENTAVO_BUILD_DIR:-build}"
bash scripts/build-web.sh
cmake --build "$native" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target zentavo-server
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
export ZENTAVO_WEB_ROOT="$PWD/${ZENTAVO_WEB_BUILD_DIR:-build-web}/site" ZENTAVO_SERVER="$PWD/$native/server/zentavo-server"
node tests/web/measure.js "$@"
