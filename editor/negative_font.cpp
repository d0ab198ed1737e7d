/*
 * Keeps the font's polarity opposite to the main window's negative box; setting the box to its
 * present value runs nothing.
 */
#include "editor/negative_font.h"

namespace tsl {

void toggleNegativeFont(EditorState& state) {
    state.font.positive = !state.output.negative;
}

void setNegativeFontBox(EditorState& state, bool ticked) {
    if (state.output.negative == ticked) return;
    state.output.negative = ticked;
    toggleNegativeFont(state);
}

}  // namespace tsl
