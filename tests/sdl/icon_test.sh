#!/usr/bin/env bash
# The game's window carries the game's icon. Runs under Xvfb (see CMakeLists.txt).
set -euo pipefail
app="$1"
source "$(dirname "$0")/window_common.sh"
start_game --size 540x960
icon="$(xprop -id "$wid" _NET_WM_ICON | head -c 200)"
stop_game
case "$icon" in
  *"Icon (128 x 128)"*) echo "the window has the 128 x 128 icon" ;;
  *) echo "no icon on the window: $icon"; exit 1 ;;
esac
