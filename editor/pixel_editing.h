#pragma once

#include "editor/editor_state.h"

namespace tsl {

// A click on box i toggles its pixel, in the grid and in the font image, and
// marks the character changed; a blank-range character gets the bullet.
void togglePixel(EditorState& state, int box);

// A mouse move over box i with the key state (Shift 1, Ctrl 2, Alt 4): exactly
// Shift inks the pixel, exactly Ctrl erases it, anything else changes nothing.
void strokePixel(EditorState& state, int box, int keyState);

}  // namespace tsl
