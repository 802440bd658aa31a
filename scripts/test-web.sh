#!/usr/bin/env bash
# Builds the browser version and runs its browser tests (tests/web) in Debian's Chromium with
# playwright-core, and a first one in Firefox ESR with puppeteer-core (firefox.test.js), as
# tests/web/package-lock.json pins them. Each test starts its own zentavo-server on
# 127.0.0.1 with a fresh data folder and the built site as its web root.
set -euo pipefail
cd "$(dirname "$0")/.."
native="${ZENTAVO_BUILD_DIR:-build}"
web="${ZENTAVO_WEB_BUILD_DIR:-build-web}"
bash scripts/build-web.sh
cmake --build "$native" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target zentavo-server
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
export ZENTAVO_WEB_ROOT="$PWD/$web/site" ZENTAVO_SERVER="$PWD/$native/server/zentavo-server"
cd tests/web
node --test --test-concurrency=1 ./*.test.js
