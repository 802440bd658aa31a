#!/usr/bin/env bash
# Plays level 1 of the test catalogue in the game's window with the mouse, through xdotool: a move,
# undo, restart, pause and back, a hint, and then the hinted moves to a win; checks the game's log.
# Runs under Xvfb (see CMakeLists.txt).
set -euo pipefail
app="$1"
catalogue="$2"
source "$(dirname "$0")/window_common.sh"

# The window pixel of the centre of board cell (row, column): the board's cells start at design
# pixel (42, 560) and are 166 pixels apart.
cell() { # W H ROW COLUMN
  to_window "$1" "$2" $(( 42 + 166 * $4 + 83 )) $(( 560 + 166 * $3 + 83 ))
}

drag() { # FROM-ROW FROM-COLUMN TO-ROW TO-COLUMN
  read -r fx fy <<< "$(cell "$WIDTH" "$HEIGHT" "$1" "$2")"
  read -r tx ty <<< "$(cell "$WIDTH" "$HEIGHT" "$3" "$4")"
  xdotool mousemove --window "$wid" "$fx" "$fy" mousedown 1
  for step in 1 2 3 4 5 6; do
    xdotool mousemove --window "$wid" $(( fx + (tx - fx) * step / 6 )) $(( fy + (ty - fy) * step / 6 ))
    sleep 0.05
  done
  xdotool mouseup 1
  sleep 0.8
}

click() { # DESIGN-X DESIGN-Y
  read -r x y <<< "$(to_window "$WIDTH" "$HEIGHT" "$1" "$2")"
  xdotool mousemove --window "$wid" "$x" "$y" click 1
  sleep 0.8
}

start_game --size 540x960 --level 1 --assets "$catalogue"
sleep 1
drag 1 3 0 3
click 220 1755   # undo
click 540 1755   # restart
click 124 156    # pause
click 910 570    # the pause window's close button
click 860 1755   # hint
drag 1 3 0 3
drag 2 0 2 4
sleep 3
stop_game
for line in "BtnUndo_OnClick" "BtnRefresh_OnClick" "BtnPause_OnClick" "BtnPrompt_OnClick" \
    "I'm Winner!---------------------------2 ||----- num---" "------ Game Over ------" "您一共走了：2步" \
    "Level 1 won with 3 stars"; do
  if ! grep -qF -- "$line" "$work/log"; then
    echo "the log lacks: $line"; cat "$work/log"; exit 1
  fi
done
echo "level 1 played with the mouse: undo, restart, pause, hint and a win in two moves"
