#pragma once

#include "editor/editor_state.h"

namespace tsl {

// White background, the table's font size, not bold.
void setNormalLook(const EditorState& state, Control& cell);
// Font size two points larger and bold: the character changed since the font
// was last created, cleared, saved or imported.
void setChangedMark(const EditorState& state, Control& cell);
void clearChangedMark(const EditorState& state, Control& cell);

// Every cell white, normal size, not bold.
void setNormalLookAll(EditorState& state);
void setTableLocked(EditorState& state, bool locked);

// Marks a blank-range cell as holding a drawn character; the earlier build shows
// every cell's own character and never bullets.
void setBulletMark(EditorState& state, int cell);
void clearBlankCellText(EditorState& state, int cell);

// The text a table cell shows for its own character.
std::string cellCharacterText(int cell);

}  // namespace tsl
