# Shared by the window tests: a scratch folder, the game's process, and design-to-window mapping.
work="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The window pixel of a design point for a window of W x H: the design area is fitted and centred.
to_window() { # W H X Y
  python3 -c "
w, h, x, y = map(float, '$1 $2 $3 $4'.split())
s = min(w / 1080, h / 1920)
print(round((w - 1080 * s) / 2 + x * s), round((h - 1920 * s) / 2 + y * s))"
}

# Runs COMMAND every 0.1 s until it succeeds; after SECONDS without success the test fails, naming
# WHAT it waited for.
wait_until() { # SECONDS WHAT COMMAND...
  local seconds="$1" what="$2"
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    if ((SECONDS >= deadline)); then
      echo "waited ${seconds} s in vain for $what"
      cat "$work/log"
      exit 1
    fi
    sleep 0.1
  done
}

# The colours (rrggbb) that the game's window shows at the given window pixels ("X,Y" each), one a line.
screen_colours() { # X,Y...
  xwd -id "$wid" -silent | python3 -c '
import struct, sys
dump = sys.stdin.buffer.read()
header = struct.unpack(">25I", dump[:100])
size, line, colours = header[0], header[12], header[19]
assert header[7] == 0 and header[11] == 32, "a 32-bit visual, least significant byte first, is needed"
pixels = dump[size + 12 * colours:]
for point in sys.argv[1:]:
    x, y = map(int, point.split(","))
    blue, green, red = pixels[y * line + 4 * x:y * line + 4 * x + 3]
    print("%02x%02x%02x" % (red, green, blue))
' "$@"
}
# The log holds TEXT.
log_has() { # TEXT
  grep -qF -- "$1" "$work/log"
}
# The given number of lines of the log start with PREFIX.
log_count_is() { # PREFIX COUNT
  [ "$(grep -c "^$1" "$work/log" || true)" = "$2" ]
}

# Starts the game with the given options, logging into $work/log, and waits for its window to be
# shown: sets pid, wid, WIDTH and HEIGHT.
start_game() {
  "$app" --data-dir "$work/data" "$@" > "$work/log" 2>&1 &
  pid=$!
  wid="$(xdotool search --sync --onlyvisible --name '^Zentavo$' | head -n1)"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
}

stop_game() {
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
}
