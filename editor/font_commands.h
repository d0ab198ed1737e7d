#pragma once

#include <memory>

#include "editor/editor_state.h"
#include "editor/font_parameters_dialog.h"
#include "platform/platform.h"

namespace tsl {

// Asks for the parameters of a new font and, on OK, replaces the font in the
// editor by an empty one of that format, scan and polarity, with character 0
// selected. A cancelled dialog changes nothing.
void createNewFont(EditorState& state, Platform& platform,
                   std::unique_ptr<FontParametersDialog>& form2);

// After a confirmation empties every character; parameters and selection stay.
void clearFont(EditorState& state, Platform& platform);

// The click handler of the main window's negative box: only the polarity
// changes, the image in memory stays positive.
void toggleNegativeFont(EditorState& state);

// Sets the main window's negative box by code; as with the toolkit's check
// boxes, a change of value runs its click handler.
void setNegativeFontBox(EditorState& state, bool ticked);

// The font label shows the font's format and scan: "Шрифт 16 x 24 горизонтальный 1".
void showFontLabel(EditorState& state);

}  // namespace tsl
