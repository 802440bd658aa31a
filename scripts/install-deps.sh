#!/usr/bin/env bash
# Installs every Debian package needed to build, run and test Zentavo.
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libcpp-httplib-dev
  libpqxx-dev postgresql
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev librsvg2-dev
  clang libclang-rt-14-dev  # libFuzzer, for the fuzz target
  fonts-noto-cjk
  xvfb xdotool xauth x11-apps
  python3 clang-format
  strace  # the kill harness holds the writes of the data to kill the game between them
  emscripten  # the web build
  fonttools python3-brotli librsvg2-bin  # its web fonts and icons
  chromium  # its browser tests (playwright-core comes from npm: tests/web/package-lock.json)
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${packages[@]}"
# Node.js and npm drive the browser tests. Debian's npm conflicts with a Node.js installed from
# elsewhere, which brings its own npm, so it is installed only when there is none.
if ! command -v npm >/dev/null; then
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends nodejs npm
fi
