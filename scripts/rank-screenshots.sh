#!/usr/bin/env bash
# Pictures of the ranking window (a running period with 25 players and the own row, a finished period
# with the reward button) and of the name window, made against zentavo-server on 127.0.0.1 that the
# program fills with players; written to docs/screenshots/ unless another folder is given.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${ZENTAVO_BUILD_DIR:-build}"
cmake --build "$build" -j3 --target zentavo-rank-screens
out="${1:-docs/screenshots}"
mkdir -p "$out"
run=("$build/tools/screens/zentavo-rank-screens" "$out")
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then run=(xvfb-run -a "${run[@]}"); fi
"${run[@]}" | grep '^wrote\|^could not'
