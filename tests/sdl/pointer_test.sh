#!/usr/bin/env bash
# Clicks and drags with xdotool on the game's window, for several window sizes, and checks that the
# game logs them at the right design pixels (--log-pointer). Each event is sent once the game has
# logged the one before, up to a time-out. Runs under Xvfb (see CMakeLists.txt).
set -euo pipefail
app="$1"
source "$(dirname "$0")/window_common.sh"

expect_near() { # LOGLINE-PREFIX X Y
  local line
  line="$(grep -m1 "^pointer $1 " "$work/log" || true)"
  if [ -z "$line" ]; then
    echo "no '$1' event was logged"; cat "$work/log"; exit 1
  fi
  python3 -c "
import sys
x, y = map(int, '${line##* }'.split(','))
if abs(x - $2) > 2 or abs(y - $3) > 2:
    sys.exit('pointer $1 at %d,%d, expected about $2,$3' % (x, y))"
}

for size in 540x960 720x1000 600x1400 900x1600; do
  # The first window draws with the renderer named on the command line, the others with the one chosen.
  if [ "$size" = 540x960 ]; then renderer=(--renderer software); else renderer=(); fi
  start_game --size "$size" --log-pointer "${renderer[@]}"
  read -r cx cy <<< "$(to_window "$WIDTH" "$HEIGHT" 540 960)"
  read -r ax ay <<< "$(to_window "$WIDTH" "$HEIGHT" 200 300)"
  read -r bx by <<< "$(to_window "$WIDTH" "$HEIGHT" 800 1500)"
  xdotool mousemove --window "$wid" "$cx" "$cy" click 1
  wait_until 20 "the click's release" log_count_is "pointer up " 1
  xdotool mousemove --window "$wid" "$ax" "$ay" mousedown 1
  wait_until 20 "the drag's press" log_count_is "pointer down " 2
  moves="$(grep -c '^pointer move ' "$work/log" || true)"
  xdotool mousemove --window "$wid" "$(( (ax + bx) / 2 ))" "$(( (ay + by) / 2 ))"
  wait_until 20 "the drag's first move" log_count_is "pointer move " $((moves + 1))
  xdotool mousemove --window "$wid" "$bx" "$by"
  wait_until 20 "the drag's second move" log_count_is "pointer move " $((moves + 2))
  xdotool mouseup 1
  wait_until 20 "the drag's release" log_count_is "pointer up " 2
  stop_game
  choices="$(grep -c '^Renderer: ' "$work/log" || true)"
  if [ "$choices" != 1 ]; then echo "$size: the renderer's choice was logged $choices times"; cat "$work/log"; exit 1; fi
  if [ ${#renderer[@]} -gt 0 ] && ! grep -q '^Renderer: software (--renderer)$' "$work/log"; then
    echo "--renderer software was not used"; cat "$work/log"; exit 1
  fi
  downs="$(grep -c '^pointer down ' "$work/log" || true)"
  if [ "$downs" != 2 ]; then echo "$size: expected 2 presses, saw $downs"; cat "$work/log"; exit 1; fi
  expect_near down 540 960
  expect_near up 540 960
  # The drag's press, moves and release, in order.
  grep '^pointer ' "$work/log" | sed -n '3,$p' > "$work/drag"
  mv "$work/drag" "$work/log"
  expect_near down 200 300
  expect_near move 200 300
  tac "$work/log" > "$work/reversed"
  mv "$work/reversed" "$work/log"
  expect_near up 800 1500
  expect_near move 800 1500
  echo "$size (window ${WIDTH}x${HEIGHT}): click and drag arrive in design pixels"
done
