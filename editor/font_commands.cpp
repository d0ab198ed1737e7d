#include "editor/font_commands.h"

#include "editor/cell_look.h"
#include "editor/character_table.h"
#include "editor/edit_grid.h"
#include "editor/main_window.h"

namespace tsl {

namespace {

// Unticking Check2 by code runs its click handler, which hides the range fields.
void showEditingCommands(EditorState& state) {
    MainWindowControls& w = state.form1;
    showCharacterCommands(w);
    w.check2.visible = true;
    w.check2.checked = false;
    togglePartialRange(state);
}

}  // namespace

void createNewFont(EditorState& state, Platform& platform,
                   std::unique_ptr<FontParametersDialog>& form2) {
    state.dialogState = "new";
    showFontParameters(form2, state, platform);
    if (state.dialogState == "end") return;

    const FontParameters& font = state.font;
    setNormalLookAll(state);
    setTableLocked(state, false);
    state.form1.label19.visible = false;
    clearFontImage(state);
    showCellBoxes(state.grid, font.cellWidth, font.cellHeight);
    resetGlyphAndGrid(state, state.charOffset, font.bytesPerChar, font.cellWidth, font.cellHeight);
    showFontLabel(state);
    showEditingCommands(state);
    state.form1.text1[state.simb].background = kRed;
    takeRollbackCopy(state);
    state.nosavesimb = 0;
    state.dialogState = "end";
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
    state.form1.text1[state.simb].background = kRed;
}

void toggleNegativeFont(EditorState& state) {
    state.font.positiveFont = !state.form1.check1.checked;
}

void setNegativeFontBox(EditorState& state, bool ticked) {
    if (state.form1.check1.checked == ticked) return;
    state.form1.check1.checked = ticked;
    toggleNegativeFont(state);
}

void showFontLabel(EditorState& state) {
    const FontParameters& font = state.font;
    state.form1.label19.text = fontLabelCaption(font.cellWidth, font.cellHeight, font.scanMode);
    state.form1.label19.visible = true;
}

}  // namespace tsl
