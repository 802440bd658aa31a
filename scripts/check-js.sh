#!/usr/bin/env bash
# Fails when the JavaScript of the page (web/), of the browser backend (src/platform/web/) or of the
# browser tests (tests/web/) differs from what prettier makes of it (.prettierrc.json) or breaks a rule
# of eslint (tests/web/eslint.config.js). Both come pinned in tests/web/package-lock.json; they are
# installed with `npm ci` when they are not there yet, and then run without the network.
set -euo pipefail
cd "$(dirname "$0")/.."
tools=tests/web/node_modules
if [ ! "$tools/.package-lock.json" -nt tests/web/package-lock.json ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
files=(web/*.js src/platform/web/*.js tests/web/*.js)
status=0
if ! "$tools/.bin/prettier" --check --log-level warn "${files[@]}"; then
  echo "check-js: the files above differ from .prettierrc.json; $tools/.bin/prettier --write FILE formats them" >&2
  status=1
fi
"$tools/.bin/eslint" --config tests/web/eslint.config.js --max-warnings 0 "${files[@]}" || status=1
exit "$status"
