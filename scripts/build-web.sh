#!/usr/bin/env bash
# Builds the browser version with Emscripten into build-web/ (ZENTAVO_WEB_BUILD_DIR). The sound
# clips come from the native build (scripts/build.sh), which is brought up to date first.
set -euo pipefail
cd "$(dirname "$0")/.."
native="${ZENTAVO_BUILD_DIR:-build}"
web="${ZENTAVO_WEB_BUILD_DIR:-build-web}"
if [ ! -f "$native/build.ninja" ]; then bash scripts/build.sh; fi
cmake --build "$native" --target zentavo_sound_clips
# Debian's Emscripten finds its JavaScript parser through NODE_PATH.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
emcmake cmake -S . -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DZENTAVO_GENERATED_ASSETS_DIR="$PWD/$native/generated-assets" >/dev/null
cmake --build "$web" --parallel "$(nproc)"
