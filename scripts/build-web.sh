#!/usr/bin/env bash
# Builds the browser version with Emscripten into build-web/ (ZENTAVO_WEB_BUILD_DIR) and puts the site
# that zentavo-server serves together in build-web/site/: the page (web/), the program, the web fonts,
# the sound clips and the icons (scripts/web-site.py). The sound clips come from the native build
# (scripts/build.sh), which is brought up to date first; the site carries them compressed (Opus).
set -euo pipefail
cd "$(dirname "$0")/.."
native="${ZENTAVO_BUILD_DIR:-build}"
web="${ZENTAVO_WEB_BUILD_DIR:-build-web}"
if [ ! -f "$native/build.ninja" ]; then bash scripts/build.sh; fi
cmake --build "$native" --target zentavo_sound_clips
# Debian's Emscripten finds its JavaScript parser through NODE_PATH.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
emcmake cmake -S . -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTAVO_WERROR=ON \
  -DZENTAVO_GENERATED_ASSETS_DIR="$PWD/$native/generated-assets" >/dev/null
cmake --build "$web" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

# The font subsets take a few seconds; they are cut again only when a text they cover has changed.
fonts="$web/fonts"
if [ ! -f "$fonts/fonts.json" ] ||
  [ -n "$(find assets/LanguageText assets/UI src scripts/web-font.py -newer "$fonts/fonts.json" \
    \( -name '*.json' -o -name '*.cpp' -o -name '*.py' \) -print -quit)" ]; then
  python3 scripts/web-font.py assets src "$fonts"
fi
python3 scripts/web-site.py "$web/src/app" "$fonts" "$native/generated-assets/Music" "$web/site"
