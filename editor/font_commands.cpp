#include "editor/font_commands.h"

#include <algorithm>

#include "editor/cell_look.h"
#include "editor/character_table.h"
#include "editor/confirmation.h"
#include "editor/edit_grid.h"
#include "editor/main_window.h"

namespace tsl {

void createNewFont(EditorState& state, Platform& platform,
                   std::unique_ptr<FontParametersDialog>& form2) {
    if (!showFontParameters(form2, state, platform)) return;

    const Font& font = state.font;
    resetCellLooks(state);
    clearFontImage(state);
    showCellBoxes(state.grid, font.cellWidth, font.cellHeight);
    resetGlyphAndGrid(state, state.selected * font.bytesPerChar, font.bytesPerChar, font.cellWidth,
                      font.cellHeight);
    state.stage = WindowStage::FontOpen;
    state.output.partialRange = false;
    takeRollbackCopy(state);
    state.selectedChanged = false;
    state.imageCleared = false;
}

void clearFont(EditorState& state, Platform& platform) {
    if (!confirmed(platform, "Данные знакогенератора будут утеряны. Продолжить?")) return;
    const Font& font = state.font;
    resetCellLooks(state);
    clearFontImage(state);
    resetGlyphAndGrid(state, state.selected * font.bytesPerChar, font.bytesPerChar, font.cellWidth,
                      font.cellHeight);
}

void markFontSaved(EditorState& state) {
    state.unsavedChanges = false;
    resetCellLooks(state);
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
    state.imageCleared = false;
    state.stage = WindowStage::FontOpen;
    markDrawnBlankCells(state);
    state.selected = 0;
    state.unsavedChanges = false;
    takeRollbackCopy(state);
    drawSelectedGlyph(state);
    state.selectedChanged = false;
}

void restoreAfterImport(EditorState& state, int cellWidth, int cellHeight, bool positive) {
    if (state.font.scanMode == NoFont) return;
    Font& font = state.font;
    font.cellHeight = cellHeight;
    font.cellWidth = cellWidth;
    font.positiveFont = positive;
    font.bytesPerChar = font.cellWidth * font.cellHeight / 8;
    showCellBoxes(state.grid, font.cellWidth, font.cellHeight);
    paintEmptyGrid(state.grid, font.cellWidth, font.cellHeight);
    drawSelectedGlyph(state);
}

}  // namespace tsl
