#!/usr/bin/env bash
# Plays level 1 of the test catalogue in the game's window with the mouse, through xdotool: a move,
# restart, the move again, undo, pause and back, a hint, and then the hinted moves to a win; checks
# the game's log and the progress file. Each step waits, up to a time-out, for what the window shows
# (the board's cells, the pause window over them) or what the game stores. Runs under Xvfb (see
# CMakeLists.txt). Level 1: a vertical block on rows 1-2 of column 3 keeps the goal block (row 2,
# columns 0-1) from the exit.
set -euo pipefail
app="$1"
catalogue="$2"
source "$(dirname "$0")/window_common.sh"

# The window pixel of the centre of board cell (row, column): the board's cells start at design
# pixel (42, 560) and are 166 pixels apart.
cell() { # ROW COLUMN
  read -r x y <<< "$(to_window "$WIDTH" "$HEIGHT" $(( 42 + 166 * $2 + 83 )) $(( 560 + 166 * $1 + 83 )))"
  echo "$x,$y"
}

drag() { # FROM-ROW FROM-COLUMN TO-ROW TO-COLUMN
  IFS=, read -r fx fy <<< "$(cell "$1" "$2")"
  IFS=, read -r tx ty <<< "$(cell "$3" "$4")"
  xdotool mousemove --window "$wid" "$fx" "$fy" mousedown 1
  for step in 1 2 3 4 5 6; do
    xdotool mousemove --window "$wid" $(( fx + (tx - fx) * step / 6 )) $(( fy + (ty - fy) * step / 6 ))
    sleep 0.05  # the drag's pace, as a hand moves
  done
  xdotool mouseup 1
}

click() { # DESIGN-X DESIGN-Y
  read -r x y <<< "$(to_window "$WIDTH" "$HEIGHT" "$1" "$2")"
  xdotool mousemove --window "$wid" "$x" "$y" click 1
}

# Cell (0, 0) is empty all through the level: an empty cell shows its colour, a block another. Once
# the board has been seen, the colour of its empty cells is known (board_colour), and anything over
# the board (the pause window) changes it.
board_colour=""
cells_show() { # ROW,COLUMN=block|empty...
  local points=() wanted=() colours row column what
  points+=("$(cell 0 0)")
  for spec in "$@"; do
    IFS=,= read -r row column what <<< "$spec"
    points+=("$(cell "$row" "$column")")
    wanted+=("$what")
  done
  mapfile -t colours < <(screen_colours "${points[@]}")
  if [ -n "$board_colour" ] && [ "${colours[0]}" != "$board_colour" ]; then return 1; fi
  for i in "${!wanted[@]}"; do
    if [ "${wanted[i]}" = empty ] && [ "${colours[i + 1]}" != "${colours[0]}" ]; then return 1; fi
    if [ "${wanted[i]}" = block ] && [ "${colours[i + 1]}" = "${colours[0]}" ]; then return 1; fi
  done
}
# Cell (0, 0) keeps its colour for half a second: a fade over the board (the game screen's, a
# window's) is over.
board_tint_at_rest() {
  local before
  before="$(screen_colours "$(cell 0 0)")"
  sleep 0.5
  [ "$(screen_colours "$(cell 0 0)")" = "$before" ]
}
board_at_rest() { # ROW,COLUMN=block|empty...
  cells_show "$@" && board_tint_at_rest && cells_show "$@"
}
# A window (the pause window) lies over the board and has come to rest.
board_covered() {
  [ "$(screen_colours "$(cell 0 0)")" != "$board_colour" ] && board_tint_at_rest &&
    [ "$(screen_colours "$(cell 0 0)")" != "$board_colour" ]
}
# The progress file records level 1 won with 3 stars and level 2 open.
level_1_won() {
  python3 - "$work/data/PlayerLocalData.json" <<'PY' 2>/dev/null
import json, sys
records = json.load(open(sys.argv[1]))["stagesInfo"]
sys.exit(0 if len(records) >= 2 and records[0][1] == 3 else 1)
PY
}

start_game --size 540x960 --level 1 --assets "$catalogue"
at_start=(0,3=empty 1,3=block 2,3=block 2,0=block 2,1=block 2,2=empty)
moved=(0,3=block 1,3=block 2,3=empty 2,0=block)
wait_until 20 "level 1's blocks at their start" board_at_rest "${at_start[@]}"
board_colour="$(screen_colours "$(cell 0 0)")"
drag 1 3 0 3
wait_until 20 "the vertical block moved up a row" cells_show "${moved[@]}"
click 540 1755   # restart
wait_until 20 "the restart to put the block back" cells_show "${at_start[@]}"
drag 1 3 0 3
wait_until 20 "the vertical block moved up again" cells_show "${moved[@]}"
click 220 1755   # undo
wait_until 20 "the undo to put the block back" cells_show "${at_start[@]}"
click 124 156    # pause
wait_until 20 "the pause window over the board" board_covered
click 910 570    # the pause window's close button
wait_until 20 "the pause window to close" cells_show "${at_start[@]}"
click 860 1755   # hint
wait_until 30 "the hint's search" log_has "I'm Winner!"
drag 1 3 0 3
wait_until 20 "the hinted first move" cells_show 0,3=block
drag 2 0 2 4
wait_until 30 "the progress file to record the win" level_1_won
wait_until 30 "the game-over window" log_has "------ Game Over ------"
stop_game
for line in "BtnUndo_OnClick" "BtnRefresh_OnClick" "BtnPause_OnClick" "BtnPrompt_OnClick" \
    "I'm Winner!---------------------------2 ||----- num---" "------ Game Over ------" "您一共走了：2步" \
    "Level 1 won with 3 stars"; do
  if ! grep -qF -- "$line" "$work/log"; then
    echo "the log lacks: $line"; cat "$work/log"; exit 1
  fi
done
echo "level 1 played with the mouse: a move, restart, undo, pause, hint and a win in two moves"
