#pragma once

#include <array>

#include "editor/editor_state.h"
#include "platform/platform.h"

namespace tsl {

// The buttons of the commands that work on a font: all but create and import.
template <typename Commands>  // CommandButtons, const or not
auto characterCommands(Commands& c) {
    return std::array{&c.erase,     &c.clearFont,  &c.saveFont,    &c.shiftUp, &c.shiftDown,
                      &c.shiftLeft, &c.shiftRight, &c.convertScan, &c.rollback};
}

// Zeroes the image (16128 bytes and one more), clears every pixel state and
// empties the blank-range cells; the earlier build leaves those cells' texts.
void clearFontImage(EditorState& state);

// The controls as the window is built: captions, texts and the defaults that
// live in them, before the load handler runs.
void buildMainWindow(EditorState& state);

// The load handler: the no-font state, table locked, grid hidden, only create
// and import offered.
void initMainWindow(EditorState& state, Platform& platform);

enum class CloseReason { ProgramCode, User };

// Returns true when the close is to be cancelled.
bool confirmMainWindowClose(EditorState& state, Platform& platform, CloseReason reason);

// The commands that work on a font: erase, clear, save, the shifts, the scan
// conversion and the rollback.
void showCharacterCommands(MainWindowControls& w);
// The output group: the polarity box, the line and number formats, their labels
// and the lines that frame them.
void showOutputGroup(MainWindowControls& w);
// Click of Check2: the range fields show while the box is ticked.
void togglePartialRange(EditorState& state);

// The font label's caption, "Шрифт 16 x 24 горизонтальный 1"; the trailing
// blanks of the vertical scans' texts are part of it.
std::string fontLabelCaption(int cellWidth, int cellHeight, int scan);

}  // namespace tsl
