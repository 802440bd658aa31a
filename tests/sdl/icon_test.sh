#!/usr/bin/env bash
# The game's window carries the game's icon. Runs under Xvfb (see CMakeLists.txt).
set -euo pipefail
app="$1"
source "$(dirname "$0")/window_common.sh"
start_game --size 540x960
xprop -id "$wid" _NET_WM_ICON > "$work/icon"
stop_game
if grep -q "Icon (128 x 128)" "$work/icon"; then
  echo "the window has the 128 x 128 icon"
else
  echo "no icon on the window:"
  head -n 3 "$work/icon"
  exit 1
fi
