#pragma once

#include "editor/editor_state.h"
#include "platform/platform.h"

namespace tsl {

// "Стереть": after a confirmation empties the selected character in the image
// and the grid, and marks it changed.
void eraseGlyph(EditorState& state, Platform& platform);

// "Откат": after a confirmation puts back the selected character as it was when
// it was selected. Does nothing while the character is unchanged since then.
void rollBackGlyph(EditorState& state, Platform& platform);

}  // namespace tsl
