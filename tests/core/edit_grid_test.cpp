#include "editor/edit_grid.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tsl {
namespace {

int countColour(const EditGrid& grid, Rgb colour) {
    return static_cast<int>(std::count(grid.boxColor.begin(), grid.boxColor.end(), colour));
}

TEST(PaintEmptyGrid, MarginsPerFormat) {
    struct Case {
        int width, height;
        std::vector<int> yellowBoxes, whiteBoxes;
        int yellowCount;
    };
    const Case cases[] = {
        {8, 8, {7, 168}, {0}, 15},
        {6, 8, {5, 24 * 7}, {4}, 13},
        {12, 16, {10, 11, 24 * 14, 24 * 15}, {9, 24 * 13}, 2 * 12 + 2 * 16 - 4},
        {24, 24, {22, 23, 24 * 22 + 5}, {21, 24 * 21}, 92},
    };
    for (const Case& c : cases) {
        EditGrid grid;
        paintEmptyGrid(grid, c.width, c.height);
        for (int box : c.yellowBoxes) EXPECT_EQ(grid.boxColor[box], kYellow) << box;
        for (int box : c.whiteBoxes) EXPECT_EQ(grid.boxColor[box], kWhite) << box;
        EXPECT_EQ(countColour(grid, kYellow), c.yellowCount) << c.width << "x" << c.height;
        EXPECT_EQ(countColour(grid, kYellow) + countColour(grid, kWhite), c.width * c.height);
        EXPECT_EQ(grid.pixelBaseColor, grid.boxColor);
    }
}

struct DrawCase {
    int width, height, scan, byte, value, box;
    Rgb colour;
};

TEST(DrawGlyph, SingleBitLandsInItsBox) {
    const DrawCase cases[] = {
        {8, 8, Vertical1, 0, 0x01, 0, kBlue},
        {8, 8, Vertical2, 0, 0x01, 168, kRed},
        {16, 16, Horizontal1, 1, 0x01, 15, kRed},
        {24, 24, Horizontal2, 5, 0x80, 47, kRed},
    };
    for (const DrawCase& c : cases) {
        EditGrid grid;
        FontImage image{};
        paintEmptyGrid(grid, c.width, c.height);
        image[c.byte] = static_cast<std::uint8_t>(c.value);
        drawGlyph(grid, image, 0, c.width * c.height / 8, c.width, c.scan);
        EXPECT_EQ(grid.boxColor[c.box], c.colour) << "box " << c.box;
        EXPECT_EQ(std::count(grid.pixelState.begin(), grid.pixelState.end(), true), 1);
        EXPECT_TRUE(grid.pixelState[c.box]);
    }
}

TEST(DrawGlyph, EmptyCharacterShowsEmptyCellAndBadScanPaintsNothing) {
    EditGrid grid;
    FontImage image{};
    paintEmptyGrid(grid, 16, 24);
    image[0] = 0xFF;
    drawGlyph(grid, image, 0, 48, 16, Horizontal1);
    image[0] = 0;
    const EditGrid before = grid;
    drawGlyph(grid, image, 0, 48, 16, NoFont);
    EXPECT_EQ(grid.boxColor, before.boxColor);
    EXPECT_EQ(grid.pixelState, before.pixelState);
    drawGlyph(grid, image, 0, 48, 16, Horizontal1);
    EXPECT_EQ(grid.boxColor, grid.pixelBaseColor);
    EXPECT_EQ(std::count(grid.pixelState.begin(), grid.pixelState.end(), true), 0);
}

TEST(ResetGlyphAndGrid, ZeroesExactlyItsBytes) {
    EditorState state;
    state.font.image.fill(0xAA);
    resetGlyphAndGrid(state, 72, 72, 24, 24);
    EXPECT_EQ(state.font.image[71], 0xAA);
    EXPECT_EQ(state.font.image[72], 0);
    EXPECT_EQ(state.font.image[143], 0);
    EXPECT_EQ(state.font.image[144], 0xAA);
}

}  // namespace
}  // namespace tsl
