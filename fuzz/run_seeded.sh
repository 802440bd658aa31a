#!/usr/bin/env bash
# A short, repeatable fuzzing pass: the seed corpus, a fixed seed and a fixed number of runs.
# New inputs go to a scratch folder, so the corpus in the repository stays as it is.
set -euo pipefail
fuzzer=$1
corpus=$2
runs=${3:-100000}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$fuzzer" -seed=1 -runs="$runs" -max_len=4096 "$scratch" "$corpus"
