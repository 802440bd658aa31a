#!/usr/bin/env bash
# The game's window carries the game's icon. Runs under Xvfb (see CMakeLists.txt).
set -euo pipefail
app="$1"
source "$(dirname "$0")/window_common.sh"
has_icon() {
  xprop -id "$wid" _NET_WM_ICON > "$work/icon"
  grep -q "Icon (128 x 128)" "$work/icon"
}
start_game --size 540x960
# The window may be shown a moment before its icon is set.
for _ in $(seq 100); do
  if has_icon; then break; fi
  sleep 0.1
done
stop_game
if grep -q "Icon (128 x 128)" "$work/icon"; then
  echo "the window has the 128 x 128 icon"
else
  echo "no icon on the window:"
  head -n 3 "$work/icon"
  exit 1
fi
