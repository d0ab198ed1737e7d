/*
 * Keeps the table's change and bullet marks. An edit also raises the font's unsaved flag and the
 * selection's rollback flag, whereas resetting the looks lowers only the cells' change marks, so
 * callers handle the other two themselves.
 */
#include "editor/cell_look.h"

#include "editor/cp1251.h"

namespace tsl {

void markSelectedChanged(EditorState& state) {
    state.marks[state.selected].changed = true;
    state.unsavedChanges = true;
    state.selectedChanged = true;
}

void resetCellLooks(EditorState& state) {
    for (CharacterMarks& marks : state.marks) marks.changed = false;
}

void setBulletMark(EditorState& state, int cell) {
    if (state.build == Build::Tsl250 || !inBlankRange(cell)) return;
    state.marks[cell].bullet = true;
}

void clearBulletMark(EditorState& state, int cell) {
    state.marks[cell].bullet = false;
}

std::string cellCharacterText(int cell) {
    return cp1251ToUtf8(static_cast<unsigned char>(cell + kFirstCode));
}

}  // namespace tsl
