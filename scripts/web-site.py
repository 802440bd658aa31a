#!/usr/bin/env python3
"""Puts the browser version together in one folder that zentavo-server serves (--web-root).

The program (zentavo.js, .wasm, .data), the page's script and style, the loading screen's logo, the
web fonts and the icons get the hash of their content in their names, so that a browser may keep them
for as long as it likes; index.html, the manifest and the service worker keep fixed names and name
the others. Beside every file that compresses, NAME.gz is what the server sends to a browser that
takes gzip. Prints what a first visit downloads, compressed as the server sends it.

usage: web-site.py PROGRAM_DIR FONT_DIR OUT_DIR
"""
import gzip
import hashlib
import json
import pathlib
import re
import shutil
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
PAGE = ROOT / "web"
ASSETS = ROOT / "assets"
ICON = ASSETS / "icon.svg"
# Pictures and fonts come compressed already.
COMPRESSED = {".png", ".woff2"}
# Square icons: the manifest's two and the one iOS puts on the home screen.
ICONS = {"icon-192.png": 192, "icon-512.png": 512, "apple-touch-icon.png": 180}
# The files with fixed names, which name the others as @NAME@.
TEMPLATES = ["index.html", "manifest.webmanifest"]
PLACEHOLDER = re.compile(r"@([A-Za-z0-9.-]+)@")
LICENCES = {"fonts-license.txt": ROOT / "packaging" / "licenses" / "OFL-1.1.txt",
            "LICENSE.txt": ROOT / "LICENSE",
            "third-party-notices.md": ROOT / "packaging" / "THIRD-PARTY-NOTICES.md"}


def content_hash(data):
    return hashlib.sha256(data).hexdigest()[:12]


def hashed_name(name, data):
    stem, _, extension = name.partition(".")
    return f"{stem}.{content_hash(data)}.{extension}"


def icon(size):
    return subprocess.run(["rsvg-convert", "--width", str(size), "--height", str(size), str(ICON)],
                          check=True, capture_output=True).stdout


def fill(template, names):
    def served(match):
        if match.group(1) not in names:
            raise SystemExit(f"web-site.py: no file for {match.group(0)}")
        return names[match.group(1)]

    return PLACEHOLDER.sub(served, template)


def write(out, name, data):
    (out / name).write_bytes(data)
    sent = len(data)
    if pathlib.PurePath(name).suffix not in COMPRESSED:
        packed = gzip.compress(data, compresslevel=9, mtime=0)
        if len(packed) < len(data):
            (out / f"{name}.gz").write_bytes(packed)
            sent = len(packed)
    return sent


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip().splitlines()[-1])
    program, fonts, out = (pathlib.Path(arg) for arg in sys.argv[1:])
    sources = {name: (program / name).read_bytes() for name in ("zentavo.js", "zentavo.wasm", "zentavo.data")}
    sources.update({name: (PAGE / name).read_bytes() for name in ("page.js", "page.css")})
    sources["logo.svg"] = (ASSETS / "UI" / "Loading" / "logo.svg").read_bytes()
    for font in sorted(fonts.glob("*.woff2")):
        sources[font.name] = font.read_bytes()
    for name, size in ICONS.items():
        sources[name] = icon(size)
    names = {name: hashed_name(name, data) for name, data in sources.items()}

    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    sent = {}
    for name, data in sources.items():
        sent[names[name]] = write(out, names[name], data)
    for name in TEMPLATES:
        sent[name] = write(out, name, fill((PAGE / name).read_text(encoding="utf-8"), names).encode())
    # The fonts' licence goes with the fonts (the OFL asks for it), the notices with the program; a
    # visit does not download them.
    for name, source in LICENCES.items():
        write(out, name, source.read_bytes())
    kept = ["./", "manifest.webmanifest"] + sorted(names.values())
    version = content_hash("".join(f"{name}:{content_hash((out / name).read_bytes())}"
                                   for name in sorted(sent)).encode())
    worker = (PAGE / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace("@version@", version).replace('["@files@"]', json.dumps(kept))
    sent["sw.js"] = write(out, "sw.js", worker.encode())

    # A first visit downloads all but the icons that only installing the page asks for.
    first = sum(size for name, size in sent.items()
                if not name.startswith(("icon-512.", "apple-touch-icon.")))
    print(f"web site: {out} (version {version}); a first visit downloads {first / 1e6:.2f} MB compressed")
    for name, size in sorted(sent.items(), key=lambda item: -item[1]):
        print(f"  {size:>9}  {name}")


if __name__ == "__main__":
    main()
