#!/usr/bin/env bash
# Renders the same screens with two builds of the game and compares them pixel by pixel: the main
# page, level screens (one mid-game after moves, one won), and the UI packages' windows alone, at two
# sizes, and the star chest guide. The main page shows a fresh installation's random player name. Prints one line per screen and exits with 1 when any differs.
#
#   bash bench/compare-screens.sh BEFORE/src/app/zentavo AFTER/src/app/zentavo SCREEN_DIFF [OUT]
set -euo pipefail
before="$1"
after="$2"
diff_tool="$3"
out="${4:-$(mktemp -d)}"
mkdir -p "$out"

shots=(
  "main --frames 200"
  "level-2 --level 2 --frames 300"
  "level-1-cue --level 1 --frames 330"
  "moves --level 2 --moves 2,3>3,3 --frames 330"
  "won --level 2 --moves 2,3>3,3;2,0>2,4 --frames 340"
  "won-flight --level 2 --moves 2,3>3,3;2,0>2,4 --frames 420"
)
previews=(Main/PopUpGameOver Main/PopUpTips Main/PopUpSetting Main/PopUpDaily Main/PopUpRank Main/PopUpEditName
  Main/MainPage Main/GamePlay Main/PopUpChestTips)

differing=0
compare() { # NAME
  if result="$("$diff_tool" "$out/$1-before.png" "$out/$1-after.png")"; then
    echo "$1: $result"
  else
    echo "$1: $result  DIFFERS"
    differing=1
  fi
}

for size in 1080x1920 540x960; do
  for shot in "${shots[@]}"; do
    read -r name args <<< "$shot"
    for build in before after; do
      app="$before"; [ "$build" = after ] && app="$after"
      # shellcheck disable=SC2086
      "$app" --size "$size" $args --screenshot "$out/$name-$size-$build.png" --data-dir "$(mktemp -d)" > /dev/null 2>&1
    done
    compare "$name-$size"
  done
  for preview in "${previews[@]}"; do
    name="$(basename "$preview")-$size"
    for build in before after; do
      app="$before"; [ "$build" = after ] && app="$after"
      "$app" --size "$size" --preview "$preview" --out "$out/$name-$build.png" --data-dir "$(mktemp -d)" > /dev/null 2>&1
    done
    compare "$name"
  done
done
# The star chest guide after the first won level, through a test script (its screenshots are 1080 x 1920).
for build in before after; do
  app="$before"; [ "$build" = after ] && app="$after"
  printf '%s\n' "clock 1767268800" "waitfor btnPlay" "tap btnPlay" "waitfor btnPrompt" "drag 2,0>2,4" \
    "waitfor btnContinue" "tap btnContinue" "wait 700" "screenshot $out/guide-$build.png" > "$out/guide-$build.script"
  "$app" --script "$out/guide-$build.script" --data-dir "$(mktemp -d)/" > /dev/null 2>&1
done
compare guide

echo "pictures in $out"
exit "$differing"
