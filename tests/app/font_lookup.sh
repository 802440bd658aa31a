#!/usr/bin/env bash
# The text font comes from fontconfig wherever it is installed: a fontconfig that knows only a
# folder of its own finds Noto Sans CJK there (the Simplified Chinese face of the collection), and
# with only a Latin font it draws with that one and says what it lacks.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
look() {
  mkdir -p "$work/$1"
  cat >"$work/$1.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$work/$1</dir><cachedir>$work/cache-$1</cachedir></fontconfig>
CONF
  FONTCONFIG_FILE="$work/$1.conf" "$program" --preview Main/PopUpTips --out "$work/$1.png" --data-dir "$work/data-$1/" |
    grep "^Fonts: "
}
mkdir -p "$work/cjk" "$work/latin"
cp /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc "$work/cjk/"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$work/latin/"
echo "cjk: $(look cjk)"
echo "latin: $(look latin)"
