#include "fontfile/glyph_decoders.h"

#include <bit>

namespace tsl {

namespace {

std::uint32_t reversedByte(std::uint8_t byte) {
    std::uint32_t reversed = 0;
    for (int n = 0; n < 8; ++n) reversed |= ((byte >> n) & 1u) << (7 - n);
    return reversed;
}

// Each byte of a vertical scan is 8 rows of one column, band by band.
void decodeVertical(GlyphColumns& glyph, const std::uint8_t* bytes, const CellFormat& format,
                    bool topIsBit0) {
    const int bands = format.bytesPerChar / format.width;
    for (int band = 0; band < bands; ++band) {
        for (int x = 0; x < format.width; ++x) {
            const std::uint8_t byte = bytes[band * format.width + x];
            glyph.column[x] |= (topIsBit0 ? byte : reversedByte(byte)) << (8 * band);
        }
    }
}

// Each byte of a horizontal scan is 8 columns of one row.
void decodeHorizontal(GlyphColumns& glyph, const std::uint8_t* bytes, const CellFormat& format,
                      bool leftIsBit7) {
    const int rowBytes = format.width / 8;
    for (int y = 0; y < format.height; ++y) {
        for (int k = 0; k < rowBytes; ++k) {
            const std::uint8_t byte = bytes[y * rowBytes + k];
            for (int n = 0; n < 8; ++n) {
                const std::uint32_t bit = (byte >> (leftIsBit7 ? 7 - n : n)) & 1u;
                glyph.column[8 * k + n] |= bit << y;
            }
        }
    }
}

}  // namespace

// Moving row by row until the bottom row holds ink, then column by column
// until column 0 does, is one move by the empty margin on each side.
GlyphColumns alignedBottomLeft(GlyphColumns glyph, const CellFormat& format) {
    std::uint32_t rows = 0;
    int leftmost = -1;
    for (int x = 0; x < format.width; ++x) {
        rows |= glyph.column[x];
        if (leftmost < 0 && glyph.column[x] != 0) leftmost = x;
    }
    if (rows == 0) return glyph;
    const int lowestRow = std::bit_width(rows) - 1;
    const int down = format.height - 1 - lowestRow;
    for (int x = 0; x < format.width; ++x) {
        const int from = x + leftmost;
        glyph.column[x] = from < format.width ? glyph.column[from] << down : 0;
    }
    return glyph;
}

GlyphColumns decodeGlyph(const std::uint8_t* bytes, const CellFormat& format, int scan) {
    GlyphColumns glyph;
    if (isVerticalScan(scan)) {
        decodeVertical(glyph, bytes, format, scan == Vertical1);
    } else {
        decodeHorizontal(glyph, bytes, format, scan == Horizontal1);
    }
    return glyph;
}

GlyphColumns invertedGlyph(GlyphColumns glyph, const CellFormat& format) {
    const std::uint32_t cells = (1u << format.height) - 1;
    for (int x = 0; x < format.width; ++x) glyph.column[x] ^= cells;
    return glyph;
}

GlyphColumns decodeTestGlyph(const std::uint8_t* bytes, const CellFormat& format, int scan,
                             bool positive) {
    const GlyphColumns stored = decodeGlyph(bytes, format, scan);
    // A negative hypothesis inverts each cell as it is stored, before the move.
    return alignedBottomLeft(positive ? stored : invertedGlyph(stored, format), format);
}

GlyphColumns decodeModelGlyph(const std::uint8_t* bytes, const CellFormat& format) {
    GlyphColumns glyph;
    decodeVertical(glyph, bytes, format, true);
    return glyph;
}

}  // namespace tsl
