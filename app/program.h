#pragma once

#include "commands/font_file_state.h"
#include "editor/editor_state.h"
#include "editor/main_window.h"
#include "editor/pixel_editing.h"
#include "platform/platform.h"

namespace tsl {

// The main window's commands, one a button.
enum class Command {
    CreateFont,
    ImportFont,
    Erase,
    ClearFont,
    SaveFont,
    ShiftUp,
    ShiftDown,
    ShiftLeft,
    ShiftRight,
    ConvertScan,
    Rollback
};

// The whole program without its widgets: its state and one method per event of
// the main window. A widget event calls the method, then the view renders the state.
class Program {
  public:
    Program(Build build, Platform& platform);

    // The start-up state: no font, only create and import offered.
    void load();

    void commandClicked(Command command);
    void cellClicked(int cell);
    void cellDoubleClicked(int cell);
    void boxClicked(int box);
    void boxMouseMove(int box, Stroke stroke);
    void negativeFontBoxChanged(bool checked);
    void partialRangeBoxChanged(bool checked);
    void firstCodeFieldDoubleClicked();
    void lastCodeFieldDoubleClicked();
    void lineFormatChanged(const std::string& text);
    void numberNotationChanged(const std::string& text);
    void firstCodeChanged(const std::string& text);
    void lastCodeChanged(const std::string& text);

    // Returns true when the close is cancelled and the window stays.
    bool closeRequested(CloseReason reason);

    Platform& platform;
    EditorState editor;
    FontFileState files;
};

}  // namespace tsl
