#include "fontfile/glyph_decoders.h"

namespace tsl {

namespace {

// Each byte with its bits in the opposite order.
struct ReversedBytes {
    std::array<std::uint8_t, 256> value{};
    constexpr ReversedBytes() {
        for (int byte = 0; byte < 256; ++byte) {
            for (int n = 0; n < 8; ++n) {
                value[byte] |= static_cast<std::uint8_t>(((byte >> n) & 1) << (7 - n));
            }
        }
    }
};
constexpr ReversedBytes kReversedBytes;

// Each byte of a vertical scan is 8 rows of one column, band by band.
void decodeVertical(GlyphColumns& glyph, const std::uint8_t* bytes, const CellFormat& format,
                    bool topIsBit0) {
    const int bands = format.bytesPerChar / format.width;
    for (int band = 0; band < bands; ++band) {
        for (int x = 0; x < format.width; ++x) {
            const std::uint8_t byte = bytes[band * format.width + x];
            const std::uint32_t rows = topIsBit0 ? byte : kReversedBytes.value[byte];
            glyph.column[x] |= rows << (8 * band);
        }
    }
}

// An 8 x 8 block of bits, byte r holding row r, turned so that byte n holds
// what bit n of every row held, row r in bit r.
std::uint64_t transposed(std::uint64_t x) {
    std::uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAull;
    x ^= t ^ (t << 7);
    t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCull;
    x ^= t ^ (t << 14);
    t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ull;
    x ^= t ^ (t << 28);
    return x;
}

// Each byte of a horizontal scan is 8 columns of one row: eight rows of one
// such byte column are turned into eight columns of a band at once.
void decodeHorizontal(GlyphColumns& glyph, const std::uint8_t* bytes, const CellFormat& format,
                      bool leftIsBit7) {
    const int rowBytes = format.width / 8;
    for (int top = 0; top < format.height; top += 8) {
        const int rows = format.height - top < 8 ? format.height - top : 8;
        for (int k = 0; k < rowBytes; ++k) {
            std::uint64_t block = 0;
            for (int r = 0; r < rows; ++r) {
                block |= static_cast<std::uint64_t>(bytes[(top + r) * rowBytes + k]) << (8 * r);
            }
            const std::uint64_t columns = transposed(block);
            for (int n = 0; n < 8; ++n) {
                const int bit = leftIsBit7 ? 7 - n : n;
                glyph.column[8 * k + n] |= static_cast<std::uint32_t>((columns >> (8 * bit)) & 0xFF)
                                           << top;
            }
        }
    }
}

}  // namespace

GlyphColumns alignedBottomLeft(GlyphColumns glyph, const CellFormat& format) {
    return withFixedWidth(
        format.width, [&](auto width) { return alignedBottomLeft<width>(glyph, format.height); });
}

GlyphColumns decodeGlyph(const std::uint8_t* bytes, const CellFormat& format, ScanMode scan) {
    GlyphColumns glyph;
    if (isVerticalScan(scan)) {
        decodeVertical(glyph, bytes, format, scan == Vertical1);
    } else {
        decodeHorizontal(glyph, bytes, format, scan == Horizontal1);
    }
    return glyph;
}

GlyphColumns invertedGlyph(GlyphColumns glyph, const CellFormat& format) {
    return withFixedWidth(format.width,
                          [&](auto width) { return invertedGlyph<width>(glyph, format.height); });
}

GlyphColumns decodeTestGlyph(const std::uint8_t* bytes, const CellFormat& format, ScanMode scan,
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
