#include "editor/character_table.h"

#include "editor/cell_look.h"
#include "editor/edit_grid.h"

namespace tsl {

namespace {

void copySourceIntoSelected(EditorState& state) {
    const int bytes = state.font.bytesPerChar;
    state.charOffset = state.selected * bytes;
    takeRollbackCopy(state);
    const int sourceOffset = *state.copySource * bytes;
    for (int n = 0; n < bytes; ++n) {
        state.fontImage[state.charOffset + n] = state.fontImage[sourceOffset + n];
    }
    setChangedMark(state, state.window.characterTable[state.selected]);
    state.unsavedChanges = true;
    state.selectedChanged = true;
    state.imageCleared = false;
    drawSelectedGlyph(state);
    state.window.characterTable[*state.copySource].background = kWhite;
    state.window.characterTable[state.selected].background = kRed;
    state.copySource.reset();
}

void selectPlainly(EditorState& state) {
    state.window.characterTable[state.previousSelected].background = kWhite;
    state.window.characterTable[state.selected].background = kRed;
    state.charOffset = state.selected * state.font.bytesPerChar;
    takeRollbackCopy(state);
    drawSelectedGlyph(state);
    state.selectedChanged = false;
}

}  // namespace

void takeRollbackCopy(EditorState& state) {
    for (int n = 0; n < state.font.bytesPerChar; ++n) {
        state.rollbackGlyph[n] = state.fontImage[state.charOffset + n];
    }
    state.rollbackScan = state.font.scanMode;
}

void selectCharacter(EditorState& state, int cell) {
    // Our cells never show a text caret, so there is none to hide.
    if (state.window.characterTable[cell].locked) return;
    state.previousSelected = state.selected;
    state.selected = cell;
    if (state.copySource) {
        if (state.selected != *state.copySource) {
            copySourceIntoSelected(state);
            return;
        }
        // A click on the source itself cancels the copy and selects it again.
        state.window.characterTable[state.selected].background = kRed;
        state.copySource.reset();
        state.previousSelected = state.selected;
    }
    selectPlainly(state);
}

void markCopySource(EditorState& state, int cell) {
    if (state.window.characterTable[cell].locked) return;
    state.previousSelected = state.selected;
    state.selected = cell;
    state.copySource = cell;
    state.window.characterTable[state.previousSelected].background = kWhite;
    state.window.characterTable[state.selected].background = kBlue;
}

}  // namespace tsl
