// libFuzzer target: any file content through the whole import, recognition
// against the shipped model files included, the user's answers drawn from the
// input's length.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "commands/import_font.h"
#include "commands/model_set.h"
#include "editor/font_parameters_dialog.h"
#include "editor/main_window.h"
#include "fontfile/model_file.h"
#include "fontfile/recognizer.h"
#include "fontfile/source_parser.h"
#include "fuzz/fuzz_input.h"
#include "support/open_descriptors.h"
#include "support/silent_platform.h"

namespace tsl {
namespace {

class Importer : public SilentPlatform {
  public:
    std::string path;
    unsigned answers = 0;  // the bits of the answers still to give, two a question

    Answer messageBox(const MessageBoxRequest& request) override {
        ++messages;
        if (request.buttons == Buttons::Ok) return Answer::Ok;
        const int pick = answers & 3;
        answers >>= 2;
        if (request.buttons == Buttons::YesNo) return pick % 2 == 0 ? Answer::Yes : Answer::No;
        return pick == 0 ? Answer::Yes : pick == 1 ? Answer::No : Answer::Cancel;
    }
    std::optional<std::string> openFileDialog(const FileDialogRequest&) override { return path; }
    void showModal(ModalDialog& dialog) override {
        if (auto* parameters = dynamic_cast<FontParametersDialog*>(&dialog))
            parameters->cancelFontParameters();
    }
    std::string programFolder() override { return TESSALINE_PROGRAM_FOLDER; }
};

// The shipped model files, read once.
const ModelSet& shippedModels() {
    static const ModelSet models = [] {
        DiskTextFiles files;
        std::array<std::string, kModelFormats> paths;
        for (int model = 0; model < kModelFormats; ++model) {
            paths[model] =
                std::string(TESSALINE_PROGRAM_FOLDER) + "/Model/t" + std::to_string(model) + ".mod";
        }
        const Outcome<ModelSet> loaded = loadModelSet(paths, textOpener(files));
        require(std::holds_alternative<ModelSet>(loaded));
        return std::get<ModelSet>(loaded);
    }();
    return models;
}

// Every score is a share; a recognised font names a format and scan it can have.
void checkRecognition(std::string_view text) {
    const ParseResult parsed = parseFontSource(text, "in.fnt");
    const auto* source = std::get_if<ParsedSource>(&parsed);
    // A syntax error or a format failure leaves no bytes to recognise.
    if (source == nullptr) return;
    const Recognition recognition = recognizeFont(*source, shippedModels());
    for (const auto& slot : recognition.scores) {
        for (const auto& hypothesis : slot) {
            // A NaN fails too, as both comparisons are false for it.
            for (float score : hypothesis) require(score >= 0.0f && score <= 1.0f);
        }
    }
    if (recognition.recognised()) {
        require(recognition.format.formatNumber >= 0 && isByteScan(recognition.scan));
        require(isVerticalScan(recognition.scan) || takesHorizontalScans(recognition.format.width));
    }
}

// A loaded font has the parameters of a format the recogniser knows.
bool recognisable(const Font& font) {
    for (const CellFormat& format : kCellFormats) {
        // Width and height alone pick the table entry; the first match then decides the result,
        // with no later entry tried.
        if (format.width == font.format.width && format.height == font.format.height) {
            return format.formatNumber >= 0 && format.bytesPerChar == font.format.bytesPerChar &&
                   isByteScan(font.scan) &&
                   (isVerticalScan(font.scan) || takesHorizontalScans(font.format.width));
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
    editor = EditorState{};
    initMainWindow(editor, platform);
    const FontImage before = editor.font.image;
    const long descriptors = openDescriptors();
    const ImportOutcome outcome = importFont(editor, platform);

    require(openDescriptors() == descriptors);
    checkRecognition(std::string_view(reinterpret_cast<const char*>(data), size));
    if (outcome == ImportOutcome::GivenUp) {
        // Given up before any font existed: nothing changes.
        require(editor.font.scan == NoFont && editor.font.image == before);
    } else {
        require(recognisable(editor.font));
        require(!editor.unsavedChanges && editor.selected == 0);
    }
    return 0;
}
