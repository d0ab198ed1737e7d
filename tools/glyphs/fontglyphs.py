"""Glyphs of real fonts drawn into character cells, for the model files and the
recognition corpus. Debian's python3 with python3-pil (FreeType) reads TrueType,
OpenType and PCF fonts; PSF console fonts are read here directly."""

import gzip
import os
import struct

from PIL import Image, ImageDraw, ImageFont

# The sixteen characters the recogniser compares: codes 20h..23h, 30h..33h,
# 41h..44h and C0h..C3h of Windows-1251.
REFERENCE_CODES = [0x20, 0x21, 0x22, 0x23, 0x30, 0x31, 0x32, 0x33,
                   0x41, 0x42, 0x43, 0x44, 0xC0, 0xC1, 0xC2, 0xC3]

# Cell formats in the order of the model files t0..t5.
CELL_FORMATS = [(6, 8), (8, 8), (12, 16), (16, 16), (16, 24), (24, 24)]


def cp1251(code):
    """The character of a Windows-1251 code, or None where the code page has none."""
    try:
        return bytes([code]).decode("cp1251")
    except UnicodeDecodeError:
        return None


class Picture:
    """A cell of pixels, rows top to bottom, True = ink."""

    def __init__(self, width, height, rows=None):
        self.width = width
        self.height = height
        self.rows = rows or [[False] * width for _ in range(height)]

    def ink(self):
        return sum(sum(row) for row in self.rows)

    def aligned(self):
        """Moved down and left until the ink touches the last row and column 0."""
        cells = [(y, x) for y in range(self.height) for x in range(self.width) if self.rows[y][x]]
        if not cells:
            return Picture(self.width, self.height)
        down = self.height - 1 - max(y for y, _ in cells)
        left = min(x for _, x in cells)
        moved = Picture(self.width, self.height)
        for y, x in cells:
            moved.rows[y + down][x - left] = True
        return moved

    def vertical1(self):
        """The cell's bytes in the Vertical1 layout: 8-row bands, a byte per
        column, the band's top pixel in bit 0."""
        data = []
        for band in range(self.height // 8):
            for x in range(self.width):
                byte = 0
                for bit in range(8):
                    if self.rows[band * 8 + bit][x]:
                        byte |= 1 << bit
                data.append(byte)
        return data

    def text(self):
        return "\n".join("".join("#" if c else "." for c in row) for row in self.rows)


class PsfFont:
    """A Linux console font (PSF 1 or 2, optionally gzipped) with its Unicode
    table; a font without one is read as ASCII below 80h and, when `encoding`
    names its code page, as that code page above."""

    def __init__(self, path, encoding=None):
        opener = gzip.open if path.endswith(".gz") else open
        with opener(path, "rb") as f:
            data = f.read()
        self.glyph_of = {}
        if data[:2] == b"\x36\x04":
            mode, height = data[2], data[3]
            count = 512 if mode & 1 else 256
            self.width, self.height, size, offset = 8, height, height, 4
            has_table = mode & 2
            self.glyphs = [data[offset + i * size: offset + (i + 1) * size] for i in range(count)]
            pos = offset + count * size
            if has_table:
                self._read_table16(data, pos, count)
        else:
            _, _, header, flags, count, size, height, width = struct.unpack("<IIIIIIII", data[:32])
            self.width, self.height = width, height
            self.glyphs = [data[header + i * size: header + (i + 1) * size] for i in range(count)]
            if flags & 1:
                self._read_table_utf8(data, header + count * size, count)
        if not self.glyph_of:
            self.glyph_of = {chr(i): i for i in range(min(count, 128))}
            if encoding:
                for i in range(128, min(count, 256)):
                    self.glyph_of.setdefault(bytes([i]).decode(encoding), i)

    def _read_table16(self, data, pos, count):
        for glyph in range(count):
            while True:
                (u,) = struct.unpack("<H", data[pos:pos + 2])
                pos += 2
                if u == 0xFFFF:
                    break
                if u != 0xFFFE:
                    self.glyph_of.setdefault(chr(u), glyph)

    def _read_table_utf8(self, data, pos, count):
        for glyph in range(count):
            end = data.index(b"\xff", pos)
            entry = data[pos:end].split(b"\xfe")[0]
            for ch in entry.decode("utf-8", errors="ignore"):
                self.glyph_of.setdefault(ch, glyph)
            pos = end + 1

    def has(self, ch):
        return ch in self.glyph_of

    def draw(self, ch, width, height, x0=0, y0=0):
        picture = Picture(width, height)
        if ch is None or ch not in self.glyph_of:
            return picture
        glyph = self.glyphs[self.glyph_of[ch]]
        row_bytes = (self.width + 7) // 8
        for y in range(self.height):
            for x in range(self.width):
                byte = glyph[y * row_bytes + x // 8]
                if byte & (0x80 >> (x % 8)) and 0 <= y + y0 < height and 0 <= x + x0 < width:
                    picture.rows[y + y0][x + x0] = True
        return picture


class FreeTypeFont:
    """A TrueType, OpenType or bitmap (PCF, OTB) font at one pixel size, drawn
    without anti-aliasing."""

    def __init__(self, path, size):
        self.font = ImageFont.truetype(path, size)
        self.size = size
        self._missing = self._mask("\U0010FFFD")
        self._has = {}

    def _mask(self, ch):
        mask = self.font.getmask(ch, mode="1")
        return (mask.size, bytes(mask))

    def has(self, ch):
        if ch not in self._has:
            self._has[ch] = ch is not None and self._mask(ch) != self._missing
        return self._has[ch]

    def ink(self, ch):
        """Left, top, width and height of the character's ink, from the pen
        position at the top of the line."""
        mask, (left, top) = self.font.getmask2(ch, mode="1")
        box = mask.getbbox()
        if not box:
            return None
        return left + box[0], top + box[1], box[2] - box[0], box[3] - box[1]

    def draw(self, ch, width, height, x0=0, y0=0):
        picture = Picture(width, height)
        if ch is None or not self.has(ch):
            return picture
        image = Image.new("L", (width, height), 0)
        pen = ImageDraw.Draw(image)
        pen.fontmode = "1"
        pen.text((x0, y0), ch, font=self.font, fill=255)
        data = image.tobytes()
        picture.rows = [[data[y * width + x] > 127 for x in range(width)] for y in range(height)]
        return picture


def open_font(path, size=None):
    if ".psf" in os.path.basename(path):
        return PsfFont(path)
    return FreeTypeFont(path, size)


def fitted(path, width, height, tall="АБВГДЙЩgjpy", wide="0ABCDАБВГ", spacing=1):
    """An outline font at the largest pixel size whose tall characters fit the
    cell's height and whose wide ones leave `spacing` columns of the width
    (wider characters are cut by the cell, as a user's conversion would).
    Returns the font and the row offset that brings its tallest ink to row 0."""
    best = None
    for size in range(4, 3 * height):
        font = FreeTypeFont(path, size)
        boxes = [font.ink(ch) for ch in tall + wide if font.has(ch)]
        boxes = [b for b in boxes if b]
        top = min(b[1] for b in boxes)
        bottom = max(b[1] + b[3] for b in boxes[:len(tall)] if b)
        widest = max(b[2] for b in boxes)
        if bottom - top <= height and widest <= width - spacing:
            best = (font, -top)
        elif best:
            break
    return best
