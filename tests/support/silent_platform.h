#pragma once

#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/text_files.h"

namespace tsl {

// The desktop for code that only reads files: every question answered OK,
// every dialog cancelled. The fuzz target and the benchmarks run on it.
class SilentPlatform : public Platform {
  public:
    int messages = 0;
    DiskTextFiles disk;

    Answer messageBox(const MessageBoxRequest&) override {
        ++messages;
        return Answer::Ok;
    }
    std::optional<std::string> openFileDialog(const FileDialogRequest&) override { return {}; }
    std::optional<std::string> saveFileDialog(const FileDialogRequest&) override { return {}; }
    void showModal(ModalDialog&) override {}
    void setMainPointer(Pointer) override {}
    std::string programFolder() override { return "."; }
    std::string currentFolder() override { return "."; }
    std::optional<Picture> loadBitmap(const std::string&) override { return {}; }
    TextFiles& files() override { return disk; }
};

}  // namespace tsl
