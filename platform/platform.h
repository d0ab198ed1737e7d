#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/text_files.h"

namespace tsl {

// The button that answered a message box.
enum class Answer { Ok, Cancel, Yes, No };

enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Icon { None, Exclamation, Information };
enum class Pointer { Normal, Arrow, Hourglass };

// The program's own title; a message box without a title of its own bears it.
inline constexpr const char* kProgramTitle = "Tessaline";

struct MessageBoxRequest {
    std::string text;  // line breaks are a lone CR
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    std::string title;  // empty: the program's title
};

struct FileFilter {
    std::string description;
    std::string pattern;
};

struct FileDialogRequest {
    std::string title;
    std::vector<FileFilter> filters;
    std::string initialFolder;
    std::string fileName;
};

// A 24-bit picture as loaded from a Windows bitmap, row-major, 0xRRGGBB.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// A dialog the logic shows modally: its state and handlers. The desktop finds the
// window that renders it by the dialog's type.
class ModalDialog {
  public:
    virtual ~ModalDialog() = default;
};

// Everything the logic asks of the desktop: Qt implements it in the program,
// a scripted double in the tests.
class Platform {
  public:
    virtual ~Platform() = default;

    // The first button is the default; a three-button box dismissed without a
    // choice answers Cancel, a Yes/No box can only be answered Yes or No.
    virtual Answer messageBox(const MessageBoxRequest& request) = 0;

    // The full path of the chosen file, or nothing when the user cancelled.
    virtual std::optional<std::string> openFileDialog(const FileDialogRequest& request) = 0;
    // Asks before an existing file is overwritten; no default extension is added.
    virtual std::optional<std::string> saveFileDialog(const FileDialogRequest& request) = 0;

    // Returns when the dialog has closed.
    virtual void showModal(ModalDialog& dialog) = 0;

    virtual void setMainPointer(Pointer pointer) = 0;

    virtual std::string programFolder() = 0;
    virtual std::string currentFolder() = 0;
    virtual std::optional<Picture> loadBitmap(const std::string& path) = 0;

    virtual TextFiles& files() = 0;

    Answer ask(const std::string& text, Buttons buttons, Icon icon, const std::string& title = {}) {
        return messageBox({text, buttons, icon, title});
    }

    // Brings the main window up to date. A command may show a modal window after
    // it has changed the state, and the window behind the modal one shows that
    // state only once it is rendered: the program's window gives the platform its
    // rendering here, and the platform runs it once before each modal window it
    // shows (message box, file dialog or dialog).
    void setBeforeModal(std::function<void()> render) { beforeModal_ = std::move(render); }

  protected:
    void beforeModal() const {
        if (beforeModal_) beforeModal_();
    }

  private:
    std::function<void()> beforeModal_;
};

// Joins a folder and a relative path with the platform's separator.
std::string joinPath(const std::string& folder, const std::string& relative);

}  // namespace tsl
