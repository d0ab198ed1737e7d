#pragma once

#include "editor/editor_state.h"

namespace tsl {

// The click handler of the main window's negative box: only the polarity
// changes, the image in memory stays positive.
void toggleNegativeFont(EditorState& state);

// Sets the main window's negative box by code; as with the toolkit's check
// boxes, a change of value runs its click handler.
void setNegativeFontBox(EditorState& state, bool ticked);

}  // namespace tsl
