#include "editor/character_table.h"

#include "editor/cell_look.h"
#include "editor/edit_grid.h"

namespace tsl {

namespace {

void copySourceIntoSelected(EditorState& state) {
    const int bytes = state.font.bytesPerChar;
    state.charOffset = state.simb * bytes;
    takeRollbackCopy(state);
    state.sourceOffset = state.simb1 * bytes;
    for (int n = 0; n < bytes; ++n) {
        state.fontImage[state.charOffset + n] = state.fontImage[state.sourceOffset + n];
    }
    setChangedMark(state, state.form1.text1[state.simb]);
    state.nosave = 1;
    state.nosavesimb = 1;
    state.imageCleared = false;
    drawSelectedGlyph(state);
    state.form1.text1[state.simb1].background = kWhite;
    state.form1.text1[state.simb].background = kRed;
    state.movie = 0;
}

void selectPlainly(EditorState& state) {
    state.form1.text1[state.oldsimb].background = kWhite;
    state.form1.text1[state.simb].background = kRed;
    state.charOffset = state.simb * state.font.bytesPerChar;
    takeRollbackCopy(state);
    drawSelectedGlyph(state);
    state.nosavesimb = 0;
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
    if (state.form1.text1[cell].locked) return;
    state.oldsimb = state.simb;
    state.simb = cell;
    if (state.movie == 1) {
        if (state.simb != state.simb1) {
            copySourceIntoSelected(state);
            return;
        }
        // A click on the source itself cancels the copy and selects it again.
        state.form1.text1[state.simb].background = kRed;
        state.movie = 0;
        state.oldsimb = state.simb;
    }
    selectPlainly(state);
}

void markCopySource(EditorState& state, int cell) {
    if (state.form1.text1[cell].locked) return;
    state.oldsimb = state.simb;
    state.simb = cell;
    state.simb1 = cell;
    state.form1.text1[state.oldsimb].background = kWhite;
    state.form1.text1[state.simb].background = kBlue;
    state.movie = 1;
}

void showTableArrow(EditorState& state, int cell) {
    state.form1.text1[cell].pointer = Pointer::Arrow;
}

}  // namespace tsl
