#pragma once

#include <string_view>

#include "editor/cell_look.h"
#include "editor/edit_grid.h"
#include "editor/editor_state.h"
#include "editor/main_window.h"
#include "platform/platform.h"

namespace tsl {

// The editor with a font of the given cell format and scan, as creating it
// leaves the state: table unlocked, the cell's boxes shown and painted empty,
// the commands and the font label shown, character 0 selected.
inline void makeFont(EditorState& state, Platform& platform, std::string_view format, int scan) {
    buildMainWindow(state);
    initMainWindow(state, platform);
    const CellFormat cell = *cellFormatByText(format);
    FontParameters& font = state.font;
    font.cellWidth = cell.width;
    font.cellHeight = cell.height;
    font.bytesPerChar = cell.bytesPerChar;
    font.formatText = std::string(format);
    font.scanMode = scan;
    font.chosenScan = scan;
    font.scanName = scanDisplayName(scan);
    font.positiveFont = true;
    setNormalLookAll(state);
    setTableLocked(state, false);
    showCellBoxes(state.grid, cell.width, cell.height);
    paintEmptyGrid(state.grid, cell.width, cell.height);
    state.form1.label19.text = fontLabelCaption(cell.width, cell.height, scan);
    state.form1.label19.visible = true;
    for (int n = 3; n <= 11; ++n) state.form1.command[n].visible = true;
    state.simb = state.oldsimb = 0;
    state.charOffset = 0;
    state.form1.text1[0].background = kRed;
    state.rollbackGlyph.fill(0);
    state.rollbackScan = scan;
    state.nosavesimb = 0;
    state.imageCleared = false;
}

// What a click on an unlocked cell leaves behind: the character selected and
// drawn, its rollback copy taken in the active scan, no rollback pending.
inline void selectCharacterAsTableDoes(EditorState& state, int character) {
    state.form1.text1[state.simb].background = kWhite;
    state.oldsimb = state.simb;
    state.simb = character;
    state.form1.text1[character].background = kRed;
    state.charOffset = character * state.font.bytesPerChar;
    for (int n = 0; n < state.font.bytesPerChar; ++n) {
        state.rollbackGlyph[n] = state.fontImage[state.charOffset + n];
    }
    state.rollbackScan = state.font.scanMode;
    drawSelectedGlyph(state);
    state.nosavesimb = 0;
}

}  // namespace tsl
