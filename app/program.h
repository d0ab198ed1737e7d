#pragma once

#include <memory>

#include "commands/font_file_state.h"
#include "editor/editor_state.h"
#include "editor/font_parameters_dialog.h"
#include "editor/main_window.h"
#include "platform/platform.h"

namespace tsl {

// Key state of a mouse move: the sum of the keys held.
enum KeyState : int { KeyShift = 1, KeyCtrl = 2, KeyAlt = 4 };

// The whole program without its widgets: its state and one method per event of
// the main window. A widget event calls the method, then the view renders the state.
class Program {
  public:
    Program(Build build, Platform& platform);

    // The main window's load handler.
    void load();

    void commandClicked(int command);
    void cellClicked(int cell);
    void cellDoubleClicked(int cell);
    void cellMouseMove(int cell);
    void boxClicked(int box);
    void boxMouseMove(int box, int keyState);
    void check1Changed(bool checked);
    void check2Changed(bool checked);
    void text2DoubleClicked();
    void text3DoubleClicked();
    void combo1TextChanged(const std::string& text);
    void combo2TextChanged(const std::string& text);
    void text2Changed(const std::string& text);
    void text3Changed(const std::string& text);

    // Returns true when the close is cancelled and the window stays.
    bool closeRequested(CloseReason reason);
    void terminate();

    Platform& platform;
    EditorState editor;
    FontFileState files;
    // Lives from its creation until its OK or Cancel; may exist hidden.
    std::unique_ptr<FontParametersDialog> form2;
};

}  // namespace tsl
