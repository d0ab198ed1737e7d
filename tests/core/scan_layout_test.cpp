/*
 * Checks the mapping between a pixel of a character and its byte and bit, first on known pixels
 * and then over all formats and scans. A vertical scan cuts the cell into bands eight rows high
 * and gives each column of a band one byte; a horizontal scan gives one byte to eight neighbouring
 * pixels of a row. The tests call the mapping functions directly and share no state.
 */
#include <gtest/gtest.h>

#include "font/font_image.h"

namespace tsl {
namespace {

// Rows and columns count from 0 at the top left; `byte` is the offset inside one character and bit
// 0 is the lowest bit.
struct PixelCase {
    const char* format;
    ScanMode scan;
    int row;
    int column;
    int byte;
    int bit;
};

class ScanLayout : public ::testing::TestWithParam<PixelCase> {};

TEST_P(ScanLayout, PixelMapsToItsBitAndBack) {
    const PixelCase c = GetParam();
    const CellFormat format = *cellFormatByText(c.format);
    const BitAddress address = bitOfPixel(c.scan, format.width, c.row, c.column);
    EXPECT_EQ(address.byte, c.byte);
    EXPECT_EQ(address.bit, c.bit);
    // The way back starts from the expected byte and bit, not from `address`, so two matching
    // mistakes cannot cancel out.
    const PixelPosition back = pixelOfBit(c.scan, format.width, c.byte, c.bit);
    EXPECT_EQ(back.row, c.row);
    EXPECT_EQ(back.column, c.column);
}

// For row 10, column 3 of 16 x 24 in Vertical2, the byte is 10 / 8 * 16 + 3 = 19 and the bit 7 -
// 10 % 8 = 5. For row 2, column 17 of 24 x 24 in Horizontal2, the byte is 2 * 3 + 17 / 8 = 8 and
// the bit 17 % 8 = 1.
INSTANTIATE_TEST_SUITE_P(KnownPixels, ScanLayout,
                         ::testing::Values(PixelCase{"8 x 8", Vertical1, 0, 0, 0, 0},
                                           PixelCase{"8 x 8", Vertical1, 7, 0, 0, 7},
                                           PixelCase{"8 x 8", Vertical1, 0, 7, 7, 0},
                                           PixelCase{"8 x 8", Horizontal1, 0, 0, 0, 7},
                                           PixelCase{"8 x 8", Horizontal1, 0, 7, 0, 0},
                                           PixelCase{"8 x 8", Horizontal1, 7, 0, 7, 7},
                                           PixelCase{"16 x 24", Vertical2, 10, 3, 19, 5},
                                           PixelCase{"24 x 24", Horizontal2, 2, 17, 8, 1},
                                           PixelCase{"12 x 16", Vertical1, 15, 11, 23, 7},
                                           PixelCase{"16 x 16", Horizontal1, 2, 9, 5, 6},
                                           PixelCase{"16 x 16", Horizontal2, 2, 9, 5, 1},
                                           PixelCase{"16 x 24", Vertical1, 17, 4, 36, 1},
                                           PixelCase{"16 x 24", Vertical2, 17, 4, 36, 6}));

// Every pixel of every format and scan owns exactly one bit: nothing is shared
// and no bit is spare.
TEST(ScanLayoutAll, EveryBitIsExactlyOnePixel) {
    for (const CellFormat& format : kCellFormats) {
        for (ScanMode scan : kByteScans) {
            if (scan >= Horizontal1 && !takesHorizontalScans(format.width)) continue;
            // One counter per bit. A 12 x 16 cell has 24 bytes, hence 192 counters for its 192
            // pixels.
            std::vector<int> owners(format.bytesPerChar * 8, 0);
            for (int row = 0; row < format.height; ++row) {
                for (int column = 0; column < format.width; ++column) {
                    const BitAddress a = bitOfPixel(scan, format.width, row, column);
                    // ASSERT rather than EXPECT, because the byte is used as an index right after.
                    ASSERT_GE(a.byte, 0);
                    ASSERT_LT(a.byte, format.bytesPerChar) << format.text << " scan " << scan;
                    ++owners[a.byte * 8 + a.bit];
                }
            }
            for (int owner : owners) EXPECT_EQ(owner, 1) << format.text << " scan " << scan;
        }
    }
}

// An 8 x 8 character with only its left column, or only its top row, inked.
TEST(ScanLayoutAll, LeftColumnAndTopRowBytes) {
    // Sets the bit of each pixel for which `inked` returns true, giving the eight bytes of the
    // character in that scan.
    auto encode = [](ScanMode scan, auto inked) {
        std::vector<int> bytes(8, 0);
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column)
                if (inked(row, column)) {
                    const BitAddress a = bitOfPixel(scan, 8, row, column);
                    bytes[a.byte] |= 1 << a.bit;
                }
        return bytes;
    };
    auto leftColumn = [](int, int column) { return column == 0; };
    auto topRow = [](int row, int) { return row == 0; };
    const std::vector<int> firstOnly{0xFF, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(encode(Vertical1, leftColumn), firstOnly);
    EXPECT_EQ(encode(Vertical2, leftColumn), firstOnly);
    EXPECT_EQ(encode(Horizontal1, leftColumn), std::vector<int>(8, 0x80));
    EXPECT_EQ(encode(Horizontal2, leftColumn), std::vector<int>(8, 0x01));
    // Each of the eight column bytes holds one pixel of the top row, at bit 0 in Vertical1 and bit
    // 7 in Vertical2. In the horizontal scans the row is one full byte, which reads the same in
    // either bit order.
    EXPECT_EQ(encode(Vertical1, topRow), std::vector<int>(8, 0x01));
    EXPECT_EQ(encode(Vertical2, topRow), std::vector<int>(8, 0x80));
    EXPECT_EQ(encode(Horizontal1, topRow), firstOnly);
    EXPECT_EQ(encode(Horizontal2, topRow), firstOnly);
}

TEST(CellFormats, TextsSizesAndOffer) {
    EXPECT_EQ(cellFormatByText("24 x 16")->bytesPerChar, 48);
    // The lookup also finds a format that is not offered, and it needs the exact text, spaces
    // included.
    EXPECT_FALSE(cellFormatByText("24 x 16")->offered);
    EXPECT_FALSE(cellFormatByText("24x24").has_value());
    for (const CellFormat& f : kCellFormats) EXPECT_EQ(f.width * f.height / 8, f.bytesPerChar);
    // The last character of the largest font ends inside the first 16128 bytes.
    EXPECT_EQ(223 * 72 + 71, kLargestFontBytes - 1);
}

}  // namespace
}  // namespace tsl
