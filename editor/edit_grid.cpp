#include "editor/edit_grid.h"

namespace tsl {

Rgb gridBoxColor(bool ink, Rgb baseColor) {
    if (!ink) return baseColor;
    return baseColor == kYellow ? kRed : kBlue;
}

void inkBox(EditGrid& grid, int box) {
    grid.pixelState[box] = true;
    grid.boxColor[box] = gridBoxColor(true, grid.pixelBaseColor[box]);
}

void paperBox(EditGrid& grid, int box) {
    grid.pixelState[box] = false;
    grid.boxColor[box] = grid.pixelBaseColor[box];
}

void paintEmptyGrid(EditGrid& grid, int width, int height) {
    const int margin = width > 8 ? 2 : 1;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const int box = boxIndex(row, column);
            const bool onMargin = row >= height - margin || column >= width - margin;
            const Rgb colour = onMargin ? kYellow : kWhite;
            grid.boxColor[box] = colour;
            grid.pixelBaseColor[box] = colour;
            grid.pixelState[box] = false;
        }
    }
}

void resetGlyphAndGrid(EditorState& state, int start, int count, int width, int height) {
    paintEmptyGrid(state.grid, width, height);
    for (int i = start; i < start + count; ++i) state.font.image[i] = 0;
}

void drawGlyph(EditGrid& grid, const FontImage& image, int start, int count, int width, int scan) {
    if (!isByteScan(scan)) return;
    for (int k = 0; k < count; ++k) {
        const std::uint8_t value = image[start + k];
        for (int bit = 0; bit < 8; ++bit) {
            const PixelPosition pixel = pixelOfBit(scan, width, k, bit);
            const int box = boxIndex(pixel.row, pixel.column);
            if ((value >> bit) & 1) {
                inkBox(grid, box);
            } else {
                paperBox(grid, box);
            }
        }
    }
}

void drawSelectedGlyph(EditorState& state) {
    drawGlyph(state.grid, state.font.image, state.selected * state.font.bytesPerChar,
              state.font.bytesPerChar, state.font.cellWidth, state.font.scanMode);
}

void showCellBoxes(EditGrid& grid, int width, int height) {
    grid.boxVisible.fill(false);
    grid.pixelState.fill(false);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column)
            grid.boxVisible[boxIndex(row, column)] = true;
    }
}

}  // namespace tsl
