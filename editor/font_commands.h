#pragma once

#include "editor/editor_state.h"
#include "editor/negative_font.h"
#include "platform/platform.h"

namespace tsl {

// Asks for the parameters of a new font and, on OK, replaces the font in the
// editor by an empty one of that format, scan and polarity, with character 0
// selected. A cancelled dialog changes nothing.
void createNewFont(EditorState& state, Platform& platform);

// After a confirmation empties every character; parameters and selection stay.
void clearFont(EditorState& state, Platform& platform);

// The font counts as saved: no change marks, and the range back to its defaults.
void markFontSaved(EditorState& state);

// An imported font is in the image: the window offers every command, drawn
// blank-range characters get the bullet, and character 0 is selected with
// nothing to save or roll back.
void showImportedFont(EditorState& state);

}  // namespace tsl
