#!/usr/bin/env bash
# Plays level 1 of the test catalogue to a win in the game's window with xdotool drags, as a player
# with a mouse would, and checks the game's log. Runs under Xvfb (see CMakeLists.txt).
set -euo pipefail
app="$1"
catalogue="$2"
work="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The window pixel of the centre of board cell (row, column): the board's cells start at design
# pixel (42, 560) and are 166 pixels apart.
cell() { # W H ROW COLUMN
  python3 -c "
w, h, r, c = map(float, '$1 $2 $3 $4'.split())
s = min(w / 1080, h / 1920)
x, y = 42 + 166 * c + 83, 560 + 166 * r + 83
print(round((w - 1080 * s) / 2 + x * s), round((h - 1920 * s) / 2 + y * s))"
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

"$app" --size 540x960 --level 1 --assets "$catalogue" --data-dir "$work/data" > "$work/log" 2>&1 &
pid=$!
wid="$(xdotool search --sync --onlyvisible --name '^Zentavo$' | head -n1)"
sleep 1.5
eval "$(xdotool getwindowgeometry --shell "$wid")"
drag 1 3 0 3
drag 2 0 2 4
sleep 3
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
for line in "------ Game Over ------" "您一共走了：2步" "Level 1 won with 3 stars"; do
  if ! grep -qF -- "$line" "$work/log"; then
    echo "the log lacks: $line"; cat "$work/log"; exit 1
  fi
done
echo "level 1 played to a win with the mouse in two moves"
