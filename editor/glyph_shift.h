#pragma once

#include <cstdint>
#include <span>

#include "editor/editor_state.h"

namespace tsl {

enum class ShiftDirection { Up, Down, Left, Right };

// Whether the line of the cell's edge towards which the glyph would move holds ink.
bool edgeHasInk(std::span<const std::uint8_t> glyph, const GlyphLayout& layout,
                ShiftDirection direction);

// Moves every pixel of the glyph one place, working on its bytes in the layout
// of its scan; the line at the opposite edge becomes paper. Across the bytes whole
// bytes move; along the bits each byte is halved or doubled and takes the bit
// that crosses over from its neighbour. Example, a 16 x 16 cell in Vertical1
// with the one pixel at row 8, column 3 (byte 19 = 01h, the top of the lower
// band): up halves byte 3 and takes bit 0 of byte 19 into its bit 7, giving
// byte 3 = 80h (row 7) and byte 19 = 00h.
void moveGlyph(std::span<std::uint8_t> glyph, const GlyphLayout& layout, ShiftDirection direction);

// The arrow commands: move the selected character one pixel, or do nothing at
// all when ink would leave the cell.
void shiftGlyph(EditorState& state, ShiftDirection direction);
inline void shiftGlyphUp(EditorState& state) {
    shiftGlyph(state, ShiftDirection::Up);
}
inline void shiftGlyphDown(EditorState& state) {
    shiftGlyph(state, ShiftDirection::Down);
}
inline void shiftGlyphLeft(EditorState& state) {
    shiftGlyph(state, ShiftDirection::Left);
}
inline void shiftGlyphRight(EditorState& state) {
    shiftGlyph(state, ShiftDirection::Right);
}

}  // namespace tsl
