#include "fontfile/glyph_decoders.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "fontfile/source_parser.h"

namespace tsl {
namespace {

using Cells = std::set<std::pair<int, int>>;  // (x, y) of the ink

Cells inkOf(const GlyphGrid& grid, int width, int height) {
    Cells cells;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (grid[x][y] == 1) cells.insert({x, y});
        }
    }
    return cells;
}

struct Decoders : ::testing::Test {
    FontImage importBytes{};
    FontImage fontImage{};
    GlyphGrid grid{};
    GlyphSources sources{importBytes, fontImage};

    Cells decode(int bytesPerChar, int width, int height, int scan, bool positive) {
        decodeTestGlyph(grid, 0, bytesPerChar, width, height, scan, positive, kAutoMode, sources);
        return inkOf(grid, width, height);
    }
};

TEST_F(Decoders, BitTextsInBothOrders) {
    struct Case {
        std::uint8_t byte;
        const char* msbFirst;
        const char* lsbFirst;
    };
    for (const Case& c : {Case{0xC4, "11000100", "00100011"}, Case{0x01, "00000001", "10000000"},
                          Case{0x00, "00000000", "00000000"}, Case{0xFF, "11111111", "11111111"}}) {
        importBytes[7] = c.byte;
        EXPECT_EQ(byteToBitsMsbFirst(2, 5, kAutoMode, sources), c.msbFirst);
        EXPECT_EQ(byteToBitsLsbFirst(2, 5, kAutoMode, sources), c.lsbFirst);
    }
}

TEST_F(Decoders, OnlyTheExactModeWordReadsTheImportBuffer) {
    importBytes[0] = 0x01;
    fontImage[0] = 0x80;
    EXPECT_EQ(byteToBitsMsbFirst(0, 0, "Авто...", sources), "00000001");
    EXPECT_EQ(byteToBitsMsbFirst(0, 0, "авто...", sources), "10000000");
    EXPECT_EQ(byteToBitsMsbFirst(0, 0, "8 x 8", sources), "10000000");
    decodeTestGlyph(grid, 0, 8, 8, 8, Vertical1, true, "Авто", sources);
    EXPECT_EQ(inkOf(grid, 8, 8), (Cells{{0, 7}}));  // fontImage's 80h, bit 7 = row 7
}

TEST_F(Decoders, VerticalScansAndTheMoveDown) {
    importBytes[0] = 0x0B;
    EXPECT_EQ(decode(8, 8, 8, Vertical1, true), (Cells{{0, 4}, {0, 5}, {0, 7}}));
    EXPECT_EQ(decode(8, 8, 8, Vertical2, true), (Cells{{0, 7}, {0, 6}, {0, 4}}));
}

TEST_F(Decoders, HorizontalScansAndTheMoveLeft) {
    importBytes[30] = 0x01;
    importBytes[31] = 0x80;
    EXPECT_EQ(decode(32, 16, 16, Horizontal1, true), (Cells{{0, 15}, {1, 15}}));
    EXPECT_EQ(decode(32, 16, 16, Horizontal2, true), (Cells{{0, 15}, {15, 15}}));
}

TEST_F(Decoders, InversionComesBeforeTheMove) {
    importBytes.fill(0xFF);
    importBytes[0] = 0xFE;
    EXPECT_EQ(decode(8, 8, 8, Vertical1, false), (Cells{{0, 7}}));
}

TEST_F(Decoders, EmptyAndFullCharactersStayWhereTheyAre) {
    EXPECT_TRUE(decode(8, 8, 8, Vertical1, true).empty());
    EXPECT_EQ(decode(8, 8, 8, Horizontal2, false).size(), 64u);
}

TEST_F(Decoders, CharactersAreTakenFromTheirOwnOffset) {
    importBytes[3 * 24 + 23] = 0x80;  // 12 x 16 Vertical1: row 15, column 11
    decodeTestGlyph(grid, 3, 24, 12, 16, Vertical1, true, kAutoMode, sources);
    EXPECT_EQ(inkOf(grid, 12, 16), (Cells{{0, 15}}));
}

TEST_F(Decoders, ASmallerWindowLeavesTheRestOfTheGridAlone) {
    importBytes.fill(0xFF);
    decodeTestGlyph(grid, 0, 72, 24, 24, Vertical1, true, kAutoMode, sources);
    importBytes.fill(0x00);
    decodeTestGlyph(grid, 0, 8, 8, 8, Vertical1, true, kAutoMode, sources);
    EXPECT_TRUE(inkOf(grid, 8, 8).empty());
    EXPECT_EQ(inkOf(grid, 24, 24).size(), 576u - 64u);
}

TEST(ModelGlyphs, ReadInVertical1UnmovedWhateverTheHypothesis) {
    ModelBuffer buffer{};
    buffer[136] = 0x01;  // 8 x 8, glyph 17: top of column 0
    buffer[143] = 0x80;  // bottom of column 7
    GlyphGrid grid{};
    decodeModelGlyph(grid, 17, 8, 8, buffer);
    EXPECT_EQ(inkOf(grid, 8, 8), (Cells{{0, 0}, {7, 7}}));
    buffer[24 * 2 + 12 + 11] = 0x80;  // 12 x 16, glyph 2, second band: row 15, column 11
    decodeModelGlyph(grid, 2, 24, 12, buffer);
    EXPECT_EQ(inkOf(grid, 12, 16), (Cells{{11, 15}}));
}

}  // namespace
}  // namespace tsl
