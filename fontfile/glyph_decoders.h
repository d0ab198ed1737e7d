#pragma once

#include <array>
#include <cstdint>

#include "editor/font_image.h"

namespace tsl {

// A character's picture by columns: bit y of column x is the cell in column x
// from the left and row y from the top, 1 = ink. Cells outside the cell format
// are 0.
struct GlyphColumns {
    std::array<std::uint32_t, 24> column{};
    bool ink(int x, int y) const { return (column[x] >> y) & 1; }
};

// A character's bytes in a byte scan as they lie, positive and not moved.
GlyphColumns decodeGlyph(const std::uint8_t* bytes, const CellFormat& format, int scan);

// Every cell of the format inverted.
GlyphColumns invertedGlyph(GlyphColumns glyph, const CellFormat& format);

// Moved down and left until the ink touches the bottom row and column 0; an
// empty glyph stays.
GlyphColumns alignedBottomLeft(GlyphColumns glyph, const CellFormat& format);

// A file character's bytes decoded under a scan and polarity, then moved down
// and left until its ink touches the bottom row and column 0. Example, 8 x 8,
// byte 0 = 0Bh, the rest 0: Vertical1 gives ink at (0,0) (0,1) (0,3), moved to
// (0,4) (0,5) (0,7); Vertical2 gives (0,7) (0,6) (0,4) and moves nothing.
// The inversion of a negative hypothesis comes before the move.
GlyphColumns decodeTestGlyph(const std::uint8_t* bytes, const CellFormat& format, int scan,
                             bool positive);

// A model glyph's bytes as stored: Vertical1, positive, not moved.
GlyphColumns decodeModelGlyph(const std::uint8_t* bytes, const CellFormat& format);

}  // namespace tsl
