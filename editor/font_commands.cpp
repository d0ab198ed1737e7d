#include "editor/font_commands.h"

#include "editor/cell_look.h"
#include "editor/character_table.h"
#include "editor/edit_grid.h"
#include "editor/main_window.h"

namespace tsl {

namespace {

// Unticking Check2 by code runs its click handler, which hides the range fields.
void showEditingCommands(EditorState& state) {
    MainWindowControls& w = state.window;
    showCharacterCommands(w);
    w.partialRangeBox.visible = true;
    w.partialRangeBox.checked = false;
    togglePartialRange(state);
}

}  // namespace

void createNewFont(EditorState& state, Platform& platform,
                   std::unique_ptr<FontParametersDialog>& form2) {
    if (!showFontParameters(form2, state, platform)) return;

    const FontParameters& font = state.font;
    setNormalLookAll(state);
    setTableLocked(state, false);
    state.window.fontLabel.visible = false;
    clearFontImage(state);
    showCellBoxes(state.grid, font.cellWidth, font.cellHeight);
    resetGlyphAndGrid(state, state.charOffset, font.bytesPerChar, font.cellWidth, font.cellHeight);
    showFontLabel(state);
    showEditingCommands(state);
    state.window.characterTable[state.selected].background = kRed;
    takeRollbackCopy(state);
    state.selectedChanged = false;
    state.imageCleared = false;
}

void clearFont(EditorState& state, Platform& platform) {
    const int answer = platform.ask("Данные знакогенератора будут утеряны. Продолжить?",
                                    Buttons::YesNo, Icon::Exclamation, "Внимание!");
    if (answer != AnswerYes) return;
    const FontParameters& font = state.font;
    setNormalLookAll(state);
    clearFontImage(state);
    resetGlyphAndGrid(state, state.charOffset, font.bytesPerChar, font.cellWidth, font.cellHeight);
    state.window.characterTable[state.selected].background = kRed;
}

void toggleNegativeFont(EditorState& state) {
    state.font.positiveFont = !state.window.negativeFontBox.checked;
}

void setNegativeFontBox(EditorState& state, bool ticked) {
    if (state.window.negativeFontBox.checked == ticked) return;
    state.window.negativeFontBox.checked = ticked;
    toggleNegativeFont(state);
}

void showFontLabel(EditorState& state) {
    const FontParameters& font = state.font;
    state.window.fontLabel.text = fontLabelCaption(font.cellWidth, font.cellHeight, font.scanMode);
    state.window.fontLabel.visible = true;
}

}  // namespace tsl
