#!/usr/bin/env python3
"""Fails when a source under src/ includes a folder above its own layer.

The layers, bottom up, are the ones docs/ARCHITECTURE.md draws. A folder may include its own
headers and those of any folder below it; the game's folders reach the engine only through the
interfaces in src/platform/*.h, and only the program (src/app) picks a backend. MainUI is the one
class whose sources are spread over the subsystem folders, so every MainUI*.cpp may include its
facade header "shell/MainUI.h" whatever its folder.

Inside src/platform, the interfaces (src/platform/*.h) include no implementation; core is the same on
every backend and includes only itself; each backend includes core, itself and the native services
it is built on, never another backend. Every folder of src/platform is named here, so that a new
backend is given its rule before it is used.
"""
import pathlib
import re
import sys

LAYERS = ["platform", "board", "protocol", "data", "net", "shell", "ads", "economy", "game", "app"]
# Each implementation folder of src/platform, with the other ones (besides core) it may include.
PLATFORM_FOLDERS = {
    "core": (),
    "desktop": (),
    "sdl": ("desktop",),
    "headless": ("desktop",),
    "web": (),
}
IMPLEMENTATIONS = tuple(f"platform/{folder}/" for folder in PLATFORM_FOLDERS)
# Libraries that only the native services and the SDL backend may see.
NATIVE_HEADER = re.compile(r"#include\s*<(SDL|curl/|sqlite3|openssl/|httplib)")
PROJECT_HEADER = re.compile(r'#include\s*"([^"]+)"')
FACADE = "shell/MainUI.h"


def layer_of(relative):
    top = relative.parts[0]
    return LAYERS.index(top) if top in LAYERS else None


def problems(src):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        relative = path.relative_to(src)
        own = layer_of(relative)
        if own is None:
            yield f"{relative}: folder src/{relative.parts[0]} is not in the list of layers"
            continue
        in_platform = relative.parts[0] == "platform"
        folder = relative.parts[1] if in_platform and len(relative.parts) > 2 else None
        if folder is not None and folder not in PLATFORM_FOLDERS:
            yield f"{relative}: folder src/platform/{folder} is not in the list of platform folders"
            continue
        backend = folder in ("sdl", "desktop")
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            where = f"{relative}:{number}"
            if NATIVE_HEADER.search(line) and not backend:
                yield f"{where}: native library header outside src/platform/sdl or src/platform/desktop"
            match = PROJECT_HEADER.search(line)
            if not match:
                continue
            target = match.group(1)
            target_layer = layer_of(pathlib.PurePosixPath(target))
            if target_layer is None:
                continue  # a header beside the file, or one of the tests'
            if in_platform:
                target_parts = pathlib.PurePosixPath(target).parts
                target_folder = target_parts[1] if target_layer == 0 and len(target_parts) > 2 else None
                if target_layer > own:
                    yield f"{where}: includes {target}, which lies above src/platform"
                elif folder is None and target_folder is not None:
                    yield f"{where}: an interface header includes an implementation ({target})"
                elif target_folder not in (None, "core", folder) and target_folder not in PLATFORM_FOLDERS[folder]:
                    yield f"{where}: src/platform/{folder} includes another implementation ({target})"
                continue
            if target.startswith(IMPLEMENTATIONS) and LAYERS[own] != "app":
                yield f"{where}: only src/app reaches an implementation under src/platform ({target})"
            if target_layer > own and not (target == FACADE and path.name.startswith("MainUI")):
                yield f"{where}: includes {target}, which lies above src/{LAYERS[own]}"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    found = list(problems(root / "src"))
    for line in found:
        print(line)
    print(f"include order: {len(found)} problem(s); layers bottom up: {' < '.join(LAYERS)}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
