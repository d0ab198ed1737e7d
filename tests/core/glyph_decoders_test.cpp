#include "fontfile/glyph_decoders.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace tsl {
namespace {

using Cells = std::set<std::pair<int, int>>;  // (x, y) of the ink

// Every cell of the 24 x 24 columns, so ink outside the format shows too.
Cells inkOf(const GlyphColumns& glyph) {
    Cells cells;
    for (int x = 0; x < 24; ++x) {
        for (int y = 0; y < 32; ++y) {
            if ((glyph.column[x] >> y) & 1) cells.insert({x, y});
        }
    }
    return cells;
}

const CellFormat& format(const char* text) {
    static std::array<CellFormat, kCellFormats.size()> formats = kCellFormats;
    for (const CellFormat& f : formats) {
        if (f.text == text) return f;
    }
    throw std::logic_error("no such format");
}

struct Decoders : ::testing::Test {
    std::array<std::uint8_t, 72> bytes{};

    Cells decode(const char* cell, ScanMode scan, bool positive) {
        return inkOf(decodeTestGlyph(bytes.data(), format(cell), scan, positive));
    }
};

TEST_F(Decoders, VerticalScansAndTheMoveDown) {
    bytes[0] = 0x0B;
    EXPECT_EQ(decode("8 x 8", Vertical1, true), (Cells{{0, 4}, {0, 5}, {0, 7}}));
    EXPECT_EQ(decode("8 x 8", Vertical2, true), (Cells{{0, 7}, {0, 6}, {0, 4}}));
}

TEST_F(Decoders, HorizontalScansAndTheMoveLeft) {
    bytes[30] = 0x01;
    bytes[31] = 0x80;
    EXPECT_EQ(decode("16 x 16", Horizontal1, true), (Cells{{0, 15}, {1, 15}}));
    EXPECT_EQ(decode("16 x 16", Horizontal2, true), (Cells{{0, 15}, {15, 15}}));
}

TEST_F(Decoders, InversionComesBeforeTheMove) {
    bytes.fill(0xFF);
    bytes[0] = 0xFE;
    EXPECT_EQ(decode("8 x 8", Vertical1, false), (Cells{{0, 7}}));
}

// A full 8 x 8 character of a 24 x 24 buffer inverts to nothing outside its cell.
TEST_F(Decoders, EmptyAndFullCharactersStayWhereTheyAre) {
    EXPECT_TRUE(decode("8 x 8", Vertical1, true).empty());
    EXPECT_EQ(decode("8 x 8", Horizontal2, false).size(), 64u);
    const Cells full = decode("6 x 8", Vertical2, false);
    EXPECT_EQ(full.size(), 48u);
    EXPECT_EQ(*full.rbegin(), std::make_pair(5, 7));
}

TEST_F(Decoders, SecondBandAndLastColumn) {
    bytes[23] = 0x80;  // 12 x 16 Vertical1: row 15, column 11
    EXPECT_EQ(decode("12 x 16", Vertical1, true), (Cells{{0, 15}}));
    bytes[23] = 0x01;  // Vertical2: bit 0 is the band's bottom row
    EXPECT_EQ(decode("12 x 16", Vertical2, true), (Cells{{0, 15}}));
    bytes[23] = 0;
    bytes[12] = 0x01;  // 12 x 16 Vertical1: row 8, column 0, moved down to row 15
    EXPECT_EQ(decode("12 x 16", Vertical1, true), (Cells{{0, 15}}));
}

TEST(ModelGlyphs, ReadInVertical1Unmoved) {
    std::array<std::uint8_t, 24> bytes{};
    bytes[0] = 0x01;  // 8 x 8: top of column 0
    bytes[7] = 0x80;  // bottom of column 7
    EXPECT_EQ(inkOf(decodeModelGlyph(bytes.data(), format("8 x 8"))), (Cells{{0, 0}, {7, 7}}));
    bytes.fill(0);
    bytes[12 + 11] = 0x80;  // 12 x 16, second band: row 15, column 11
    EXPECT_EQ(inkOf(decodeModelGlyph(bytes.data(), format("12 x 16"))), (Cells{{11, 15}}));
}

}  // namespace
}  // namespace tsl
