/*
 * Sets up the editor's start state, empties the font image together with the grid and bullets that
 * go with it, and decides whether a close is refused.
 */
#include "editor/main_window.h"

#include "editor/cell_look.h"
#include "editor/confirmation.h"
#include "editor/edit_grid.h"

namespace tsl {

void clearFontImage(EditorState& state) {
    for (int i = 0; i < kClearedImageBytes; ++i) state.font.image[i] = 0;
    clearGrid(state.grid);
    for (int cell = kBlankRangeFirst; cell <= kBlankRangeLast; ++cell) clearBulletMark(state, cell);
    state.imageCleared = true;
}

void initMainWindow(EditorState& state, Platform&) {
    state.font.scan = NoFont;
    state.stage = WindowStage::NoFont;
    state.unsavedChanges = false;
    state.marks.fill({});
    state.copySource.reset();
    state.font.positive = true;
    state.output.partialRange = false;
    clearFontImage(state);
}

bool confirmMainWindowClose(EditorState& state, Platform& platform, CloseReason reason) {
    // A close by program code is not questioned, nor is one with nothing unsaved; otherwise
    // anything but a confirmation cancels it.
    if (reason == CloseReason::ProgramCode || !state.unsavedChanges) return false;
    return !confirmed(platform, "Несохраненные данные будут потеряны. Продолжить?");
}

}  // namespace tsl
