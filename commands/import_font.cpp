#include "commands/import_font.h"

#include <exception>
#include <optional>
#include <utility>
#include <variant>

#include "commands/failure_message.h"
#include "commands/import_questions.h"
#include "commands/model_set.h"
#include "editor/cell_look.h"
#include "editor/edit_grid.h"
#include "editor/font_commands.h"
#include "editor/font_parameters_dialog.h"
#include "editor/main_window.h"
#include "fontfile/recognizer.h"
#include "fontfile/source_parser.h"
#include "platform/shown_text.h"

namespace tsl {

namespace {

// Character 0 has code 20h, so code C0h is number 192 - 32 = 160.
constexpr int kCyrillicStart = 160;

FileDialogRequest importDialogRequest(Platform& platform) {
    return {"Загрузить файл знакогенератора",
            {{"Файлы знакогенератора(*.fnt)", "*.fnt"}, {"Все файлы(*.*)", "*.*"}},
            platform.programFolder(),
            ""};
}

}  // namespace

LoadKind loadKindOf(ImportDecision decision, CharsetVerdict charsetVerdict) {
    if (decision == ImportDecision::Overlay && charsetVerdict == IncompleteCyrillic)
        return LoadKind::Overlay;
    if (decision == ImportDecision::Replace || decision == ImportDecision::ReplaceByHand) {
        return charsetVerdict == IncompleteCyrillic ? LoadKind::CyrillicReplace
                                                    : LoadKind::FullReplace;
    }
    return LoadKind::None;
}

// Reads the format and polarity from editor.font, so those must already be the new ones. The image
// must have room for source.count bytes from the start position.
void loadImportedBytes(EditorState& editor, const ParsedSource& source, LoadKind kind) {
    if (kind == LoadKind::None) return;
    // An overlay skips the clearing, so the characters outside the loaded bytes keep their
    // drawing.
    if (kind != LoadKind::Overlay) clearFontImage(editor);
    // At 72 bytes a character the Cyrillic letters start at byte 160 * 72 = 11520.
    const int start =
        kind == LoadKind::FullReplace ? 0 : kCyrillicStart * editor.font.format.bytesPerChar;
    const bool negative = !editor.font.positive;
    for (int n = 0; n < source.count; ++n) {
        const std::uint8_t value = source.bytes[n];
        // A negative font turns 0Fh into F0h. The complement is computed as an int, so the cast
        // brings it back to one byte.
        editor.font.image[start + n] = negative ? static_cast<std::uint8_t>(~value) : value;
    }
}

namespace {

// The file's data bytes and what they were recognised as; a syntax error or a
// failure is told to the user and ends the import.
struct RecognisedFile {
    ParsedSource source;
    Recognition recognition;
};

// The file's data bytes, read no further than the parse goes.
ParseResult parseFile(const std::string& path, TextFiles& files) {
    Outcome<ReadPiece> text = textOpener(files)(path);
    if (auto* failure = std::get_if<FormatFailure>(&text)) return std::move(*failure);
    return parseFontSource(std::get<ReadPiece>(text), path);
}

void tellFailure(const std::string& message, Platform& platform) {
    platform.ask(shownText(message), Buttons::Ok, Icon::None);
    platform.setMainPointer(Pointer::Normal);
}

std::optional<RecognisedFile> recognizeFile(const std::string& path, Platform& platform) {
    auto fail = [&](const std::string& message) {
        tellFailure(message, platform);
        return std::nullopt;
    };
    const ParseResult parsed = parseFile(path, platform.files());
    if (std::holds_alternative<SourceSyntaxError>(parsed)) return fail(kSyntaxErrorMessage);
    if (const auto* failure = std::get_if<FormatFailure>(&parsed))
        return fail(failure->description);
    const Outcome<ModelSet> models = loadProgramModels(platform.programFolder(), platform.files());
    if (const auto* failure = std::get_if<FormatFailure>(&models))
        return fail(failure->description);
    RecognisedFile file{std::get<ParsedSource>(parsed), {}};
    Recognition& found = file.recognition;
    found = recognizeFont(file.source, std::get<ModelSet>(models));
    // More than the 64 letters' bytes: the file is a full font after all.
    if (found.verdict == IncompleteCyrillic &&
        file.source.lastDataIndex() > 64 * found.format.bytesPerChar) {
        found.verdict = FullSet;
    }
    return file;
}

// The font parameters dialog opens next with the loaded font's scan and polarity.
void keepLoadedParameters(EditorState& editor) {
    const Font& font = editor.font;
    editor.parametersPreset = {font.scan, !font.positive};
}

// The loaded font in the editor, its first character selected.
void showLoadedFont(EditorState& editor, const ParsedSource& source, LoadKind kind) {
    resetCellLooks(editor);
    clearGrid(editor.grid);
    loadImportedBytes(editor, source, kind);

    showImportedFont(editor);
}

// The import of the chosen file, from its recognition on. Nothing of the
// editor changes before the load, so a given-up import leaves it as it was.
ImportOutcome importChosenFile(EditorState& editor, Platform& platform, const std::string& path) {
    platform.setMainPointer(Pointer::Hourglass);
    const std::optional<RecognisedFile> file = recognizeFile(path, platform);
    if (!file) return ImportOutcome::GivenUp;
    const ImportDecision decision = confirmImport(editor, file->recognition, platform);
    if (decision == ImportDecision::Cancel) return ImportOutcome::GivenUp;
    if (decision == ImportDecision::ReplaceByHand) {
        if (!showFontParameters(editor, platform)) return ImportOutcome::GivenUp;
    } else {
        takeRecognisedParameters(editor.font, file->recognition);
    }
    keepLoadedParameters(editor);
    showLoadedFont(editor, file->source, loadKindOf(decision, file->recognition.verdict));
    return decision == ImportDecision::Overlay ? ImportOutcome::Overlaid : ImportOutcome::Replaced;
}

}  // namespace

ImportOutcome importFont(EditorState& editor, Platform& platform) {
    const Font earlier = editor.font;
    std::optional<std::string> path;
    try {
        path = platform.openFileDialog(importDialogRequest(platform));
        if (!path) return ImportOutcome::GivenUp;
        return importChosenFile(editor, platform, *path);
    } catch (const std::exception& failure) {
        // Whatever ran short on the way, the user is told and keeps the font.
        editor.font = earlier;
        tellFailure(failureMessage(failure, failedAction("импортировать", path)), platform);
        return ImportOutcome::GivenUp;
    }
}

}  // namespace tsl
