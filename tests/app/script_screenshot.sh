#!/usr/bin/env bash
# Runs a script that ends on a screenshot, in a folder of its own, and says whether a PNG was saved.
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'waitfor btnPlay\nscreenshot %s/shot.png\n' "$work" > "$work/shot.script"
"$1" --script "$work/shot.script" --data-dir "$work/data/" 2>&1
echo "exit code $?"
if [ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ]; then echo "a PNG was saved"; fi
