#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/font_parameters_dialog.h"
#include "editor/scan_dialog.h"
#include "platform/platform.h"
#include "platform/text_files.h"

namespace tsl {

// The platform as a script: a test queues the answers to the next questions and
// dialogs, then reads what was asked.
class ScriptedPlatform : public Platform {
  public:
    ScriptedPlatform();

    // Answers, in order; a box asked with none queued fails the test.
    std::deque<Answer> answers;
    std::vector<MessageBoxRequest> asked;
    // The next box cannot be made: asking it throws, as running out of memory does.
    bool failNextBox = false;

    std::deque<std::optional<std::string>> openPaths;
    std::deque<std::optional<std::string>> savePaths;
    std::vector<FileDialogRequest> openRequests;
    std::vector<FileDialogRequest> saveRequests;

    // What the user does in each modal showing, in order.
    std::deque<std::function<void(FontParametersDialog&)>> parametersScript;
    std::deque<std::function<void(ScanDialog&)>> scanScript;
    int parametersShown = 0;
    int scanShown = 0;

    // Runs while each modal window shows, after the main window was brought up to
    // date: a test looks at the window behind the modal one there.
    std::function<void()> whileModalShows;

    std::vector<Pointer> pointers;
    Pointer pointer = Pointer::Normal;

    std::string programDir = ".";
    std::string currentDir = ".";
    std::function<std::optional<Picture>(const std::string&)> bitmaps;
    std::vector<std::string> bitmapsAsked;

    // The files in use; a test may put a wrapping double of its own here.
    TextFiles* textFiles = nullptr;
    DiskTextFiles diskFiles;

    // Answers the next question with `answer` and remembers it.
    void answer(Answer answer) { answers.push_back(answer); }

    Answer messageBox(const MessageBoxRequest& request) override;
    std::optional<std::string> openFileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> saveFileDialog(const FileDialogRequest& request) override;
    void showModal(ModalDialog& dialog) override;
    void setMainPointer(Pointer pointer) override;
    std::string programFolder() override { return programDir; }
    std::string currentFolder() override { return currentDir; }
    std::optional<Picture> loadBitmap(const std::string& path) override;
    TextFiles& files() override { return textFiles ? *textFiles : diskFiles; }

  private:
    void modalShows();
};

}  // namespace tsl
