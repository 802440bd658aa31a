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

# Starts the game with the given options, logging into $work/log, and waits for its window: sets pid,
# wid, WIDTH and HEIGHT.
start_game() {
  "$app" --data-dir "$work/data" "$@" > "$work/log" 2>&1 &
  pid=$!
  wid="$(xdotool search --sync --onlyvisible --name '^Zentavo$' | head -n1)"
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$wid")"
}

stop_game() {
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
}
