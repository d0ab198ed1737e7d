// libFuzzer target: any file content through the whole import, recognition
// against the shipped model files included, the user's answers drawn from the
// input's length.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "editor/font_parameters_dialog.h"
#include "editor/main_window.h"
#include "fontfile/import_font.h"
#include "fontfile/recognizer.h"
#include "fontfile/source_parser.h"
#include "fuzz/fuzz_input.h"
#include "support/silent_platform.h"

namespace tsl {
namespace {

class Importer : public SilentPlatform {
  public:
    std::string path;
    unsigned answers = 0;  // the bits of the answers still to give, two a question

    int messageBox(const MessageBoxRequest& request) override {
        ++messages;
        if (request.buttons == Buttons::Ok) return AnswerOk;
        const int pick = answers & 3;
        answers >>= 2;
        if (request.buttons == Buttons::YesNo) return pick % 2 == 0 ? AnswerYes : AnswerNo;
        return pick == 0 ? AnswerYes : pick == 1 ? AnswerNo : AnswerCancel;
    }
    std::optional<std::string> openFileDialog(const FileDialogRequest&) override { return path; }
    void showModal(ModalDialog& dialog) override {
        if (auto* parameters = dynamic_cast<FontParametersDialog*>(&dialog))
            parameters->cancelFontParameters();
    }
    std::string programFolder() override { return TESSALINE_PROGRAM_FOLDER; }
};

bool validScore(float score) {
    return score >= 0.0f && score <= 1.0f;
}

// A loaded font has the parameters of a format the recogniser knows.
bool recognisable(const Font& font) {
    for (const CellFormat& format : kCellFormats) {
        if (format.width == font.cellWidth && format.height == font.cellHeight) {
            return format.formatNumber >= 0 && format.bytesPerChar == font.bytesPerChar &&
                   isByteScan(font.scanMode) &&
                   (isVerticalScan(font.scanMode) || takesHorizontalScans(font.cellWidth));
        }
    }
    return false;
}

}  // namespace
}  // namespace tsl

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tsl;
    const MemoryFile input(data, size);
    Importer platform;
    platform.path = input.path();
    platform.answers = static_cast<unsigned>(size * 2654435761u >> 8);

    static EditorState editor;
    static FontFileState files;
    editor = EditorState{};
    files = FontFileState{};
    initMainWindow(editor, platform);
    const FontImage before = editor.font.image;
    std::unique_ptr<FontParametersDialog> form2;
    importFont(editor, files, form2, platform);

    require(!platform.disk.isOpen(1) && !platform.disk.isOpen(2));
    require(files.lastDataIndex >= -1 && files.lastDataIndex < kParseLimit);
    for (const auto& slot : files.scoreTable) {
        for (const auto& hypothesis : slot) {
            for (float score : hypothesis) require(validScore(score));
        }
    }
    require(files.charsetVerdict >= NotRecognised && files.charsetVerdict <= IncompleteCyrillic);
    if (files.importState == ImportCancel) {
        // Given up before any font existed: nothing changes.
        require(editor.font.scanMode == NoFont && editor.font.image == before);
    } else {
        require(recognisable(editor.font));
        require(!editor.unsavedChanges && editor.selected == 0);
    }
    return 0;
}
