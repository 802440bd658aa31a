#!/usr/bin/env bash
# Fails when a C++ source or header under src/, tests/, tools/ or bench/ differs from what
# clang-format makes of it with the repository's .clang-format; lists each difference.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! find src tests tools bench fuzz server -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
  xargs -0 clang-format --dry-run -Werror; then
  echo "check-format: the files above differ from .clang-format; clang-format -i formats them" >&2
  exit 1
fi
