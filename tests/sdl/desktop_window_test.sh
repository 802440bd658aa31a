#!/usr/bin/env bash
# F11 and Alt+Enter switch the full screen, and the next start comes back to it; the sound pauses
# while another window has the focus and resumes when the game has it again. Runs under Xvfb (see
# CMakeLists.txt), with SDL's silent audio driver so that there is a device to pause.
set -euo pipefail
app="$1"
source "$(dirname "$0")/window_common.sh"
export SDL_AUDIODRIVER=dummy
other=""
trap 'if [ -n "$other" ]; then kill "$other" 2>/dev/null || true; fi; cleanup' EXIT
start_game --size 540x960
xdotool windowfocus --sync "$wid"
sleep 0.5
for key in F11 alt+Return F11; do
  xdotool key "$key"
  sleep 0.5
done
xeyes &
other=$!
xdotool windowfocus --sync "$(xdotool search --sync --onlyvisible --name '^xeyes$' | head -n1)"
sleep 0.5
xdotool windowfocus --sync "$wid"
sleep 0.5
stop_game
echo "first start:"
grep -E "^(Full screen|The window is)" "$work/log"
start_game --size 540x960
stop_game
echo "second start:"
grep -E "^Full screen" "$work/log"
