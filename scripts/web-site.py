#!/usr/bin/env python3
"""Puts the browser version together in one folder that zentavo-server serves (--web-root).

The program (zentavo.js, .wasm, .data), the page's script and style, the loading screen's logo, the
web fonts and the icons get the hash of their content in their names, so that a browser may keep them
for as long as it likes; index.html, the manifest and the service worker keep fixed names and name
the others. Beside every file that compresses, NAME.gz is what the server sends to a browser that
takes gzip. Prints what a first visit downloads, compressed as the server sends it.

The sound clips are not in the program's data file: each comes as Ogg Opus and, for a browser that
does not play Opus, as the WAV it was made from; the page fetches one of the two once the game runs
(src/platform/web/WebAudio.cpp). The page names them, their length and the web fonts by script
(scripts/web-font.py) in `window.zentavoFiles`. The service worker keeps the files every visit needs
when it installs and the others (clips, fonts of other scripts) once the page has fetched them.

usage: web-site.py PROGRAM_DIR FONT_DIR SOUND_DIR OUT_DIR
"""
import gzip
import hashlib
import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import wave

ROOT = pathlib.Path(__file__).resolve().parent.parent
PAGE = ROOT / "web"
ASSETS = ROOT / "assets"
ICON = ASSETS / "icon.svg"
# Pictures and fonts come compressed already.
COMPRESSED = {".png", ".woff2", ".opus"}
# The clips' bit rate: they are mono effects and a music loop synthesised at 22 kHz.
OPUS_KBITS = 32
# Square icons: the manifest's two and the one iOS puts on the home screen.
ICONS = {"icon-192.png": 192, "icon-512.png": 512, "apple-touch-icon.png": 180}
# The icon a launcher may cut to its own shape: the picture within the middle 70 %, which every
# mask leaves whole, on a background that fills the square.
MASKABLE = ("icon-maskable-512.png", 512, 0.7, "#174a63")
# What an install dialog shows of the game: the game screen of level 1 on a phone.
SCREENSHOT = ROOT / "docs" / "screenshots" / "web-game.png"
# Only installing the page asks for these.
INSTALL_ONLY = ("icon-512.", "apple-touch-icon.", "icon-maskable-512.", "screenshot-phone.")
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


def icon(size, svg=None):
    # Without a file name rsvg-convert reads the picture from its input.
    return subprocess.run(["rsvg-convert", "--width", str(size), "--height", str(size)] + ([] if svg else [str(ICON)]),
                          input=svg, check=True, capture_output=True).stdout


def maskable_icon():
    _, size, part, background = MASKABLE
    picture = ICON.read_text(encoding="utf-8")
    width = float(re.search(r'viewBox="0 0 ([0-9.]+) ', picture).group(1))
    inner = picture[picture.index(">", picture.index("<svg")) + 1:picture.rindex("</svg>")]
    margin = width * (1 - part) / 2
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {width:g} {width:g}">'
           f'<rect width="{width:g}" height="{width:g}" fill="{background}"/>'
           f'<g transform="translate({margin:g} {margin:g}) scale({part:g})">{inner}</g></svg>')
    return icon(size, svg.encode())


def png_size(data):
    return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")


def fill(template, names):
    def served(match):
        if match.group(1) not in names:
            raise SystemExit(f"web-site.py: no file for {match.group(0)}")
        return names[match.group(1)]

    return PLACEHOLDER.sub(served, template)


def opus(wav):
    # A fixed serial number, so that the same clip gives the same file and the same hash.
    with tempfile.TemporaryDirectory() as folder:
        encoded = pathlib.Path(folder) / "clip.opus"
        subprocess.run(["opusenc", "--quiet", "--serial", "1", "--bitrate", str(OPUS_KBITS), str(wav),
                        str(encoded)], check=True)
        return encoded.read_bytes()


def sounds(folder, sources):
    """Adds the clips of `folder` to `sources` as .opus and .wav; returns their list for the page."""
    clips = []
    for path in sorted(folder.glob("*.wav")):
        with wave.open(str(path)) as clip:
            frames, rate = clip.getnframes(), clip.getframerate()
        sources[f"{path.stem}.opus"] = opus(path)
        sources[f"{path.stem}.wav"] = path.read_bytes()
        clips.append({"name": path.stem, "frames": frames, "rate": rate})
    return clips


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
    if len(sys.argv) != 5:
        sys.exit(__doc__.strip().splitlines()[-1])
    program, fonts, sound_folder, out = (pathlib.Path(arg) for arg in sys.argv[1:])
    sources = {name: (program / name).read_bytes() for name in ("zentavo.js", "zentavo.wasm", "zentavo.data")}
    sources.update({name: (PAGE / name).read_bytes() for name in ("page.js", "page.css")})
    sources["logo.svg"] = (ASSETS / "UI" / "Loading" / "logo.svg").read_bytes()
    font_listing = json.loads((fonts / "fonts.json").read_text(encoding="utf-8"))
    faces = font_listing["faces"]
    for face in faces:
        sources[face["file"]] = (fonts / face["file"]).read_bytes()
    clips = sounds(sound_folder, sources)
    for name, size in ICONS.items():
        sources[name] = icon(size)
    sources[MASKABLE[0]] = maskable_icon()
    sources["screenshot-phone.png"] = SCREENSHOT.read_bytes()
    names = {name: hashed_name(name, data) for name, data in sources.items()}
    for face in faces:
        face["file"] = names[face["file"]]
    for clip in clips:
        clip.update(opus=names[f"{clip['name']}.opus"], wav=names[f"{clip['name']}.wav"])
    # What the page fetches only when it needs it: the clips and the fonts of scripts other than Latin.
    later = {names[f"{clip['name']}.{kind}"] for clip in clips for kind in ("opus", "wav")}
    later.update(face["file"] for face in faces if face["script"] != "latin")
    later.update(names[name] for name in (MASKABLE[0], "screenshot-phone.png"))
    listed = dict(names)
    listed["screenshot-size"] = "x".join(map(str, png_size(sources["screenshot-phone.png"])))
    # What the page script starts the game with (window.zentavoFiles in index.html).
    listed["files.json"] = json.dumps({"js": names["zentavo.js"], "wasm": names["zentavo.wasm"],
                                       "data": names["zentavo.data"], "fonts": font_listing,
                                       "sounds": {sound_folder.name: clips}}, separators=(",", ":"))

    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    sent = {}
    for name, data in sources.items():
        sent[names[name]] = write(out, names[name], data)
    for name in TEMPLATES:
        sent[name] = write(out, name, fill((PAGE / name).read_text(encoding="utf-8"), listed).encode())
    # The fonts' licence goes with the fonts (the OFL asks for it), the notices with the program; a
    # visit does not download them.
    for name, source in LICENCES.items():
        write(out, name, source.read_bytes())
    kept = ["./", "manifest.webmanifest"] + sorted(set(names.values()) - later)
    version = content_hash("".join(f"{name}:{content_hash((out / name).read_bytes())}"
                                   for name in sorted(sent)).encode())
    worker = (PAGE / "sw.js").read_text(encoding="utf-8")
    worker = (worker.replace("@version@", version).replace('["@files@"]', json.dumps(kept))
              .replace('["@later@"]', json.dumps(sorted(later))))
    sent["sw.js"] = write(out, "sw.js", worker.encode())

    # A first visit downloads all but the icons that only installing the page asks for, the WAV clips
    # (for a browser without Opus) and the fonts of other scripts.
    first = sum(size for name, size in sent.items()
                if not name.startswith(INSTALL_ONLY)
                and not name.endswith(".wav") and (name not in later or name.endswith(".opus")))
    print(f"web site: {out} (version {version}); a first visit downloads {first / 1e6:.2f} MB compressed")
    for name, size in sorted(sent.items(), key=lambda item: -item[1]):
        print(f"  {size:>9}  {name}")


if __name__ == "__main__":
    main()
