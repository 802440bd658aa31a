#!/usr/bin/env bash
# Builds the browser version and runs its browser tests (tests/web) in Debian's Chromium, driven by
# playwright-core over CDP, and in Firefox ESR, driven by puppeteer-core over WebDriver BiDi, as
# tests/web/package-lock.json pins them (ZENTAVO_BROWSERS="chromium" runs one of them). Each test
# starts its own zentavo-server on 127.0.0.1 with a fresh data folder and the built site as its web
# root. Both browsers run even when the first fails.
set -euo pipefail
cd "$(dirname "$0")/.."
native="${ZENTAVO_BUILD_DIR:-build}"
web="${ZENTAVO_WEB_BUILD_DIR:-build-web}"
bash scripts/build-web.sh
cmake --build "$native" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target zentavo-server
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
export ZENTAVO_WEB_ROOT="$PWD/$web/site" ZENTAVO_SERVER="$PWD/$native/server/zentavo-server"
cd tests/web
status=0
for browser in ${ZENTAVO_BROWSERS:-chromium firefox}; do
  echo "test-web: the browser tests in $browser"
  ZENTAVO_BROWSER="$browser" node --test --test-concurrency=1 ./*.test.js || status=1
done
exit "$status"
