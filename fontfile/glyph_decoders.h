#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>

#include "font/font_image.h"

namespace tsl {

// A character's picture by columns: bit y of column x is the cell in column x
// from the left and row y from the top, 1 = ink. Cells outside the cell format
// are 0.
struct GlyphColumns {
    std::array<std::uint32_t, 24> column{};
    bool ink(int x, int y) const { return (column[x] >> y) & 1; }
};

// A character's bytes in a byte scan as they lie, positive and not moved.
GlyphColumns decodeGlyph(const std::uint8_t* bytes, const CellFormat& format, ScanMode scan);

// Every cell of the format inverted.
GlyphColumns invertedGlyph(GlyphColumns glyph, const CellFormat& format);

// Moved down and left until the ink touches the bottom row and column 0; an
// empty glyph stays.
GlyphColumns alignedBottomLeft(GlyphColumns glyph, const CellFormat& format);

// Calls `visit` with the cell width as a constant, std::integral_constant<int,
// N>, for the widths of the cell formats that have model files, so that their
// loops over columns are compiled for it; any other width is visited as 24,
// all the columns, the ones beyond its cells being empty.
template <class Visit>
auto withFixedWidth(int width, Visit&& visit) {
    switch (width) {
        case 6: return visit(std::integral_constant<int, 6>{});
        case 8: return visit(std::integral_constant<int, 8>{});
        case 12: return visit(std::integral_constant<int, 12>{});
        case 16: return visit(std::integral_constant<int, 16>{});
        default: return visit(std::integral_constant<int, 24>{});
    }
}

// The move of alignedBottomLeft for `Width` columns of `height` rows, inlined
// where the recogniser moves every test character of every hypothesis. Moving
// row by row until the bottom row holds ink, then column by column until
// column 0 does, is one move by the empty margin on each side.
template <int Width>
GlyphColumns alignedBottomLeft(const GlyphColumns& glyph, int height) {
    std::uint32_t rows = 0;
    for (int x = 0; x < Width; ++x) rows |= glyph.column[x];
    if (rows == 0) return glyph;
    int leftmost = 0;
    while (glyph.column[leftmost] == 0) ++leftmost;
    const int down = height - std::bit_width(rows);
    GlyphColumns moved;
    for (int x = 0; x + leftmost < Width; ++x) moved.column[x] = glyph.column[x + leftmost] << down;
    return moved;
}

// Every cell of `Width` columns of `height` rows inverted.
template <int Width>
GlyphColumns invertedGlyph(GlyphColumns glyph, int height) {
    const std::uint32_t cells = (1u << height) - 1;
    for (int x = 0; x < Width; ++x) glyph.column[x] ^= cells;
    return glyph;
}

// A file character's bytes decoded under a scan and polarity, then moved down
// and left until its ink touches the bottom row and column 0. Example, 8 x 8,
// byte 0 = 0Bh, the rest 0: Vertical1 gives ink at (0,0) (0,1) (0,3), moved to
// (0,4) (0,5) (0,7); Vertical2 gives (0,7) (0,6) (0,4) and moves nothing.
// The inversion of a negative hypothesis comes before the move.
GlyphColumns decodeTestGlyph(const std::uint8_t* bytes, const CellFormat& format, ScanMode scan,
                             bool positive);

// A model glyph's bytes as stored: Vertical1, positive, not moved.
GlyphColumns decodeModelGlyph(const std::uint8_t* bytes, const CellFormat& format);

}  // namespace tsl
