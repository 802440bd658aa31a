#!/usr/bin/env bash
# Builds the game without SQLite, curl and SDL (ZENTAVO_DESKTOP_SERVICES=OFF: the headless services
# alone) in ./build-headless-services (or $ZENTAVO_HEADLESS_BUILD_DIR) and runs the tests that it has.
# A debug build, so that assertions hold, at -O1: its tests then take a third of the time they take at -O0.
set -euo pipefail
# A unity build (sources compiled in batches) takes half the time of a file-by-file one.
cd "$(dirname "$0")/.."
build_dir="${ZENTAVO_HEADLESS_BUILD_DIR:-build-headless-services}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DZENTAVO_DESKTOP_SERVICES=OFF -DZENTAVO_WERROR=ON \
  -DZENTAVO_BUILD_BENCH=OFF -DCMAKE_UNITY_BUILD=ON "$@"
cmake --build "$build_dir" --parallel "$(nproc)"
cd "$build_dir"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
