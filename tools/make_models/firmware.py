"""Character-generator tables that firmware projects ship (a folder of .fnt
files, one character a line of 0xNN items, with expected.txt giving each
file's cell format, scan, polarity, verdict and group flags, and the
repository and licence it came from).

The tuner and the accuracy run read them as they read the corpus: each table
is decoded under its own layout and written again in every scan and both
polarities. Only tables of repositories under MIT, BSD or public domain
licences lend their glyphs to the model drawings (PERMISSIVE); the others are
measured on and never drawn from."""

import functools
import os
import re

import numpy as np

FORMATS = [(6, 8), (8, 8), (12, 16), (16, 16), (16, 24), (24, 24)]

# Repositories whose tables are under MIT, BSD or public domain licences. The
# KeyRus tables of rusq/fontpic are not: the repository is BSD but the font is
# freeware of its own author.
PERMISSIVE = {
    "greiman/SSD1306Ascii", "adafruit/Adafruit-GFX-Library", "GyverLibs/GyverOLED",
    "afiskon/stm32-ssd1306", "Jons-Workshop/Fonts", "froller/stm32-ssd1680", "microsoft/MS-DOS",
    "SundayRosin/Stm32RdxDisplay",
}


class Table:
    """One line of expected.txt with the glyphs of its file."""

    def __init__(self, folder, line):
        fields, _, note = line.partition("#")
        name, cell, scan, positive, verdict, flags = fields.split()
        self.name = name
        w, h = (int(v) for v in cell.split("x"))
        self.format = FORMATS.index((w, h))
        self.scan = int(scan)
        self.positive = positive == "1"
        self.verdict = int(verdict)
        self.flags = np.array([f == "1" for f in flags.split(",")])
        self.note = note.strip()
        self.path = os.path.join(folder, "files", name)
        self.pictures = pictures_of(self.path, w, h, self.scan, self.positive)

    def repository_in(self, tables):
        """The repository the table came from; a file of the 64 Cyrillic letters
        alone comes from the repository of the table it was taken from."""
        found = re.match(r"the 64 Cyrillic letters of (\S+) alone", self.note)
        if found:
            return next(t for t in tables if t.name == found.group(1)).repository_in(tables)
        return self.note.split(",")[0].split("@")[0].strip()


def items_of(path):
    with open(path) as f:
        return bytes(int(v, 16) for v in re.findall(r"0x([0-9A-Fa-f]{2})", f.read()))


def pictures_of(path, w, h, scan, positive):
    """The table's characters as pictures (n, h, w), ink true."""
    from tools.make_models import recognition as r
    data = items_of(path)
    size = w * h // 8
    n = len(data) // size
    raw = np.frombuffer(data[:n * size], np.uint8).reshape(n, size)
    pictures = r.decode(raw, w, h, scan)
    return pictures if positive else ~pictures


@functools.lru_cache(maxsize=None)
def tables(folder):
    with open(os.path.join(folder, "expected.txt")) as f:
        lines = [line for line in f.read().split("\n") if line.strip() and not line.startswith("#")]
    found = [Table(folder, line) for line in lines]
    for table in found:
        table.repository = table.repository_in(found)
    return tuple(found)


def default_folder():
    """../shared/fonts/firmware beside the project, or FIRMWARE_FOLDER."""
    here = os.path.dirname(os.path.abspath(__file__))
    return os.environ.get("FIRMWARE_FOLDER") or os.path.normpath(
        os.path.join(here, "..", "..", "..", "shared", "fonts", "firmware"))
