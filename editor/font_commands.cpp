/*
 * Carries out the commands that affect the whole font: create, clear, mark as saved and show an
 * import. Each one ends a pending copy and adjusts the session flags to match the image.
 */
#include "editor/font_commands.h"

#include <algorithm>

#include "editor/cell_look.h"
#include "editor/character_table.h"
#include "editor/confirmation.h"
#include "editor/edit_grid.h"
#include "editor/font_parameters_dialog.h"
#include "editor/main_window.h"

namespace tsl {

void createNewFont(EditorState& state, Platform& platform) {
    // On OK the dialog has already stored the new format, scan and selection in the state, so the
    // steps below work with the new character size.
    if (!showFontParameters(state, platform)) return;

    resetCellLooks(state);
    endPendingCopy(state);
    clearFontImage(state);
    clearSelectedGlyph(state);
    state.stage = WindowStage::FontOpen;
    state.output.partialRange = false;
    // Taken after the clearing, so the copy holds an empty glyph in the new scan.
    takeRollbackCopy(state);
    state.selectedChanged = false;
    state.imageCleared = false;
}

void clearFont(EditorState& state, Platform& platform) {
    if (!confirmed(platform, "Данные знакогенератора будут утеряны. Продолжить?")) return;
    resetCellLooks(state);
    endPendingCopy(state);
    clearFontImage(state);
    clearSelectedGlyph(state);
}

// The rollback copy and selectedChanged stay as they are, so the selected character can still be
// rolled back after a save.
void markFontSaved(EditorState& state) {
    state.unsavedChanges = false;
    resetCellLooks(state);
    endPendingCopy(state);
    state.output.partialRange = false;
    state.output.firstCode = "32";
    state.output.lastCode = "255";
}

namespace {

void markDrawnBlankCells(EditorState& state) {
    for (int cell = kBlankRangeFirst; cell <= kBlankRangeLast; ++cell) {
        const auto glyph = characterBytes(state, cell);
        if (std::any_of(glyph.begin(), glyph.end(), [](std::uint8_t b) { return b != 0; })) {
            setBulletMark(state, cell);
        }
    }
}

}  // namespace

void showImportedFont(EditorState& state) {
    endPendingCopy(state);
    state.imageCleared = false;
    state.stage = WindowStage::FontOpen;
    markDrawnBlankCells(state);
    // Must precede the rollback copy and the drawing, which both work on the selected character.
    state.selected = 0;
    state.unsavedChanges = false;
    takeRollbackCopy(state);
    drawSelectedGlyph(state);
    state.selectedChanged = false;
}

}  // namespace tsl
