/*
 * Maps the selected character's bytes to the editing grid and decides box colours and which boxes
 * belong to the cell. The grid keeps a fixed row stride of kGridSide whatever the font's format
 * is.
 */
#include "editor/edit_grid.h"

#include <algorithm>

namespace tsl {

Rgb gridBoxColor(bool ink, Rgb paper) {
    if (!ink) return paper;
    return paper == kYellow ? kRed : kBlue;
}

Rgb boxPaper(int box, int width, int height) {
    // For an 8 x 8 cell, row 7 and column 7 are yellow; for 16 x 24, rows 22 and 23 and columns 14
    // and 15.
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

void drawGlyph(EditGrid& grid, std::span<const std::uint8_t> glyph, const GlyphLayout& layout) {
    if (!isByteScan(layout.scan)) return;
    for (std::size_t k = 0; k < glyph.size(); ++k) {
        const std::uint8_t value = glyph[k];
        for (int bit = 0; bit < 8; ++bit) {
            const PixelPosition pixel =
                pixelOfBit(layout.scan, layout.format.width, static_cast<int>(k), bit);
            // Writes paper as well as ink, so redrawing needs no clearing within the cell; boxes
            // outside it keep their state.
            grid.pixelState[boxIndex(pixel.row, pixel.column)] = (value >> bit) & 1;
        }
    }
}

void drawSelectedGlyph(EditorState& state) {
    drawGlyph(state.grid, selectedBytes(state), glyphLayout(state.font));
}

}  // namespace tsl
