#include "fontfile/glyph_decoders.h"

#include <array>
#include <cstring>

#include "fontfile/source_parser.h"

namespace tsl {

namespace {

std::uint8_t bitOf(std::uint8_t byte, int bit) {
    return (byte >> bit) & 1;
}

// Bit 7 first; the digits are the byte's bits 7 down to 0.
std::string msbFirstText(std::uint8_t byte) {
    std::string text;
    for (int bit = 7; bit >= 0; --bit) text += bitOf(byte, bit) ? '1' : '0';
    return text;
}

// The byte-scan layouts as shifts and masks over whole bytes: each byte of a
// vertical scan is 8 rows of one column, each byte of a horizontal scan 8
// columns of one row. A digit "1" of the byte's bit text is a set bit.
// The eight cells of one column byte, top to bottom, as they lie in a grid
// column: entry v of the table for bit 0 on top, and for bit 7 on top.
struct ColumnCells {
    std::array<std::array<std::uint8_t, 8>, 256> bit0Top{};
    std::array<std::array<std::uint8_t, 8>, 256> bit7Top{};
    ColumnCells() {
        for (int v = 0; v < 256; ++v) {
            for (int n = 0; n < 8; ++n) {
                bit0Top[v][n] = static_cast<std::uint8_t>((v >> n) & 1);
                bit7Top[v][n] = static_cast<std::uint8_t>((v >> (7 - n)) & 1);
            }
        }
    }
};
const ColumnCells kColumnCells;

template <bool topIsBit0>
void decodeVertical(GlyphGrid& grid, const std::uint8_t* bytes, int bytesPerChar, int cellWidth,
                    std::uint8_t flip) {
    const auto& table = topIsBit0 ? kColumnCells.bit0Top : kColumnCells.bit7Top;
    const int bands = bytesPerChar / cellWidth;
    for (int band = 0; band < bands; ++band) {
        for (int x = 0; x < cellWidth; ++x) {
            const std::uint8_t byte = bytes[band * cellWidth + x];
            std::uint8_t* column = grid[x].data() + 8 * band;
            std::memcpy(column, table[byte].data(), 8);
            if (flip) {
                for (int n = 0; n < 8; ++n) column[n] ^= 1;
            }
        }
    }
}

template <bool leftIsBit7>
void decodeHorizontal(GlyphGrid& grid, const std::uint8_t* bytes, int cellWidth, int cellHeight,
                      std::uint8_t flip) {
    const int rowBytes = cellWidth / 8;
    for (int y = 0; y < cellHeight; ++y) {
        for (int k = 0; k < rowBytes; ++k) {
            const std::uint8_t byte = bytes[y * rowBytes + k];
            for (int n = 0; n < 8; ++n) {
                grid[8 * k + n][y] =
                    static_cast<std::uint8_t>(((byte >> (leftIsBit7 ? 7 - n : n)) & 1) ^ flip);
            }
        }
    }
}

// Moving row by row until the bottom row holds ink, then column by column
// until column 0 does, is one move by the empty margin on each side.
void alignBottomLeft(GlyphGrid& grid, int cellWidth, int cellHeight) {
    int lowestRow = -1;
    int leftmostColumn = -1;
    for (int x = 0; x < cellWidth; ++x) {
        for (int y = cellHeight - 1; y > lowestRow; --y) {
            if (grid[x][y] != 1) continue;
            lowestRow = y;
            if (leftmostColumn < 0) leftmostColumn = x;
            break;
        }
    }
    if (lowestRow < 0) return;
    const int down = cellHeight - 1 - lowestRow;
    const int left = leftmostColumn;
    if (down == 0 && left == 0) return;
    for (int x = 0; x < cellWidth; ++x) {
        std::uint8_t* column = grid[x].data();
        if (x + left < cellWidth) {
            std::memmove(column + down, grid[x + left].data(), cellHeight - down);
            std::memset(column, 0, down);
        } else {
            std::memset(column, 0, cellHeight);
        }
    }
}

}  // namespace

const FontImage& selectedBuffer(const GlyphSources& sources, const std::string& mode) {
    return mode == kAutoMode ? sources.importBytes : sources.fontImage;
}

std::string byteToBitsMsbFirst(int byteIndex, int start, const std::string& mode,
                               const GlyphSources& sources) {
    return msbFirstText(selectedBuffer(sources, mode)[start + byteIndex]);
}

std::string byteToBitsLsbFirst(int byteIndex, int start, const std::string& mode,
                               const GlyphSources& sources) {
    const std::string msbFirst = byteToBitsMsbFirst(byteIndex, start, mode, sources);
    return std::string(msbFirst.rbegin(), msbFirst.rend());
}

void decodeTestGlyph(GlyphGrid& testGrid, int charIndex, int bytesPerChar, int cellWidth,
                     int cellHeight, int scan, bool positive, const std::string& mode,
                     const GlyphSources& sources) {
    const std::uint8_t* bytes = selectedBuffer(sources, mode).data() + charIndex * bytesPerChar;
    // A negative hypothesis inverts each cell as it is stored, before the move.
    const std::uint8_t flip = positive ? 0 : 1;
    switch (scan) {
        case Vertical1: decodeVertical<true>(testGrid, bytes, bytesPerChar, cellWidth, flip); break;
        case Vertical2:
            decodeVertical<false>(testGrid, bytes, bytesPerChar, cellWidth, flip);
            break;
        case Horizontal1:
            decodeHorizontal<true>(testGrid, bytes, cellWidth, cellHeight, flip);
            break;
        default: decodeHorizontal<false>(testGrid, bytes, cellWidth, cellHeight, flip); break;
    }
    alignBottomLeft(testGrid, cellWidth, cellHeight);
}

void decodeModelGlyph(GlyphGrid& modelGrid, int glyph, int bytesPerChar, int cellWidth,
                      const ModelBuffer& modelBuffer) {
    decodeVertical<true>(modelGrid, modelBuffer.data() + glyph * bytesPerChar, bytesPerChar,
                         cellWidth, 0);
}

}  // namespace tsl
