#!/usr/bin/env python3
"""Writes the page's web fonts: Noto Sans CJK, the face the desktop draws with, cut down to the
characters the game can show, one file a script and weight.

Phones do not all carry a CJK font, and the whole collection is 20 MB a weight, so the page ships
WOFF2 subsets with every character of the language files, the UI packages' texts and the program's own
string literals (tips written in the code), plus printable ASCII and Latin-1 for what the game formats
itself (numbers, times, player names typed in Latin). Each subset holds one script (Latin and the
symbols, Cyrillic, Hangul, the CJK ideographs and kana) and names the characters it holds as its
unicode-range, so a browser fetches only the files of the characters it draws: a player of a Latin
language never downloads the CJK ones.

usage: web-font.py ASSETS_DIR SOURCE_DIR OUT_DIR
  (writes ZentavoText-WEIGHT-SCRIPT.woff2 and fonts.json, which lists them with their ranges and
   names the scripts each language file draws besides Latin, the page's faces to load before the game)
"""
import json
import re
import pathlib
import subprocess
import sys
import tempfile

FONT_FOLDER = pathlib.Path("/usr/share/fonts/opentype/noto")
# The Simplified Chinese face of the collections, as on the desktop; it covers Latin as well.
FACE = 2
WEIGHTS = {"Regular": "NotoSansCJK-Regular.ttc", "Bold": "NotoSansCJK-Bold.ttc"}
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
# The scripts other than Latin, by Unicode block; every character outside them goes with Latin.
SCRIPTS = {
    "cyrillic": [(0x0400, 0x052F)],
    "hangul": [(0x1100, 0x11FF), (0x3130, 0x318F), (0xA960, 0xA97F), (0xAC00, 0xD7FF)],
    "cjk": [(0x2E80, 0x312F), (0x3190, 0x9FFF), (0xF900, 0xFAFF), (0xFE30, 0xFE4F), (0xFF00, 0xFFEF),
            (0x20000, 0x3FFFF)],
}
ALWAYS = [chr(c) for c in range(0x20, 0x7F)] + [chr(c) for c in range(0xA0, 0x100)] + ["\u2026", "\u00d7"]


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for item in value.values():
            yield from strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings(item)


def texts(assets, sources):
    files = sorted((assets / "LanguageText").glob("*.json")) + sorted((assets / "UI").rglob("*.json"))
    for path in files:
        yield from strings(json.loads(path.read_text(encoding="utf-8")))
    for path in sorted(sources.rglob("*.cpp")):
        yield from LITERAL.findall(path.read_text(encoding="utf-8"))


def characters(assets, sources):
    found = set(ALWAYS)
    for text in texts(assets, sources):
        found.update(c for c in text if c.isprintable())
    return "".join(sorted(found))


def script_of(character):
    code = ord(character)
    for script, blocks in SCRIPTS.items():
        if any(first <= code <= last for first, last in blocks):
            return script
    return "latin"


def unicode_range(text):
    """The CSS unicode-range of exactly these characters, consecutive ones joined."""
    codes = sorted(ord(c) for c in text)
    spans = []
    for code in codes:
        if spans and spans[-1][1] == code - 1:
            spans[-1][1] = code
        else:
            spans.append([code, code])
    return ", ".join(f"U+{a:X}" if a == b else f"U+{a:X}-{b:X}" for a, b in spans)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip().splitlines()[-1])
    assets, sources, out = (pathlib.Path(arg) for arg in sys.argv[1:])
    out.mkdir(parents=True, exist_ok=True)
    text = characters(assets, sources)
    by_script = {}
    for character in text:
        by_script.setdefault(script_of(character), []).append(character)
    for old in out.glob("ZentavoText-*.woff2"):
        old.unlink()
    faces = []
    for script, found in sorted(by_script.items()):
        with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt") as listing:
            listing.write("".join(found))
            listing.flush()
            for weight, collection in WEIGHTS.items():
                name = f"ZentavoText-{weight}-{script}.woff2"
                subprocess.run(
                    ["pyftsubset", str(FONT_FOLDER / collection), f"--font-number={FACE}",
                     f"--text-file={listing.name}", "--flavor=woff2", "--layout-features=*",
                     "--no-hinting", "--desubroutinize", f"--output-file={out / name}"],
                    check=True)
                faces.append({"file": name, "weight": "700" if weight == "Bold" else "400",
                              "script": script, "range": unicode_range(found)})
    languages = {}
    for path in sorted((assets / "LanguageText").glob("*.json")):
        drawn = {script_of(c) for text in strings(json.loads(path.read_text(encoding="utf-8"))) for c in text}
        # "zh_CN" and "zh_TW" are both the browser's language "zh".
        languages.setdefault(path.stem.split("_")[0], set()).update(drawn - {"latin"})
    listing = {"faces": faces, "languages": {name: sorted(scripts) for name, scripts in languages.items()}}
    (out / "fonts.json").write_text(json.dumps(listing, indent=1) + "\n", encoding="utf-8")
    print(f"web fonts: {len(text)} characters in {len(by_script)} scripts in {out}")


if __name__ == "__main__":
    main()
