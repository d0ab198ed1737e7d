#pragma once

#include <cerrno>
#include <string>

#include "commands/save_font.h"
#include "editor/main_window.h"
#include "platform/text_files.h"
#include "support/scripted_platform.h"
#include "support/temp_folder.h"

namespace tsl {

// The editor with a font of the given format and scan, as the create command
// leaves it, saving into a folder of its own.
struct SaveBench {
    TempFolder folder;
    ScriptedPlatform platform;
    EditorState editor;
    FontFileState files;

    explicit SaveBench(const char* format = "8 x 8", ScanMode scan = Vertical1) {
        initMainWindow(editor, platform);
        editor.font.format = *cellFormatByText(format);
        editor.font.scan = scan;
        editor.font.positive = true;
        editor.stage = WindowStage::FontOpen;
        platform.programDir = folder.path().string();
    }

    void range(const std::string& first, const std::string& last) {
        editor.output.partialRange = true;
        editor.output.firstCode = first;
        editor.output.lastCode = last;
    }

    // Saves under `name` in the folder and returns what the file holds.
    std::string save(const std::string& name = "font.fnt") {
        platform.savePaths.push_back(folder.file(name));
        saveFont(editor, files, platform);
        return TempFolder::read(folder.file(name));
    }
};

// A file system without files that have no name, as some network ones are.
class OnlyNamedFiles : public DiskTextFiles {
  protected:
    int createUnnamedIn(const std::string&, mode_t) override {
        errno = EOPNOTSUPP;
        return -1;
    }
};

}  // namespace tsl
