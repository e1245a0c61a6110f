#!/usr/bin/env python3
"""Every character outside ASCII that the program's sources put in a string or
character literal (captions, button faces, drawn marks) must exist in a font
that scripts/setup installs, or it is drawn as an empty box.

    check_glyphs.py <source root>

The fonts are the files of the Debian packages named "fonts-..." in
scripts/setup; fontconfig (fc-query) tells which characters each file holds.
Prints each missing character with the places that use it; exit status 1
when any is missing, 2 when the fonts cannot be read."""

import pathlib
import re
import subprocess
import sys

SOURCE_FOLDERS = ("vd", "platform", "modules", "updater")
FONT_SUFFIXES = (".ttf", ".otf", ".t1", ".pfb", ".ttc")

# Comments, then string and character literals (with an optional u8/u/U/L prefix).
TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*"|(?:u8|u|U|L)?\'(?:\\.|[^\'\\\n])+\'', re.S)
ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")


def literal_characters(text):
    """(line, character) for every character above ASCII in the literals of `text`."""
    for token in TOKEN.finditer(text):
        literal = token.group(0)
        if literal.startswith("/"):
            continue
        line = text.count("\n", 0, token.start()) + 1
        for escape in ESCAPE.finditer(literal):
            yield line, chr(int(escape.group(1) or escape.group(2), 16))
        for character in ESCAPE.sub("", literal):
            if ord(character) > 0x7F:
                yield line, character


def used_characters(root):
    """Character -> the places ("file:line") that use it."""
    used = {}
    for folder in SOURCE_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h") or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for line, character in literal_characters(text):
                used.setdefault(character, []).append(f"{path.relative_to(root)}:{line}")
    return used


def font_packages(root):
    setup = (root / "scripts" / "setup").read_text(encoding="utf-8")
    return sorted(set(re.findall(r"(?<![\w-])(fonts-[\w.+-]+)", setup)))


def font_files(packages):
    files = []
    for package in packages:
        listing = subprocess.run(["dpkg", "-L", package], capture_output=True, text=True)
        if listing.returncode != 0:
            raise RuntimeError(f"the font package {package} of scripts/setup is not installed")
        files += [line for line in listing.stdout.splitlines() if line.endswith(FONT_SUFFIXES)]
    return files


def parse_charset(text):
    """fontconfig's charset text ("20-7e a0-17f 2026") as a list of (first, last)."""
    ranges = []
    for part in text.split():
        first, _, last = part.partition("-")
        ranges.append((int(first, 16), int(last or first, 16)))
    return ranges


def covered_ranges(files):
    ranges = []
    for path in files:
        query = subprocess.run(["fc-query", "--format=%{charset}\n", path], capture_output=True, text=True)
        for line in query.stdout.splitlines():
            ranges += parse_charset(line)
    return ranges


def missing_characters(used, ranges):
    def covered(character):
        return any(first <= ord(character) <= last for first, last in ranges)

    return {character: places for character, places in used.items() if not covered(character)}


def main(argv):
    root = pathlib.Path(argv[1] if len(argv) > 1 else ".").resolve()
    packages = font_packages(root)
    try:
        ranges = covered_ranges(font_files(packages))
    except (RuntimeError, FileNotFoundError) as error:
        print(f"cannot read the installed fonts: {error}")
        return 2
    if not ranges:
        print(f"no font file found in the packages of scripts/setup: {', '.join(packages) or 'none'}")
        return 2
    missing = missing_characters(used_characters(root), ranges)
    for character, places in sorted(missing.items()):
        print(f"U+{ord(character):04X} {character!r} is in no font of {', '.join(packages)}: {', '.join(places)}")
    if missing:
        return 1
    print(f"every character of the program's literals is in the fonts of {', '.join(packages)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
