#!/usr/bin/env bash
# A screenshot and a preview without --data-dir must leave the player's data folder alone: they run
# with a home of their own here, and nothing may appear in it.
set -euo pipefail
program=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home/home" XDG_DATA_HOME="$home/data"
mkdir -p "$HOME" "$XDG_DATA_HOME"
"$program" --level 2 --moves "2,1>2,4" --frames 200 --screenshot "$home/game.png"
"$program" --preview Main/PopUpGameOver --out "$home/window.png"
test -s "$home/game.png" && test -s "$home/window.png"
left=$(find "$HOME" "$XDG_DATA_HOME" -mindepth 1)
if [ -n "$left" ]; then
  echo "the looks wrote into the player's data:"
  echo "$left"
  exit 1
fi
echo "no data left behind"
