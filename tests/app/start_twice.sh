#!/usr/bin/env bash
# Starts the program twice on one data folder of its own, printing both logs.
set -u
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
echo "first start:"
"$1" --headless --data-dir "$data/" --frames 120 2>&1
echo "second start:"
"$1" --headless --data-dir "$data/" --frames 120 2>&1
