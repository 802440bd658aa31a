#!/usr/bin/env python3
"""Writes the page's web fonts: Noto Sans CJK, the face the desktop draws with, cut down to the
characters the game can show.

Phones do not all carry a CJK font, and the whole collection is 20 MB a weight, so the page ships
WOFF2 subsets with every character of the language files, the UI packages' texts and the program's own
string literals (tips written in the code), plus printable ASCII and Latin-1 for what the game formats
itself (numbers, times, player names typed in Latin).

usage: web-font.py ASSETS_DIR SOURCE_DIR OUT_DIR   (writes ZentavoText-Regular.woff2 and ZentavoText-Bold.woff2)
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


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip().splitlines()[-1])
    assets, sources, out = (pathlib.Path(arg) for arg in sys.argv[1:])
    out.mkdir(parents=True, exist_ok=True)
    text = characters(assets, sources)
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt") as listing:
        listing.write(text)
        listing.flush()
        for weight, collection in WEIGHTS.items():
            subprocess.run(
                ["pyftsubset", str(FONT_FOLDER / collection), f"--font-number={FACE}",
                 f"--text-file={listing.name}", "--flavor=woff2", "--layout-features=*",
                 "--no-hinting", "--desubroutinize", f"--output-file={out / f'ZentavoText-{weight}.woff2'}"],
                check=True)
    print(f"web fonts: {len(text)} characters in {out}")


if __name__ == "__main__":
    main()
