#pragma once

#include "editor/editor_state.h"

namespace tsl {

// A click on the main window's negative box: the font becomes
// negative or positive. Nothing else changes: the image in memory stays
// positive, and the save writes it complemented while the font is negative.
void setNegativeFont(EditorState& state, bool negative);

}  // namespace tsl
