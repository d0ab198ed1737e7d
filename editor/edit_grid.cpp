/*
 * Turns a character's bytes into the pixel states of the 24 x 24 grid, and works out a box's
 * colour and whether it lies in the cell. Boxes are numbered row by row with a stride of 24
 * whatever the cell size, so a smaller font occupies the top left corner.
 */
#include "editor/edit_grid.h"

#include <algorithm>

namespace tsl {

Rgb gridBoxColor(bool ink, Rgb paper) {
    if (!ink) return paper;
    return paper == kYellow ? kRed : kBlue;
}

Rgb boxPaper(int box, int width, int height) {
    // The width sets the margin for rows too: 8 x 8 has row 7 and column 7 yellow, 16 x 24 has
    // rows 22 and 23 and columns 14 and 15.
    const int margin = width > 8 ? 2 : 1;
    const int row = box / kGridSide;
    const int column = box % kGridSide;
    return row >= height - margin || column >= width - margin ? kYellow : kWhite;
}

bool boxInCell(const EditorState& state, int box) {
    if (state.stage != WindowStage::FontOpen || box < 0 || box >= kGridBoxes) return false;
    return box / kGridSide < state.font.format.height && box % kGridSide < state.font.format.width;
}

void clearGrid(EditGrid& grid) {
    grid.pixelState.fill(false);
}

void clearSelectedGlyph(EditorState& state) {
    clearGrid(state.grid);
    const std::span<std::uint8_t> glyph = selectedBytes(state);
    std::fill(glyph.begin(), glyph.end(), std::uint8_t{0});
}

void drawGlyph(EditGrid& grid, const FontImage& image, int start, int count, int width, int scan) {
    if (!isByteScan(scan)) return;
    for (int k = 0; k < count; ++k) {
        const std::uint8_t value = image[start + k];
        for (int bit = 0; bit < 8; ++bit) {
            const PixelPosition pixel = pixelOfBit(scan, width, k, bit);
            // Zero bits are written as well, so old ink under these bytes goes without a clearGrid
            // first; other boxes keep their state.
            grid.pixelState[boxIndex(pixel.row, pixel.column)] = (value >> bit) & 1;
        }
    }
}

void drawSelectedGlyph(EditorState& state) {
    drawGlyph(state.grid, state.font.image, state.selected * state.font.format.bytesPerChar,
              state.font.format.bytesPerChar, state.font.format.width, state.font.scan);
}

}  // namespace tsl
