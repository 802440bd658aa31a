#!/usr/bin/env bash
# Installs what the project needs, builds everything and runs every test; installs and packages the
# Release build and plays the unpacked package; then runs the tests again on a
# build with AddressSanitizer and UndefinedBehaviorSanitizer, builds and tests the game on the
# headless services alone, builds the browser version and runs its browser tests, and checks the
# formatting (C++ and JavaScript) and the JavaScript's lint rules.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Unity builds (sources compiled in batches) take half the time; the web build compiles the game's
# sources file by file, so that a missing include still shows there.
# Tests and benchmarks are named on, in case scripts/play.sh configured the build folder without them.
bash scripts/build.sh -DCMAKE_UNITY_BUILD=ON -DZENTAVO_BUILD_TESTS=ON -DZENTAVO_BUILD_BENCH=ON
(cd "${ZENTAVO_BUILD_DIR:-build}" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
# The game as a packager builds it: installed, packaged, and played from the unpacked package alone.
bash scripts/test-install.sh
bash scripts/test-sanitized.sh
bash scripts/test-headless-services.sh
bash scripts/test-web.sh
bash scripts/check-format.sh
bash scripts/check-js.sh
