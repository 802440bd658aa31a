#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UBSan on) and runs each of them from
# its seed folder. With no argument a short seeded pass for CI; `scripts/fuzz.sh 1000000` runs a
# million executions per target. New inputs go to a corpus folder per target in the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3000}
build=${ZENTAVO_FUZZ_BUILD_DIR:-build-fuzz}
targets=(BoardStringFuzz SolverFuzz AssetJsonFuzz UiPackageFuzz StoredValuesFuzz JsonReadersFuzz)

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed (scripts/install-deps.sh installs it); nothing fuzzed" >&2
  exit 1
fi
# A folder that a clang build configured already (the sanitizer build of scripts/test-sanitized.sh) is
# built on as it is; a new one gets the fuzz targets alone.
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1" \
    -DZENTAVO_WERROR=ON -DZENTAVO_BUILD_TESTS=OFF -DZENTAVO_BUILD_BENCH=OFF -DCMAKE_UNITY_BUILD=ON >/dev/null
elif ! grep -q '^ZENTAVO_FUZZ:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "fuzz: $build is not a clang build with the fuzz targets" >&2
  exit 1
fi
cmake --build "$build" -j3 --target "${targets[@]}"

# The stored-values and UI package targets write a file on every run; a memory-backed folder keeps
# that from waiting on the disk.
scratch=$(mktemp -d "${ZENTAVO_FUZZ_SCRATCH:-/dev/shm}/zentavo-fuzz-XXXXXX" 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  log="$build/$target.log"
  mkdir -p "$corpus"
  echo "== $target: $runs runs"
  if ! TMPDIR="$scratch" "$build/fuzz/$target" -seed=1 -runs="$runs" -max_len=4096 "$corpus" "fuzz/seeds/$target" \
    >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz: $target failed; the input is in the current folder (crash-*, leak-*, timeout-*)" >&2
    exit 1
  fi
  grep -E "^Done" "$log"
done
