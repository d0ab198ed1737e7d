#pragma once

#include "editor/editor_state.h"

namespace tsl {

// A click on box i toggles its pixel, in the grid and in the font image, and
// marks the character changed; a blank-range character gets the bullet.
void togglePixel(EditorState& state, int box);

// What a mouse move over the grid does to the boxes it passes: with exactly
// Shift held it inks them, with exactly Ctrl it erases them, with any other keys
// it changes nothing.
enum class Stroke { None, Ink, Erase };

// A mouse move over box i: the stroke inks or erases its pixel.
void strokePixel(EditorState& state, int box, Stroke stroke);

}  // namespace tsl
