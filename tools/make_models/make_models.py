#!/usr/bin/env python3
"""Draws the model files Model/t0.mod..t5.mod from real fonts that Debian
packages: the 16 reference characters (codes 20h..23h, 30h..33h, 41h..44h,
C0h..C3h of Windows-1251) in 4 variants per cell format, each variant a
different style, every glyph stored in the Vertical1 layout, positive, with its
ink touching the cell's last row and column 0 (where the recogniser moves the
file's characters before comparing them).

Usage: make_models.py MODEL_FOLDER [--show] [--empty-space]
--empty-space draws the space empty instead, to measure that choice again.
Needs: python3-pil, xfonts-base, fonts-dejavu-core, fonts-dejavu-extra.

The typefaces drawn here (X11 misc-fixed and DejaVu) are kept out of the
accuracy corpus (tools/make_corpus), so the accuracy says how the program does
on fonts it has never seen."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "glyphs"))
import fontglyphs as g  # noqa: E402

MISC = "/usr/share/fonts/X11/misc"
DEJAVU = "/usr/share/fonts/truetype/dejavu"

CAPITALS = "АБВГ0123ABCD"
TERMINAL = "АБВГДЙЩgjpy"


def fixed(name):
    """An X11 misc-fixed strike, as "6x13B"."""
    size = int(name.rstrip("BO").split("x")[1])
    return ("bitmap", f"{MISC}/{name}.pcf.gz", size)


def dejavu(face, rows=None, tall=CAPITALS):
    """A DejaVu face fitted to `rows` rows (the cell's height when None)."""
    return ("outline", f"{DEJAVU}/{face}.ttf", rows, tall)


# Four styles per cell format: regular, bold, narrow or short, a second design;
# sizes spread over the glyph heights that fonts of the format have.
VARIANTS = {
    (6, 8): [dejavu("DejaVuSansCondensed", 6), fixed("6x9"),
             dejavu("DejaVuSans-Bold", 7), dejavu("DejaVuSansMono", 7)],
    (8, 8): [dejavu("DejaVuSansCondensed", 7), dejavu("DejaVuSans-Bold", 7),
             dejavu("DejaVuSans-ExtraLight", 6), dejavu("DejaVuSansMono-Bold", 6)],
    (12, 16): [dejavu("DejaVuSansMono-Bold", 13), fixed("9x15"),
               dejavu("DejaVuSans", 16, TERMINAL), dejavu("DejaVuSans", 15)],
    (16, 16): [dejavu("DejaVuSerifCondensed", 15), dejavu("DejaVuSans", 16, TERMINAL),
               dejavu("DejaVuSansMono-Bold", 15), dejavu("DejaVuSansMono", 15)],
    (16, 24): [dejavu("DejaVuSerifCondensed", 23), dejavu("DejaVuSans", 24, TERMINAL),
               dejavu("DejaVuSansMono-Bold", 24, TERMINAL), dejavu("DejaVuSans", 23)],
    (24, 24): [dejavu("DejaVuSansCondensed", 24, TERMINAL), dejavu("DejaVuSans-ExtraLight", 23),
               dejavu("DejaVuSansMono-Bold", 23), dejavu("DejaVuSans", 23)],
}

# Groups whose four variants are drawn from other renderings than the format's
# own four, chosen for the group's characters: {cell format: {group: variants}}.
GROUP_VARIANTS = {
    (6, 8): {
        3: [dejavu("DejaVuSansCondensed", 6), fixed("6x9"),
            dejavu("DejaVuSans-Bold", 7), dejavu("DejaVuSansMono", 7)],
    },
    (8, 8): {
        3: [dejavu("DejaVuSans", 7), dejavu("DejaVuSans-Bold", 7),
            dejavu("DejaVuSans-ExtraLight", 6), dejavu("DejaVuSansMono-Bold", 6)],
    },
    (12, 16): {
        3: [dejavu("DejaVuSans-Bold", 15), fixed("9x15"),
            dejavu("DejaVuSans", 16, TERMINAL), dejavu("DejaVuSansMono", 13)],
    },
    (16, 16): {
        1: [dejavu("DejaVuSerifCondensed", 15), fixed("7x14B"),
            dejavu("DejaVuSansMono-Bold", 15), dejavu("DejaVuSansMono", 15)],
        2: [dejavu("DejaVuSansMono-Bold", 16, TERMINAL), dejavu("DejaVuSerif-Bold", 16, TERMINAL),
            dejavu("DejaVuSansMono-Bold", 15), fixed("7x14")],
        3: [fixed("9x15B"), fixed("9x15"),
            dejavu("DejaVuSansMono-Bold", 15), dejavu("DejaVuSansMono", 15)],
    },
    (16, 24): {
        1: [fixed("7x14B"), dejavu("DejaVuSans", 24, TERMINAL),
            dejavu("DejaVuSansMono-Bold", 24, TERMINAL), dejavu("DejaVuSerif", 24, TERMINAL)],
        2: [fixed("8x13B"), dejavu("DejaVuSansCondensed-Bold", 23),
            fixed("7x13"), fixed("7x14")],
        3: [dejavu("DejaVuSerif", 23), dejavu("DejaVuSans", 24, TERMINAL),
            dejavu("DejaVuSansMono-Bold", 24, TERMINAL), dejavu("DejaVuSans", 23)],
    },
    (24, 24): {
        1: [fixed("7x14"), dejavu("DejaVuSans-ExtraLight", 23),
            dejavu("DejaVuSans", 24, TERMINAL), dejavu("DejaVuSans", 23)],
        2: [fixed("9x15"), dejavu("DejaVuSans-Bold", 19),
            dejavu("DejaVuSansMono-Bold", 23), dejavu("DejaVuSans", 23)],
        3: [dejavu("DejaVuSansCondensed", 24, TERMINAL), dejavu("DejaVuSerif", 24, TERMINAL),
            dejavu("DejaVuSansMono-Bold", 23), dejavu("DejaVuSans", 23)],
    },
}

# The space is drawn as the visible-space symbol (an open box on the baseline):
# an empty model would give every empty test character, the space of every file
# under every positive hypothesis of every format, a free score of 1.
VISIBLE_SPACE = "\u2423"


def open_box(width, height, digit):
    """The visible space drawn by hand as wide as the variant's digit 0, for
    fonts that have no U+2423: a baseline with two short uprights."""
    box = g.Picture(width, height)
    rows = max(2, height // 8)
    wide = max(3, sum(1 for x in range(width) if any(r[x] for r in digit.rows)))
    for x in range(wide):
        box.rows[height - 1][x] = True
    for y in range(height - rows, height):
        box.rows[y][0] = box.rows[y][wide - 1] = True
    return box


def draw(variant, ch, width, height):
    if variant[0] == "bitmap":
        return g.FreeTypeFont(variant[1], variant[2]).draw(ch, width, height)
    _, path, rows, tall = variant
    font, y0 = g.fitted(path, width, rows or height, tall=tall)
    return font.draw(ch, width, height, 0, y0)


def variant_glyphs(variant, width, height, codes=g.REFERENCE_CODES):
    """Reference glyphs of one variant, each moved to the bottom-left corner."""
    glyphs = []
    for code in codes:
        ch = g.cp1251(code)
        if code == 0x20 and VISIBLE_SPACE:
            ch = VISIBLE_SPACE
        glyph = draw(variant, ch, width, height).aligned()
        if code == 0x20 and VISIBLE_SPACE and glyph.ink() == 0:
            glyph = open_box(width, height, draw(variant, "0", width, height))
        if code != 0x20 and glyph.ink() == 0:
            sys.exit(f"{variant[1]} draws nothing for {ch!r}")
        glyphs.append(glyph)
    return glyphs


def group_variants(width, height, group, overrides=None):
    """The four renderings of a group of four reference characters (0 signs,
    1 digits, 2 Latin, 3 Cyrillic)."""
    chosen = dict(GROUP_VARIANTS.get((width, height), {}))
    chosen.update(overrides or {})
    return chosen.get(group, VARIANTS[(width, height)])


def model_glyphs(width, height, overrides=None):
    """64 glyphs: variant v of reference r is glyph r + 16 v."""
    glyphs = []
    for v in range(4):
        for group in range(4):
            variant = group_variants(width, height, group, overrides)[v]
            glyphs += variant_glyphs(variant, width, height, g.REFERENCE_CODES[4 * group:4 * group + 4])
    return glyphs


def model_text(glyphs):
    """Decimal byte values, one glyph a line, comma separated."""
    return "".join(",".join(str(b) for b in glyph.vertical1()) + "\r\n" for glyph in glyphs)


def main():
    global VISIBLE_SPACE
    out = sys.argv[1]
    if "--empty-space" in sys.argv:
        VISIBLE_SPACE = None
    show = "--show" in sys.argv
    os.makedirs(out, exist_ok=True)
    for number, (width, height) in enumerate(g.CELL_FORMATS):
        glyphs = model_glyphs(width, height)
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
