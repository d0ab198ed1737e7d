#pragma once

#include "editor/editor_state.h"

namespace tsl {

inline int boxIndex(int row, int column) {
    return kGridSide * row + column;
}

// The colour a box shows for its pixel: ink is red on the yellow margin, blue elsewhere.
Rgb gridBoxColor(bool ink, Rgb baseColor);

void inkBox(EditGrid& grid, int box);
void paperBox(EditGrid& grid, int box);

// Paints the cell of width x height boxes as empty: white inside, yellow on the
// margin (the last column and row, or the last two of each for widths above 8).
void paintEmptyGrid(EditGrid& grid, int width, int height);

// paintEmptyGrid, then zeroes count bytes of the image from start.
void resetGlyphAndGrid(EditorState& state, int start, int count, int width, int height);

// Paints count bytes of the image from start, read in the layout of scan, into
// the boxes and their pixel states. A scan outside 0..3 paints nothing.
void drawGlyph(EditGrid& grid, const FontImage& image, int start, int count, int width, int scan);

// Draws the selected character: the call every command ends with.
void drawSelectedGlyph(EditorState& state);

// Hides all 576 boxes and clears their pixels, then shows those of the cell.
void showCellBoxes(EditGrid& grid, int width, int height);

}  // namespace tsl
