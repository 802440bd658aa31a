#!/usr/bin/env bash
# Runs the program with its arguments and a data folder of its own that is removed afterwards.
set -u
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
program=$1
shift
"$program" --data-dir "$data/" "$@" 2>&1
echo "exit code $?"
