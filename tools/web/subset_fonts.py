#!/usr/bin/env python3
"""Cuts the game fonts down to the characters the web build can show: printable ASCII, Latin-1
and Latin Extended-A, Russian Cyrillic, common punctuation and symbols, and every character that
any file under the asset folder holds. The full DejaVu fonts are 1.4 MB, the cut ones under 0.2 MB,
which a phone on a slow network downloads in a second instead of eight.

    subset_fonts.py ASSETS_DIR OUT_DIR FONT...
"""
import os
import shutil
import subprocess
import sys

BASE = "U+0020-007E,U+00A0-017F,U+0400-045F,U+0490-0491,U+2010-2027,U+2030-203A,U+2039-203A," \
       "U+20AC,U+2116,U+2122,U+2190-2195,U+2212,U+2605-2606,U+25A0-25FF,U+FFFD"


def main():
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    assets, out, fonts = sys.argv[1], sys.argv[2], sys.argv[3:]
    tool = shutil.which("pyftsubset")
    if not tool:
        print("subset_fonts: pyftsubset is missing (Debian: fonttools; tools/setup.sh web installs it)",
              file=sys.stderr)
        return 1
    used = set()
    for folder, _, files in os.walk(assets):
        for name in files:
            with open(os.path.join(folder, name), encoding="utf-8", errors="ignore") as f:
                used.update(c for c in f.read() if ord(c) >= 0x80)
    unicodes = BASE + "".join(",U+%04X" % ord(c) for c in sorted(used))
    os.makedirs(out, exist_ok=True)
    for font in fonts:
        # Hinting stays: the glyphs are drawn as on the desktop.
        subprocess.run([tool, font, "--unicodes=" + unicodes, "--layout-features=*", "--notdef-outline",
                        "--output-file=" + os.path.join(out, os.path.basename(font))],
                       check=True, stderr=subprocess.DEVNULL)
    return 0


if __name__ == "__main__":
    sys.exit(main())
