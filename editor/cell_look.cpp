#include "editor/cell_look.h"

#include "editor/cp1251.h"

namespace tsl {

void setNormalLook(const EditorState& state, Control& cell) {
    cell.background = kWhite;
    cell.fontSize = state.tableFontSize;
    cell.bold = false;
}

void setChangedMark(const EditorState& state, Control& cell) {
    cell.fontSize = state.tableFontSize + 2;
    cell.bold = true;
}

void clearChangedMark(const EditorState& state, Control& cell) {
    cell.fontSize = state.tableFontSize;
    cell.bold = false;
}

void setNormalLookAll(EditorState& state) {
    for (Control& cell : state.window.characterTable) setNormalLook(state, cell);
}

void setTableLocked(EditorState& state, bool locked) {
    for (Control& cell : state.window.characterTable) cell.locked = locked;
}

void setBulletMark(EditorState& state, int cell) {
    if (state.build == Build::Tsl250 || !inBlankRange(cell)) return;
    state.window.characterTable[cell].text = kBulletMark;
}

void clearBlankCellText(EditorState& state, int cell) {
    if (state.build == Build::Tsl250 || !inBlankRange(cell)) return;
    state.window.characterTable[cell].text.clear();
}

std::string cellCharacterText(int cell) {
    return cp1251ToUtf8(static_cast<unsigned char>(cell + kFirstCode));
}

}  // namespace tsl
