#pragma once

#include "editor/editor_state.h"

namespace tsl {

inline int boxIndex(int row, int column) {
    return kGridSide * row + column;
}

// The colour a box shows for its pixel: ink is red on the yellow margin, blue elsewhere.
Rgb gridBoxColor(bool ink, Rgb paper);

// The paper of a box of a width x height cell: yellow on the margin (the last
// column and row, or the last two of each for widths above 8), white inside.
Rgb boxPaper(int box, int width, int height);

// The box lies in the open font's cell: it is shown and takes clicks and strokes.
bool boxInCell(const EditorState& state, int box);

// Every box paper.
void clearGrid(EditGrid& grid);

// The selected character's bytes zeroed and the grid cleared.
void clearSelectedGlyph(EditorState& state);

// Paints a character's bytes, read as the layout says, into the boxes' pixel
// states. A layout without a byte scan paints nothing.
void drawGlyph(EditGrid& grid, std::span<const std::uint8_t> glyph, const GlyphLayout& layout);

// Draws the selected character: the call every command ends with.
void drawSelectedGlyph(EditorState& state);

}  // namespace tsl
