#!/usr/bin/env python3
"""The include check (scripts/check-includes.py) on a copy of src/ with one include planted at a time:
each planted include that breaks the layers or the backends' separation must fail the check, and the
copy without it must pass."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent).resolve()
CHECKER = ROOT / "scripts" / "check-includes.py"

# (what is planted, file under src/, the line added to it, a piece of the message expected)
BROKEN = [
    ("game reaches the web backend", "game/Planted.cpp", '#include "platform/web/WebApp.h"', "only src/app"),
    ("an interface names the web backend", "platform/Screen.h", '#include "platform/web/WebApp.h"',
     "an interface header includes an implementation"),
    ("the web backend uses the desktop services", "platform/web/Planted.cpp",
     '#include "platform/desktop/DesktopServices.h"', "includes another implementation"),
    ("core names a backend", "platform/core/Planted.cpp", '#include "platform/sdl/SdlApp.h"',
     "includes another implementation"),
    ("a backend reaches the game", "platform/headless/Planted.cpp", '#include "shell/MainUI.h"',
     "lies above src/platform"),
    ("the web backend uses SDL", "platform/web/Planted.cpp", "#include <SDL.h>", "native library header"),
    ("a backend folder without a rule", "platform/unknown/Planted.cpp", '#include "platform/Log.h"',
     "not in the list of platform folders"),
]


def check(src_parent):
    return subprocess.run([sys.executable, str(CHECKER), str(src_parent)], capture_output=True, text=True)


class IncludeOrderCheck(unittest.TestCase):
    def setUp(self):
        self.copy = pathlib.Path(tempfile.mkdtemp(prefix="zentavo-includes-"))
        self.addCleanup(shutil.rmtree, self.copy)
        shutil.copytree(ROOT / "src", self.copy / "src")

    def test_the_sources_as_they_are_pass(self):
        result = check(self.copy)
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_each_planted_include_fails(self):
        for name, file, line, message in BROKEN:
            with self.subTest(name):
                path = self.copy / "src" / file
                before = path.read_text(encoding="utf-8") if path.exists() else None
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text((before or "") + line + "\n", encoding="utf-8")
                try:
                    result = check(self.copy)
                    self.assertEqual(result.returncode, 1, result.stdout)
                    self.assertIn(f"{file}:", result.stdout)
                    self.assertIn(message, result.stdout)
                finally:
                    if before is None:
                        path.unlink()
                    else:
                        path.write_text(before, encoding="utf-8")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
