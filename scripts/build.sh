#!/usr/bin/env bash
# Configures and builds Zentavo in ./build (or $ZENTAVO_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${ZENTAVO_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTAVO_WERROR=ON "$@"
cmake --build "$build_dir" --parallel "$(nproc)"
