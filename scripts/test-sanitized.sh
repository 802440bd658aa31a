#!/usr/bin/env bash
# Builds everything but the benchmarks with clang, AddressSanitizer and UndefinedBehaviorSanitizer in
# ./build-sanitize (or $ZENTAVO_SANITIZE_BUILD_DIR) and runs every test on it. -O1 keeps the build and
# the run short while the sanitizers still see every access. With clang the same build has the fuzz
# targets, which scripts/fuzz.sh then runs without a build of its own; it is also a second compiler
# over the whole code, next to the GCC of the other builds. Warnings stay warnings here: sanitizer
# instrumentation brings false warnings; the other builds keep warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null; then
  echo "test-sanitized: clang++ is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
build_dir="${ZENTAVO_SANITIZE_BUILD_DIR:-build-sanitize}"
# A unity build (sources compiled in batches) takes half the time of a file-by-file one.
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DZENTAVO_SANITIZE=ON -DZENTAVO_WERROR=OFF -DZENTAVO_BUILD_BENCH=OFF \
  -DCMAKE_UNITY_BUILD=ON "$@"
cmake --build "$build_dir" --parallel "$(nproc)"
# What fontconfig keeps for the process's life is no leak of ours (scripts/lsan-suppressions.txt).
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
cd "$build_dir"
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1"
ctest --output-on-failure --parallel "$(nproc)" --timeout 900
