#include "fontfile/glyph_decoders.h"

#include "fontfile/source_parser.h"

namespace tsl {

namespace {

std::uint8_t bitOf(std::uint8_t byte, int bit) { return (byte >> bit) & 1; }

// Bit 7 first; the digits are the byte's bits 7 down to 0.
std::string msbFirstText(std::uint8_t byte) {
    std::string text;
    for (int bit = 7; bit >= 0; --bit) text += bitOf(byte, bit) ? '1' : '0';
    return text;
}

// Which bit of the character's bytes holds cell (x, y) under a scan.
std::uint8_t cellBit(const std::uint8_t* bytes, int scan, int cellWidth, int x, int y) {
    switch (scan) {
        case Vertical1: return bitOf(bytes[(y / 8) * cellWidth + x], y % 8);
        case Vertical2: return bitOf(bytes[(y / 8) * cellWidth + x], 7 - y % 8);
        case Horizontal1: return bitOf(bytes[y * (cellWidth / 8) + x / 8], 7 - x % 8);
        default: return bitOf(bytes[y * (cellWidth / 8) + x / 8], x % 8);
    }
}

// Moving row by row until the bottom row holds ink, then column by column
// until column 0 does, is one move by the empty margin on each side.
void alignBottomLeft(GlyphGrid& grid, int cellWidth, int cellHeight) {
    int lowestRow = -1;
    int leftmostColumn = cellWidth;
    for (int x = 0; x < cellWidth; ++x) {
        for (int y = 0; y < cellHeight; ++y) {
            if (grid[x][y] != 1) continue;
            if (y > lowestRow) lowestRow = y;
            if (x < leftmostColumn) leftmostColumn = x;
        }
    }
    if (lowestRow < 0) return;
    const int down = cellHeight - 1 - lowestRow;
    const int left = leftmostColumn;
    if (down == 0 && left == 0) return;
    for (int x = 0; x < cellWidth; ++x) {
        for (int y = cellHeight - 1; y >= 0; --y) {
            const int fromX = x + left;
            const int fromY = y - down;
            grid[x][y] = fromX < cellWidth && fromY >= 0 ? grid[fromX][fromY] : 0;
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
    const std::uint8_t paperBit = positive ? 0 : 1;
    for (int x = 0; x < cellWidth; ++x) {
        for (int y = 0; y < cellHeight; ++y) {
            testGrid[x][y] = cellBit(bytes, scan, cellWidth, x, y) ^ paperBit;
        }
    }
    alignBottomLeft(testGrid, cellWidth, cellHeight);
}

void decodeModelGlyph(GlyphGrid& modelGrid, int glyph, int bytesPerChar, int cellWidth,
                      const ModelBuffer& modelBuffer) {
    const std::uint8_t* bytes = modelBuffer.data() + glyph * bytesPerChar;
    const int cellHeight = bytesPerChar * 8 / cellWidth;
    for (int x = 0; x < cellWidth; ++x) {
        for (int y = 0; y < cellHeight; ++y) {
            modelGrid[x][y] = cellBit(bytes, Vertical1, cellWidth, x, y);
        }
    }
}

}  // namespace tsl
