#!/usr/bin/env bash
# Takes the README's window screenshots of the store and the house ad: runs the game in its SDL window
# under Xvfb, wins level 1, watches the house ad from the game-over window's "btnAd", and opens the
# store page. Needs xvfb, xdotool, xwd (x11-apps) and netpbm.
# Usage: scripts/window-screenshots.sh BUILD/src/app/zentavo OUTPUT-FOLDER
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1280x1100x24" "$0" "$@"; fi
app="$1"
out="$2"
mkdir -p "$out"
source "$(dirname "$0")/../tests/sdl/window_common.sh"

click() { # DESIGN-X DESIGN-Y
  read -r x y <<< "$(to_window "$WIDTH" "$HEIGHT" "$1" "$2")"
  xdotool mousemove --window "$wid" "$x" "$y" click 1
}
# Converts a window dump of a 32-bit true-colour visual (as Xvfb gives) to a PNG.
xwd_to_png() { # OUT
  python3 -c '
import struct, sys, zlib
d = sys.stdin.buffer.read()
h = struct.unpack(">25I", d[:100])
size, width, height, order, bpp, line, ncolors = h[0], h[4], h[5], h[7], h[11], h[12], h[19]
assert bpp == 32, "a 32-bit visual is needed"
pixels = d[size + 12 * ncolors:]
rows = []
for y in range(height):
    row = pixels[y * line:y * line + 4 * width]
    if order == 0:  # least significant byte first: blue, green, red, unused
        rgb = bytes(c for i in range(0, len(row), 4) for c in (row[i + 2], row[i + 1], row[i]))
    else:
        rgb = bytes(c for i in range(0, len(row), 4) for c in (row[i + 1], row[i + 2], row[i + 3]))
    rows.append(b"\0" + rgb)
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
' "$1"
}
shot() { # NAME
  xwd -id "$wid" -silent | xwd_to_png "$out/$1.png"
}

start_game --size 540x960 --level 1 --moves "2,0>2,4"
sleep 6           # the win, then the game-over window with its stars
shot game-over
click 540 1185    # "btnAd": the house ad
sleep 4
shot house-ad
sleep 12          # the count-down runs out: reward earned, close button shown
shot house-ad-done
click 960 120     # the ad's close button
sleep 4           # back on the main page, where the doubled coins fly to the label
shot coins-doubled
stop_game

start_game --size 540x960   # the next start opens on the main page
sleep 3
click 200 1832    # the store tab
sleep 1
shot store-page
click 836 118     # the store window, from the button beside the coins
sleep 1
shot store-window
stop_game
grep -E "RequestRewarded|House ad|花费金币|广告" "$work/log" || true
