#!/usr/bin/env bash
# Builds everything but the benchmarks with AddressSanitizer and UndefinedBehaviorSanitizer in
# ./build-sanitize (or $ZENTAVO_SANITIZE_BUILD_DIR) and runs every test on it. -O1 keeps the build
# and the run short while the sanitizers still see every access. Warnings stay warnings here: GCC's
# manual advises against -Werror with sanitizers, whose instrumentation brings false warnings (such
# as -Wmaybe-uninitialized inside <regex>); the other builds keep warnings as errors.
set -euo pipefail
# A unity build (sources compiled in batches) takes half the time of a file-by-file one.
cd "$(dirname "$0")/.."
build_dir="${ZENTAVO_SANITIZE_BUILD_DIR:-build-sanitize}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DZENTAVO_SANITIZE=ON -DZENTAVO_WERROR=OFF -DZENTAVO_BUILD_BENCH=OFF \
  -DCMAKE_UNITY_BUILD=ON "$@"
cmake --build "$build_dir" --parallel "$(nproc)"
cd "$build_dir"
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1"
ctest --output-on-failure --parallel "$(nproc)" --timeout 900
