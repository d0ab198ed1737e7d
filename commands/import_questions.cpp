#include "commands/import_questions.h"

#include "fontfile/recognition_report.h"

namespace tsl {

namespace {

constexpr const char* kQuestionTitle = "Распознавание";

// The recognised parameters become the font's, for the questions and the load.
void takeRecognisedParameters(EditorState& editor, const Recognition& recognition) {
    Font& font = editor.font;
    font.cellWidth = recognition.format.width;
    font.cellHeight = recognition.format.height;
    font.bytesPerChar = recognition.format.bytesPerChar;
    font.chosenScan = recognition.scan;
    font.positiveFont = recognition.positive;
    editor.paramsKnown = true;
}

}  // namespace

bool overlayAllowed(const EditorState& editor, const FontBeforeImport& before,
                    const Recognition& recognition) {
    if (editor.imageCleared) return true;
    return recognition.scan == editor.font.scanMode && recognition.positive == before.positive &&
           recognition.format.width == before.cellWidth &&
           recognition.format.height == before.cellHeight;
}

ImportDecision confirmImport(EditorState& editor, const FontBeforeImport& before,
                             const Recognition& recognition, Platform& platform) {
    if (!recognition.recognised()) {
        editor.paramsKnown = false;
        platform.ask(kNotRecognisedMessage, Buttons::Ok, Icon::Information, "Информация");
        platform.setMainPointer(Pointer::Normal);
        return ImportReplace;
    }
    takeRecognisedParameters(editor, recognition);
    const std::string report = recognitionReport(recognition);
    ImportDecision decision = ImportReplace;
    if (recognition.verdict < IncompleteCyrillic) {
        const int answer =
            platform.ask(report + kLoadQuestion, Buttons::YesNoCancel, Icon::None, kQuestionTitle);
        if (answer == AnswerNo) editor.paramsKnown = false;
        if (answer == AnswerCancel) decision = ImportCancel;
    } else if (overlayAllowed(editor, before, recognition)) {
        // The answer codes are the decision codes: Yes overlays, No replaces.
        decision = static_cast<ImportDecision>(platform.ask(
            report + kOverlayQuestion, Buttons::YesNoCancel, Icon::None, kQuestionTitle));
    } else {
        const int answer =
            platform.ask(report + kReplaceQuestion, Buttons::YesNo, Icon::None, kQuestionTitle);
        decision = answer == AnswerYes ? ImportReplace : ImportCancel;
    }
    platform.setMainPointer(Pointer::Normal);
    return decision;
}

}  // namespace tsl
