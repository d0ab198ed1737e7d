#!/usr/bin/env python3
"""Writes the recognition accuracy corpus: real fonts from Debian packages,
none of whose typefaces the model files were drawn from, each drawn into every
cell format it fits, all 224 characters of codes 20h..FFh (Windows-1251).

One file per typeface and cell format, NAME_WxH.glyphs: the typeface's name on
the first line, then one line per character: its bytes in the Vertical1 layout
as hexadecimal digits. The accuracy test writes them as font source text in
every scan and polarity and recognises them.

Usage: make_corpus.py OUTPUT_FOLDER
Needs: python3-pil, fonts-liberation, fonts-freefont-ttf, fonts-noto-mono,
fonts-urw-base35, xfonts-terminus, console-setup-linux, fonts-unifont."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "glyphs"))
import fontglyphs as g  # noqa: E402

TRUETYPE = "/usr/share/fonts/truetype"
OPENTYPE = "/usr/share/fonts/opentype"
MISC = "/usr/share/fonts/X11/misc"
CONSOLE = "/usr/share/consolefonts"

OUTLINES = {
    "Liberation Sans": f"{TRUETYPE}/liberation/LiberationSans-Regular.ttf",
    "Liberation Sans Bold": f"{TRUETYPE}/liberation/LiberationSans-Bold.ttf",
    "Liberation Sans Narrow": f"{TRUETYPE}/liberation/LiberationSansNarrow-Regular.ttf",
    "Liberation Serif": f"{TRUETYPE}/liberation/LiberationSerif-Regular.ttf",
    "Liberation Mono": f"{TRUETYPE}/liberation/LiberationMono-Regular.ttf",
    "Liberation Mono Bold": f"{TRUETYPE}/liberation/LiberationMono-Bold.ttf",
    "FreeSans": f"{TRUETYPE}/freefont/FreeSans.ttf",
    "FreeSans Bold": f"{TRUETYPE}/freefont/FreeSansBold.ttf",
    "FreeSerif": f"{TRUETYPE}/freefont/FreeSerif.ttf",
    "FreeMono": f"{TRUETYPE}/freefont/FreeMono.ttf",
    "FreeMono Bold": f"{TRUETYPE}/freefont/FreeMonoBold.ttf",
    "Noto Sans Mono": f"{TRUETYPE}/noto/NotoSansMono-Regular.ttf",
    "Noto Sans Mono Bold": f"{TRUETYPE}/noto/NotoSansMono-Bold.ttf",
    "Nimbus Sans": f"{OPENTYPE}/urw-base35/NimbusSans-Regular.otf",
    "Nimbus Mono PS": f"{OPENTYPE}/urw-base35/NimbusMonoPS-Regular.otf",
    "Nimbus Roman": f"{OPENTYPE}/urw-base35/NimbusRoman-Regular.otf",
    "URW Gothic": f"{OPENTYPE}/urw-base35/URWGothic-Book.otf",
    "P052": f"{OPENTYPE}/urw-base35/P052-Roman.otf",
}

# Bitmap typefaces: (name, path, pixel size for FreeType or None for PSF).
BITMAPS = [
    ("Terminus 6x12", f"{MISC}/ter-u12n_unicode.pcf.gz", 12),
    ("Terminus Bold 6x12", f"{MISC}/ter-u12b_unicode.pcf.gz", 12),
    ("Terminus 8x14", f"{MISC}/ter-u14n_unicode.pcf.gz", 14),
    ("Terminus Bold 8x14", f"{MISC}/ter-u14b_unicode.pcf.gz", 14),
    ("Terminus 8x16", f"{MISC}/ter-u16n_unicode.pcf.gz", 16),
    ("Terminus Bold 8x16", f"{MISC}/ter-u16b_unicode.pcf.gz", 16),
    ("Terminus 10x18", f"{MISC}/ter-u18n_unicode.pcf.gz", 18),
    ("Terminus 10x20", f"{MISC}/ter-u20n_unicode.pcf.gz", 20),
    ("Terminus Bold 10x20", f"{MISC}/ter-u20b_unicode.pcf.gz", 20),
    ("Terminus 11x22", f"{MISC}/ter-u22n_unicode.pcf.gz", 22),
    ("Terminus 12x24", f"{MISC}/ter-u24n_unicode.pcf.gz", 24),
    ("Terminus Bold 12x24", f"{MISC}/ter-u24b_unicode.pcf.gz", 24),
    ("VGA 8x8", f"{CONSOLE}/CyrSlav-VGA8.psf.gz", None),
    ("VGA 8x14", f"{CONSOLE}/CyrSlav-VGA14.psf.gz", None),
    ("VGA 8x16", f"{CONSOLE}/CyrSlav-VGA16.psf.gz", None),
    ("Terminus Bold VGA 8x16", f"{CONSOLE}/CyrSlav-TerminusBoldVGA16.psf.gz", None),
    ("Unifont 8x16", f"{OPENTYPE}/unifont/unifont.otf", 16),
]


def font_glyphs(font, width, height, y0=0):
    return [font.draw(g.cp1251(code), width, height, 0, y0) for code in range(0x20, 0x100)]


def outline_faces(width, height):
    """Each outline typeface twice. In 8-row cells with capitals of 7 and of 6
    rows, as character generators draw them; in taller cells as a terminal
    draws them (capitals, accents and descenders inside the cell) and with
    capitals one row short of the cell's height, descenders cut."""
    for name, path in OUTLINES.items():
        if height == 8:
            fits = [("capitals 7", 7, "АБВГ0123ABCD"), ("capitals 6", 6, "АБВГ0123ABCD")]
        else:
            fits = [("terminal", height, "АБВГДЙЩgjpy"), ("capitals", height - 1, "АБВГ0123ABCD")]
        for fit, rows, tall in fits:
            found = g.fitted(path, width, rows, tall=tall)
            if found:
                yield f"{name} {fit}", font_glyphs(found[0], width, height, found[1])


def bitmap_faces(width, height):
    """Bitmap typefaces that fit the cell and fill at least two thirds of its height."""
    for name, path, size in BITMAPS:
        font = g.open_font(path, size)
        w, h = (font.width, font.height) if isinstance(font, g.PsfFont) else (
            int(name.split()[-1].split("x")[0]), size)
        if w <= width and h <= height and 3 * h >= 2 * height:
            yield name, font_glyphs(font, width, height)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for width, height in g.CELL_FORMATS:
        for name, glyphs in list(outline_faces(width, height)) + list(bitmap_faces(width, height)):
            file = os.path.join(out, f"{name.replace(' ', '_')}_{width}x{height}.glyphs")
            with open(file, "w") as f:
                f.write(name + "\n")
                for glyph in glyphs:
                    f.write("".join(f"{b:02X}" for b in glyph.vertical1()) + "\n")


if __name__ == "__main__":
    main()
