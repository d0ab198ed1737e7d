/*
 * Opens small fonts in memory and checks what the edit grid shows for them: cell size, margin, ink
 * colours and cleared characters. Each test builds an EditorState through openFont, which draws
 * character 0 into state.grid, and then reads the boxes back from presentGrid. The grid keeps its
 * own pixel state beside the font image, so a change to the image's bytes reaches it only through
 * another draw. Expected boxes are plain indices, row x 24 + column.
 */
#include "editor/edit_grid.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "editor/main_window_presenter.h"

namespace tsl {
namespace {

// Hidden boxes are left out even if they hold the colour, so the counts cover the character's cell
// and not the whole 24 x 24 grid.
int countColour(const GridPicture& picture, Rgb colour) {
    return static_cast<int>(std::count_if(picture.begin(), picture.end(), [&](const GridBox& box) {
        return box.visible && box.colour == colour;
    }));
}

// An open font of the format with character 0 selected and holding `glyph`.
EditorState openFont(int width, int height, ScanMode scan, std::vector<std::uint8_t> glyph = {}) {
    // The glyph's bytes go to the start of the image, which is where character 0 lies. They must
    // be there before drawSelectedGlyph runs, since later writes to the image do not repaint the
    // grid.
    EditorState state;
    state.font.format.width = width;
    state.font.format.height = height;
    state.font.format.bytesPerChar = width * height / 8;
    state.font.scan = scan;
    std::copy(glyph.begin(), glyph.end(), state.font.image.begin());
    state.stage = WindowStage::FontOpen;
    drawSelectedGlyph(state);
    return state;
}

TEST(PresentGrid, ShowsTheCellWithItsMarginPerFormat) {
    struct Case {
        int width, height;
        std::vector<int> yellowBoxes, whiteBoxes;
        int yellowCount;
    };
    // The margin is the right columns and bottom rows, one box wide in the two small formats and
    // two in the others. For 8 x 8 that is 8 + 8 - 1 = 15 yellow boxes, the shared corner counted
    // once; for 12 x 16 it is 24 + 32 - 4 = 52, as the shared corner has four.
    const Case cases[] = {
        {8, 8, {7, 168}, {0}, 15},
        {6, 8, {5, 24 * 7}, {4}, 13},
        {12, 16, {10, 11, 24 * 14, 24 * 15}, {9, 24 * 13}, 2 * 12 + 2 * 16 - 4},
        {24, 24, {22, 23, 24 * 22 + 5}, {21, 24 * 21}, 92},
    };
    for (const Case& c : cases) {
        const GridPicture picture = presentGrid(openFont(c.width, c.height, Vertical1));
        for (int box : c.yellowBoxes) EXPECT_EQ(picture[box].colour, kYellow) << box;
        for (int box : c.whiteBoxes) EXPECT_EQ(picture[box].colour, kWhite) << box;
        EXPECT_EQ(countColour(picture, kYellow), c.yellowCount) << c.width << "x" << c.height;
        EXPECT_EQ(countColour(picture, kYellow) + countColour(picture, kWhite), c.width * c.height);
        const auto visible = std::count_if(picture.begin(), picture.end(),
                                           [](const GridBox& box) { return box.visible; });
        EXPECT_EQ(visible, c.width * c.height);
        // At the full 24 there is no box past the edge: column 24 of row 0 would be index 24, the
        // first box of row 1, and row 24 would lie beyond the last box.
        if (c.width < kGridSide) {
            EXPECT_FALSE(picture[boxIndex(0, c.width)].visible);
        }
        if (c.height < kGridSide) {
            EXPECT_FALSE(picture[boxIndex(c.height, 0)].visible);
        }
    }
}

TEST(PresentGrid, ShowsNoBoxBeforeAFontIsOpen) {
    // The font is opened with ink first, so the grid has something to show and only the stage can
    // hide it.
    EditorState state = openFont(8, 8, Vertical1, {0xFF});
    for (WindowStage stage : {WindowStage::NoFont, WindowStage::ParametersChosen}) {
        state.stage = stage;
        for (const GridBox& box : presentGrid(state)) EXPECT_FALSE(box.visible);
    }
}

struct DrawCase {
    int width, height;
    ScanMode scan;
    int byte, value, box;
    Rgb colour;
};

TEST(DrawGlyph, SingleBitLandsInItsBox) {
    // Ink is blue inside the cell and red in the margin. Bit 0 of the first byte is the top box
    // under Vertical1 but row 7, box 7 x 24 = 168, under Vertical2. In the last case a row takes
    // three bytes, so byte 5 ends row 1, and 0x80 is its rightmost pixel: 24 + 23 = 47.
    const DrawCase cases[] = {
        {8, 8, Vertical1, 0, 0x01, 0, kBlue},
        {8, 8, Vertical2, 0, 0x01, 168, kRed},
        {16, 16, Horizontal1, 1, 0x01, 15, kRed},
        {24, 24, Horizontal2, 5, 0x80, 47, kRed},
    };
    for (const DrawCase& c : cases) {
        std::vector<std::uint8_t> glyph(static_cast<std::size_t>(c.byte) + 1);
        glyph[c.byte] = static_cast<std::uint8_t>(c.value);
        const EditorState state = openFont(c.width, c.height, c.scan, glyph);
        const GridPicture picture = presentGrid(state);
        EXPECT_EQ(picture[c.box].colour, c.colour) << "box " << c.box;
        EXPECT_EQ(countColour(picture, kBlue) + countColour(picture, kRed), 1);
        EXPECT_TRUE(state.grid.pixelState[c.box]);
    }
}

TEST(DrawGlyph, EmptyCharacterShowsEmptyCellAndBadScanPaintsNothing) {
    EditorState state = openFont(16, 24, Horizontal1, {0xFF});
    EditGrid& grid = state.grid;
    FontImage& image = state.font.image;
    // The byte is emptied without a draw, so the grid still holds the eight pixels of 0xFF. A draw
    // with NoFont must leave them; the same draw with Horizontal1 must remove them. A 16 x 24
    // character takes 48 bytes.
    image[0] = 0;
    const GridPicture inked = presentGrid(state);
    drawGlyph(grid, std::span(image).first(48), {state.font.format, NoFont});
    EXPECT_EQ(presentGrid(state), inked);
    drawGlyph(grid, std::span(image).first(48), {state.font.format, Horizontal1});
    EXPECT_EQ(presentGrid(state), presentGrid(openFont(16, 24, Horizontal1)));
    EXPECT_EQ(std::count(grid.pixelState.begin(), grid.pixelState.end(), true), 0);
}

TEST(ClearSelectedGlyph, ZeroesExactlyItsBytes) {
    EditorState state = openFont(24, 24, Vertical1);
    // At 72 bytes a character, character 1 owns bytes 72 to 143. Filling the whole image lets
    // bytes 71 and 144 show that the neighbours are not touched.
    state.font.image.fill(0xAA);
    state.selected = 1;
    drawSelectedGlyph(state);
    clearSelectedGlyph(state);
    EXPECT_EQ(presentGrid(state), presentGrid(openFont(24, 24, Vertical1)));
    EXPECT_EQ(state.font.image[71], 0xAA);
    EXPECT_EQ(state.font.image[72], 0);
    EXPECT_EQ(state.font.image[143], 0);
    EXPECT_EQ(state.font.image[144], 0xAA);
}

}  // namespace
}  // namespace tsl
