"""Draws the model files Model/t0.mod..t5.mod from real fonts that Debian
packages: the 16 reference characters (codes 20h..23h, 30h..33h, 41h..44h,
C0h..C3h of Windows-1251) in 4 variants per cell format, every glyph stored in
the Vertical1 layout, positive, with its ink touching the cell's last row and
column 0 (where the recogniser moves the file's characters before comparing
them).

Each variant of each reference character is one rendering (rendering() below):
an X11 misc-fixed or Neep strike, or an outline face (DejaVu, Go, Old
Standard, Charis SIL, 3270) at a pixel size, either as drawn or emboldened the
way console fonts are (every stroke doubled one column to the right), a glyph
of a firmware table of a permissive licence (firmware.py; the tables are read
from ../shared/fonts/firmware or FIRMWARE_FOLDER) or of the VGA console fonts,
as drawn or scaled 2 or 3 times, or the blend of the renderings whose ink has
one size (the cells most of them ink).
Which four renderings each character gets in each cell format is the table in
chosen_variants.py, written by tune_models.py.

Usage, from the project's folder: python3 -m tools.make_models.make_models MODEL_FOLDER [--show] [--empty-space] [--table CHOSEN_VARIANTS_FILE]
--empty-space draws the space empty instead, to measure that choice again.
Needs: python3-pil, xfonts-base, fonts-dejavu-core, fonts-dejavu-extra and
the packages of scripts/deps-tools.txt.

The typefaces drawn here (X11 misc-fixed with the console fonts of its design,
Neep, DejaVu, Go, Old Standard, Charis SIL and 3270) are kept out of the
accuracy corpus (tools/make_corpus), so the accuracy says how the program does
on fonts it has never seen; the VGA design and the firmware tables are drawn
from and developed on, and tools/make_models/leave_one_out.py says how the
tables of an unseen repository fare."""

import functools
import os
import sys

from tools.glyphs import fontglyphs as g

MISC = "/usr/share/fonts/X11/misc"
DEJAVU = "/usr/share/fonts/truetype/dejavu"

FIXED = ["4x6", "5x7", "5x8", "6x9", "6x10", "6x12", "6x13", "6x13B", "7x13", "7x13B", "7x14",
         "7x14B", "8x13", "8x13B", "8x16", "9x15", "9x15B", "9x18", "9x18B", "10x20", "12x24"]
DEJAVU_FACES = ["DejaVuSans", "DejaVuSans-Bold", "DejaVuSansCondensed", "DejaVuSansCondensed-Bold",
                "DejaVuSansMono", "DejaVuSansMono-Bold", "DejaVuSerif", "DejaVuSerif-Bold",
                "DejaVuSerifCondensed", "DejaVuSerifCondensed-Bold", "DejaVuSans-ExtraLight"]

# Outline faces besides DejaVu, by the name a recipe gives them.
OUTLINE_FACES = {
    "Go": "/usr/share/fonts/fonts-go/Go-Regular.ttf",
    "Go-Bold": "/usr/share/fonts/fonts-go/Go-Bold.ttf",
    "Go-Mono": "/usr/share/fonts/fonts-go/Go-Mono.ttf",
    "Go-Mono-Bold": "/usr/share/fonts/fonts-go/Go-Mono-Bold.ttf",
    "OldStandard": "/usr/share/fonts/truetype/fonts-oldstandard/OldStandard-Regular.ttf",
    "OldStandard-Bold": "/usr/share/fonts/truetype/fonts-oldstandard/OldStandard-Bold.ttf",
    "CharisSIL": "/usr/share/fonts/truetype/charis/CharisSIL-Regular.ttf",
    "CharisSIL-Bold": "/usr/share/fonts/truetype/charis/CharisSIL-Bold.ttf",
    "3270": "/usr/share/fonts/truetype/3270/3270-Regular.ttf",
    "3270-Condensed": "/usr/share/fonts/truetype/3270/3270Condensed-Regular.ttf",
}
# Neep strikes (xfonts-jmk) with Cyrillic letters: file name and pixel size.
NEEP = {f"neep-{cell}{weight}": (f"neep-iso10646-1-{cell}{weight}", int(cell.split("x")[1]))
        for cell in ("06x13", "08x15", "10x20") for weight in ("", "-bold")}

# The IBM PC / VGA design that firmware ships most, as Debian's console fonts hold it.
CONSOLE = "/usr/share/consolefonts"
VGA_FONTS = ["CyrSlav-VGA8.psf.gz", "CyrSlav-VGA14.psf.gz", "CyrSlav-VGA16.psf.gz"]
# The groups of reference characters (by their first code) a table's flags
# say it holds: signs, digits, Latin, Cyrillic at C0h, Cyrillic from its start.
GROUP_OF_CODE = {0x20: 0, 0x21: 0, 0x22: 0, 0x23: 0, 0x30: 1, 0x31: 1, 0x32: 1, 0x33: 1,
                 0x41: 2, 0x42: 2, 0x43: 2, 0x44: 2, 0xC0: 3, 0xC1: 3, 0xC2: 3, 0xC3: 3}

# The space is drawn as the visible-space symbol (an open box on the baseline):
# an empty model would give every empty test character, the space of every file
# under every positive hypothesis of every format, a free score of 1.
VISIBLE_SPACE = "\u2423"


def fixed(name, bold=False):
    """An X11 misc-fixed strike, as "6x13B"."""
    return ("fixed", name, bold)


def dejavu(face, size, bold=False):
    """A DejaVu face at a pixel size."""
    return ("dejavu", face, size, bold)


def face(name, size, bold=False):
    """An outline face of OUTLINE_FACES at a pixel size."""
    return ("face", name, size, bold)


def neep(name, bold=False):
    """A Neep strike, as "neep-08x15-bold"."""
    return ("neep", name, bold)


def table(name, scale=1):
    """A glyph of a firmware table (firmware.PERMISSIVE repositories only),
    every dot drawn as a square of `scale` cells."""
    return ("table", name, scale)


def console(file, scale=1):
    """A glyph of a console font of /usr/share/consolefonts, scaled as a table."""
    return ("console", file, scale)


def blend(*recipes):
    """The cells that most of the renderings ink, each rendering aligned first."""
    return ("blend", recipes)


def open_box(width, depth):
    """The visible space drawn by hand: a baseline `width` wide with uprights `depth` rows high."""
    return ("box", width, depth)


@functools.lru_cache(maxsize=None)
def font_of(kind, name, size):
    if kind == "fixed":
        return g.FreeTypeFont(f"{MISC}/{name}.pcf.gz", int(name.rstrip("BO").split("x")[1]))
    if kind == "neep":
        file, pixels = NEEP[name]
        return g.FreeTypeFont(f"{MISC}/{file}.pcf.gz", pixels)
    if kind == "face":
        return g.FreeTypeFont(OUTLINE_FACES[name], size)
    return g.FreeTypeFont(f"{DEJAVU}/{name}.ttf", size)


def picture_of(ink, width, height):
    """The ink (a set of (row, column)) in a cell, moved to its bottom-left corner,
    or None when it is empty or does not fit the cell."""
    if not ink:
        return None
    top = min(y for y, _ in ink)
    bottom = max(y for y, _ in ink)
    left = min(x for _, x in ink)
    right = max(x for _, x in ink)
    if bottom - top >= height or right - left >= width:
        return None
    picture = g.Picture(width, height)
    for y, x in ink:
        picture.rows[height - 1 - bottom + y][x - left] = True
    return picture


def majority_of(pictures, width, height):
    """The cells inked in more than half of the pictures (all of one cell), aligned;
    None when one of them is None."""
    if any(p is None for p in pictures):
        return None
    ink = {(y, x) for y in range(height) for x in range(width)
           if 2 * sum(p.rows[y][x] for p in pictures) > len(pictures)}
    return picture_of(ink, width, height)


def box_of(picture):
    """The height and width of a picture's ink."""
    cells = [(y, x) for y, row in enumerate(picture.rows) for x, inked in enumerate(row) if inked]
    rows = [y for y, _ in cells]
    columns = [x for _, x in cells]
    return (max(rows) - min(rows), max(columns) - min(columns))


def blends(found, width, height):
    """For every size of ink that three or more renderings share, the blend of
    them all: a drawing between their designs, closer to each than they are to
    one another."""
    by_box = {}
    for recipe, picture in found:
        by_box.setdefault(box_of(picture), []).append((recipe, picture))
    out = []
    for members in by_box.values():
        if len(members) >= 3:
            picture = majority_of([p for _, p in members], width, height)
            if picture is not None:
                out.append((blend(*(r for r, _ in members)), picture))
    return out


def scaled(ink, scale):
    return {(scale * y + i, scale * x + j) for y, x in ink for i in range(scale) for j in range(scale)}


@functools.lru_cache(maxsize=None)
def firmware_tables():
    from tools.make_models import firmware
    return {t.name: t for t in firmware.tables(firmware.default_folder())
            if t.repository in firmware.PERMISSIVE}


def table_ink(name, code):
    """The ink of reference character `code` in a permissive firmware table, or
    None when the table does not hold that character at its place."""
    found = firmware_tables().get(name)
    if found is None:
        return None
    group = GROUP_OF_CODE[code]
    if group == 3 and not found.flags[3]:
        group = 4 if found.flags[4] else None
    if group is None or not found.flags[group]:
        return None
    index = code - 0xC0 if group == 4 else code - 0x20
    if index >= len(found.pictures):
        return None
    ys, xs = found.pictures[index].nonzero()
    return {(int(y), int(x)) for y, x in zip(ys, xs)}


@functools.lru_cache(maxsize=None)
def console_font(file):
    return g.PsfFont(f"{CONSOLE}/{file}")


def rendering(recipe, code, width, height):
    """Reference character `code` drawn by one rendering into a cell, aligned;
    None when the rendering has no such character or it does not fit."""
    if recipe[0] == "table":
        ink = table_ink(recipe[1], code)
        return picture_of(scaled(ink, recipe[2]), width, height) if ink else None
    if recipe[0] == "console":
        font = console_font(recipe[1])
        ch = g.cp1251(code)
        if not ch or not font.has(ch):
            return None
        drawn = font.draw(ch, font.width, font.height)
        ink = {(y, x) for y in range(font.height) for x in range(font.width) if drawn.rows[y][x]}
        return picture_of(scaled(ink, recipe[2]), width, height) if ink else None
    if recipe[0] == "box":
        _, wide, depth = recipe
        ink = {(depth - 1, x) for x in range(wide)} | {(y, x) for y in range(depth) for x in (0, wide - 1)}
        return picture_of(ink, width, height) if code == 0x20 else None
    if recipe[0] == "blend":
        return majority_of([rendering(part, code, width, height) for part in recipe[1]], width, height)
    ch = VISIBLE_SPACE if code == 0x20 else g.cp1251(code)
    size = recipe[2] if recipe[0] in ("dejavu", "face") else None
    font = font_of(recipe[0], recipe[1], size)
    if not ch or not font.has(ch):
        return None
    canvas = 3 * max(width, height, size or 0) + 8
    drawn = font.draw(ch, canvas, canvas, 4, 4)
    ink = {(y, x) for y in range(canvas) for x in range(canvas) if drawn.rows[y][x]}
    if recipe[-1]:
        ink |= {(y, x + 1) for y, x in ink}
    return picture_of(ink, width, height)


def pool(width, height, code):
    """Every rendering that draws the reference character into the cell."""
    recipes = []
    for name in FIXED:
        for bold in (False, True):
            recipes.append(fixed(name, bold))
    for name in NEEP:
        for bold in (False, True):
            recipes.append(neep(name, bold))
    for name in DEJAVU_FACES:
        for size in range(max(5, height // 2), 2 * height + 2):
            recipes.append(dejavu(name, size))
            if height == 8 and "Bold" not in name:
                recipes.append(dejavu(name, size, True))
    for name in OUTLINE_FACES:
        for size in range(max(5, height // 2), 2 * height + 2):
            recipes.append(face(name, size))
            if height == 8 and "Bold" not in name:
                recipes.append(face(name, size, True))
    for scale in range(1, 4):
        recipes += [table(name, scale) for name in firmware_tables()]
        recipes += [console(file, scale) for file in VGA_FONTS]
    if code == 0x20:
        recipes += [open_box(w, d) for w in range(3, width) for d in (2, 3, max(2, height // 8))]
    found = []
    for recipe in recipes:
        picture = rendering(recipe, code, width, height)
        if picture is not None:
            found.append((recipe, picture))
    return found + blends(found, width, height)


def model_glyphs(width, height, table):
    """64 glyphs: variant v of reference r is glyph r + 16 v."""
    glyphs = [None] * 64
    for r, code in enumerate(g.REFERENCE_CODES):
        for v, recipe in enumerate(table[r]):
            picture = rendering(recipe, code, width, height)
            if picture is None:
                sys.exit(f"{recipe} draws nothing for {code:02X}h in {width} x {height}")
            if code == 0x20 and not VISIBLE_SPACE:
                picture = g.Picture(width, height)
            glyphs[r + 16 * v] = picture
    return glyphs


def model_text(glyphs):
    """Decimal byte values, one glyph a line, comma separated."""
    return "".join(",".join(str(b) for b in glyph.vertical1()) + "\r\n" for glyph in glyphs)


def main():
    global VISIBLE_SPACE
    out = sys.argv[1]
    if "--table" in sys.argv:
        import importlib.util
        table = importlib.util.spec_from_file_location("chosen", sys.argv[sys.argv.index("--table") + 1])
        chosen_variants = importlib.util.module_from_spec(table)
        table.loader.exec_module(chosen_variants)
    else:
        from tools.make_models import chosen_variants
    if "--empty-space" in sys.argv:
        VISIBLE_SPACE = None
    show = "--show" in sys.argv
    os.makedirs(out, exist_ok=True)
    for number, (width, height) in enumerate(g.CELL_FORMATS):
        glyphs = model_glyphs(width, height, chosen_variants.CHOSEN[(width, height)])
        with open(os.path.join(out, f"t{number}.mod"), "w", newline="") as f:
            f.write(model_text(glyphs))
        if show:
            for v in range(4):
                row = glyphs[16 * v:16 * v + 16]
                for y in range(height):
                    print(" ".join("".join("#" if c else "." for c in p.rows[y]) for p in row))
                print()


if __name__ == "__main__":
    main()
