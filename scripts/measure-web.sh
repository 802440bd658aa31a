#!/usr/bin/env bash
# Builds the browser version and measures it in Debian's Chromium as a phone (tests/web/measure.js):
# navigation to level 1 opened by a tap on Play on loopback, 3G, a CPU slowed four times and both,
# what a first visit downloads, the main thread's work on an idle game screen, the frame interval of
# a drag. Options go to measure.js: `--base SITE` measures an older build's site beside this one (build
# it from its commit in a folder of its own), `--runs N`, `--screenshot FILE`.
set -euo pipefail
cd "$(dirname "$0")/.."
native="${ZENTAVO_BUILD_DIR:-build}"
bash scripts/build-web.sh
cmake --build "$native" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target zentavo-server
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
export ZENTAVO_WEB_ROOT="$PWD/${ZENTAVO_WEB_BUILD_DIR:-build-web}/site" ZENTAVO_SERVER="$PWD/$native/server/zentavo-server"
node tests/web/measure.js "$@"
