"""Writes the recognition accuracy corpus: real fonts from Debian packages,
none of whose typefaces the model files were drawn from, each drawn into every
cell format it fits, all 224 characters of codes 20h..FFh (Windows-1251).

The typefaces fall into two parts that never share a typeface: DEVELOPMENT,
on which tools/make_models/tune_models.py chooses the model variants, and
TEST, which neither drawing nor choosing ever reads and whose figure the README
gives. A console (PSF) font and an X11 or outline font of the same design are
one typeface and stay in one part; so do the URW fonts and the FreeFont faces
drawn from them.

One file per typeface and cell format, OUTPUT/PART/NAME_WxH.glyphs: the
typeface's name on the first line, then one line per character: its bytes in
the Vertical1 layout as hexadecimal digits. The accuracy test writes them as
font source text in every scan and polarity and recognises them.

Usage, from the project's folder: python3 -m tools.make_corpus.make_corpus OUTPUT_FOLDER [dev|test]
Needs: python3-pil and the font packages of scripts/deps-extra.txt, and for
the development part those of scripts/deps-tools.txt."""

import os
import sys

from tools.glyphs import fontglyphs as g

TRUETYPE = "/usr/share/fonts/truetype"
OPENTYPE = "/usr/share/fonts/opentype"
MISC = "/usr/share/fonts/X11/misc"
CONSOLE = "/usr/share/consolefonts"
LIBERATION = f"{TRUETYPE}/liberation"
FREE = f"{TRUETYPE}/freefont"
URW = f"{OPENTYPE}/urw-base35"
PARATYPE = f"{TRUETYPE}/paratype"


def terminus(size, weight="n"):
    name = "Terminus Bold" if weight == "b" else "Terminus"
    width = {12: 6, 14: 8, 16: 8, 18: 10, 20: 10, 22: 11, 24: 12}[size]
    return (f"{name} {width}x{size}", f"{MISC}/ter-u{size}{weight}_unicode.pcf.gz", size)


def psf(name, file, encoding=None):
    return (name, f"{CONSOLE}/{file}", encoding)


def x11(name, file, size):
    return (name, f"{MISC}/{file}.pcf.gz", size)


# Outline typefaces by part: name and file.
OUTLINES = {
    "dev": {
        "Liberation Sans": f"{LIBERATION}/LiberationSans-Regular.ttf",
        "Liberation Sans Bold": f"{LIBERATION}/LiberationSans-Bold.ttf",
        "Liberation Sans Narrow": f"{LIBERATION}/LiberationSansNarrow-Regular.ttf",
        "Liberation Serif": f"{LIBERATION}/LiberationSerif-Regular.ttf",
        "FreeSans": f"{FREE}/FreeSans.ttf",
        "FreeSans Bold": f"{FREE}/FreeSansBold.ttf",
        "Nimbus Sans": f"{URW}/NimbusSans-Regular.otf",
        "FreeMono": f"{FREE}/FreeMono.ttf",
        "FreeMono Bold": f"{FREE}/FreeMonoBold.ttf",
        "Nimbus Mono PS": f"{URW}/NimbusMonoPS-Regular.otf",
        "P052": f"{URW}/P052-Roman.otf",
        "PT Sans": f"{PARATYPE}/PTS55F.ttf",
        "PT Sans Bold": f"{PARATYPE}/PTS75F.ttf",
        "PT Sans Narrow": f"{PARATYPE}/PTN57F.ttf",
        "JetBrains Mono": f"{TRUETYPE}/jetbrains-mono/JetBrainsMono-Regular.ttf",
        "JetBrains Mono Bold": f"{TRUETYPE}/jetbrains-mono/JetBrainsMono-Bold.ttf",
        "Fira Code": f"{TRUETYPE}/firacode/FiraCode-Regular.ttf",
        "Fira Code Bold": f"{TRUETYPE}/firacode/FiraCode-Bold.ttf",
        "Monoid": f"{TRUETYPE}/monoid/Monoid-Regular.ttf",
        "Fantasque Sans Mono": f"{TRUETYPE}/fantasque-sans/LargeLineHeight/TTF/FantasqueSansMono-Regular.ttf",
        "Roboto": f"{TRUETYPE}/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf",
        "Roboto Condensed Bold": f"{TRUETYPE}/roboto/unhinted/RobotoCondensed-Bold.ttf",
        "Carlito": f"{TRUETYPE}/crosextra/Carlito-Regular.ttf",
        "Cantarell": f"{OPENTYPE}/cantarell/Cantarell-Regular.otf",
        "Andika": f"{TRUETYPE}/andika/Andika-Regular.ttf",
        "Lato Bold": f"{TRUETYPE}/lato/Lato-Bold.ttf",
        "Open Sans": f"{TRUETYPE}/open-sans/OpenSans-Regular.ttf",
        "Linux Libertine": f"{OPENTYPE}/linux-libertine/LinLibertine_R.otf",
        "Linux Biolinum Bold": f"{OPENTYPE}/linux-libertine/LinBiolinum_RB.otf",
        "Gentium Plus": f"{TRUETYPE}/gentiumplus/GentiumPlus-Regular.ttf",
        "CMU Serif": f"{TRUETYPE}/cmu/cmunrm.ttf",
        "CMU Serif Bold": f"{TRUETYPE}/cmu/cmunbx.ttf",
        "CMU Typewriter": f"{TRUETYPE}/cmu/cmuntt.ttf",
    },
    "test": {
        "Liberation Mono": f"{LIBERATION}/LiberationMono-Regular.ttf",
        "Liberation Mono Bold": f"{LIBERATION}/LiberationMono-Bold.ttf",
        "FreeSerif": f"{FREE}/FreeSerif.ttf",
        "Nimbus Roman": f"{URW}/NimbusRoman-Regular.otf",
        "Noto Sans Mono": f"{TRUETYPE}/noto/NotoSansMono-Regular.ttf",
        "Noto Sans Mono Bold": f"{TRUETYPE}/noto/NotoSansMono-Bold.ttf",
        "URW Gothic": f"{URW}/URWGothic-Book.otf",
        "PT Serif": f"{PARATYPE}/PTF55F.ttf",
        "PT Serif Bold": f"{PARATYPE}/PTF75F.ttf",
        "PT Mono": f"{PARATYPE}/PTM55F.ttf",
    },
}

# Bitmap typefaces by part: (name, path, pixel size for FreeType, or for a
# PSF font without a Unicode table the code page of its upper half).
BITMAPS = {
    "dev": [terminus(size, weight) for size in (12, 14, 16, 20, 24) for weight in "nb"] + [
        terminus(18), terminus(22),
        psf("Terminus Bold VGA 8x16", "CyrSlav-TerminusBoldVGA16.psf.gz"),
        psf("Cyr_a 8x8", "Cyr_a8x8.psf.gz"),
        psf("Ruscii 8x8", "ruscii_8x8.psf.gz"),
        psf("LatArCyrHeb 8x8", "LatArCyrHeb-08.psf.gz"),
        psf("LatArCyrHeb 8x14", "LatArCyrHeb-14.psf.gz"),
        psf("LatArCyrHeb 8x16", "LatArCyrHeb-16.psf.gz"),
        psf("Lat0 8x12", "lat0-12.psf.gz"),
        x11("Efont 6x12", "h12", 12),
        x11("Efont Bold 6x12", "b12", 12),
        x11("Efont 8x16", "h16", 16),
        x11("Efont Bold 8x16", "b16", 16),
        x11("Efont 12x24", "h24", 24),
        x11("Cronyx Screen 8x16", "screen8x16_c", 16),
        x11("Cronyx Screen Bold 8x16", "screen8x16b_c", 16),
        psf("VGA 8x8", "CyrSlav-VGA8.psf.gz"),
        psf("VGA Alt 8x8", "alt-8x8.psf.gz", "cp866"),
        psf("VGA ISO 8x8", "iso05.f08.psf.gz"),
        psf("VGA 8x14", "CyrSlav-VGA14.psf.gz"),
        psf("VGA 8x16", "CyrSlav-VGA16.psf.gz"),
        psf("VGA Alt 8x14", "alt-8x14.psf.gz", "cp866"),
    ],
    "test": [
        psf("ISO Arabic 8x8", "iso06.f08.psf.gz"),
        psf("Greek 8x7", "gr8x7.psf.gz"),
        psf("LatArCyrHeb Plus 8x16", "LatArCyrHeb-16+.psf.gz"),
        psf("Spleen 5x8", "spleen-5x8.psfu.gz"),
        psf("Spleen 6x12", "spleen-6x12.psfu.gz"),
        psf("Spleen 8x16", "spleen-8x16.psfu.gz"),
        psf("Spleen 12x24", "spleen-12x24.psfu.gz"),
        x11("Cronyx Sony 8x16", "sony8x16_c", 16),
        ("Unifont 8x16", f"{OPENTYPE}/unifont/unifont.otf", 16),
    ],
}


def font_glyphs(font, width, height, y0=0):
    return [font.draw(g.cp1251(code), width, height, 0, y0) for code in range(0x20, 0x100)]


def outline_faces(part, width, height):
    """Each outline typeface twice. In 8-row cells with capitals of 7 and of 6
    rows, as character generators draw them; in taller cells as a terminal
    draws them (capitals, accents and descenders inside the cell) and with
    capitals one row short of the cell's height, descenders cut."""
    for name, path in OUTLINES[part].items():
        if height == 8:
            fits = [("capitals 7", 7, "АБВГ0123ABCD"), ("capitals 6", 6, "АБВГ0123ABCD")]
        else:
            fits = [("terminal", height, "АБВГДЙЩgjpy"), ("capitals", height - 1, "АБВГ0123ABCD")]
        for fit, rows, tall in fits:
            found = g.fitted(path, width, rows, tall=tall)
            if found:
                yield f"{name} {fit}", font_glyphs(found[0], width, height, found[1])


def open_bitmap(path, size):
    if ".psf" in path:
        return g.PsfFont(path, size)
    return g.FreeTypeFont(path, size)


def bitmap_faces(part, width, height):
    """Bitmap typefaces that fit the cell and fill at least two thirds of its height."""
    for name, path, size in BITMAPS[part]:
        font = open_bitmap(path, size)
        w, h = (font.width, font.height) if isinstance(font, g.PsfFont) else (
            int(name.split()[-1].split("x")[0]), size)
        if w <= width and h <= height and 3 * h >= 2 * height:
            yield name, font_glyphs(font, width, height)


def main():
    out = sys.argv[1]
    parts = sys.argv[2:] or ["dev", "test"]
    for part in parts:
        folder = os.path.join(out, part)
        os.makedirs(folder, exist_ok=True)
        for width, height in g.CELL_FORMATS:
            faces = list(outline_faces(part, width, height)) + list(bitmap_faces(part, width, height))
            for name, glyphs in faces:
                file = os.path.join(folder, f"{name.replace(' ', '_')}_{width}x{height}.glyphs")
                with open(file, "w") as f:
                    f.write(name + "\n")
                    for glyph in glyphs:
                        f.write("".join(f"{b:02X}" for b in glyph.vertical1()) + "\n")


if __name__ == "__main__":
    main()
