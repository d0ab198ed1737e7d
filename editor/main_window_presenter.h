#pragma once

#include <array>

#include "editor/control.h"
#include "editor/editor_state.h"

namespace tsl {

// The buttons of the main window, one per command.
struct CommandButtons {
    Control createFont, importFont;
    Control erase, clearFont, saveFont;
    Control shiftUp, shiftDown, shiftLeft, shiftRight;
    Control convertScan, rollback;
};

// What every control of the main window shows.
struct MainWindowControls {
    std::array<Control, kCharacterCount> characterTable{};
    Control tableTitle, gridTitle, fontLabel;
    std::array<Control, 16> columnHeadings{};
    std::array<Control, 14> rowHeadings{};  // 20h..F0h
    CommandButtons commands;
    Control negativeFontBox, partialRangeBox;
    Control rangeLabel, rangeFromLabel, rangeToLabel;
    Control outputTitle, numberNotationLabel, lineFormatLabel;
    Control lineFormat, numberNotation, firstCodeField, lastCodeField;
    // The frame of the output group.
    Control outputFrame;
    Control logo;
};

// The buttons of the commands that work on a font: all but create and import.
template <typename Commands>  // CommandButtons, const or not
auto characterCommands(Commands& c) {
    return std::array{&c.erase,     &c.clearFont,  &c.saveFont,    &c.shiftUp, &c.shiftDown,
                      &c.shiftLeft, &c.shiftRight, &c.convertScan, &c.rollback};
}

// The main window as the editor's state shows it.
MainWindowControls presentMainWindow(const EditorState& state);

// One cell of the character table: its character or the bullet, the selection
// red, the copy source blue, a changed character larger and bold.
Control presentCell(const EditorState& state, int cell);

// One box of the editing grid as shown.
struct GridBox {
    bool visible = false;
    Rgb colour = kWhite;
    friend bool operator==(const GridBox&, const GridBox&) = default;
};
using GridPicture = std::array<GridBox, kGridBoxes>;

// The editing grid: the boxes of the open font's cell, paper white inside and
// yellow on the margin, ink blue inside and red on the margin.
GridPicture presentGrid(const EditorState& state);

// The font label's caption, "Шрифт 16 x 24 горизонтальный 1"; the trailing
// blanks of the vertical scans' texts are part of it.
std::string fontLabelCaption(int cellWidth, int cellHeight, ScanMode scan);

}  // namespace tsl
