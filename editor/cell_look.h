#pragma once

#include <string>

#include "editor/editor_state.h"

namespace tsl {

// The selected character changed: its cell shows the change mark, and the font
// and the character have changes to save or to roll back.
void markSelectedChanged(EditorState& state);

// Every cell back to its plain look: no change marks. The commands that do it
// also end a pending copy, whose source is the other look a cell takes.
void resetCellLooks(EditorState& state);

// Marks a blank-range cell as holding a drawn character; the earlier build shows
// every cell's own character and never bullets.
void setBulletMark(EditorState& state, int cell);
void clearBulletMark(EditorState& state, int cell);

// The text a table cell shows for its own character.
std::string cellCharacterText(int cell);

}  // namespace tsl
