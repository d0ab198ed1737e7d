/*
 * Puts the recognition to the user and turns the answer into an import decision. The verdict and
 * the state of the current image choose which question is asked, and nothing in the editor is
 * changed by asking. Copying the recognised parameters is a separate step for the caller, after
 * the answer.
 */
#include "commands/import_questions.h"

#include "fontfile/recognition_report.h"

namespace tsl {

namespace {

constexpr const char* kQuestionTitle = "Распознавание";

}  // namespace

void takeRecognisedParameters(Font& font, const Recognition& recognition) {
    font.format = recognition.format;
    font.scan = recognition.scan;
    font.positive = recognition.positive;
}

bool overlayAllowed(const EditorState& editor, const Recognition& recognition) {
    // A cleared image has nothing to mismatch, so its parameters are not compared.
    if (editor.imageCleared) return true;
    const Font& font = editor.font;
    return recognition.scan == font.scan && recognition.positive == font.positive &&
           recognition.format.width == font.format.width &&
           recognition.format.height == font.format.height;
}

ImportAnswer confirmImport(const EditorState& editor, const Recognition& recognition,
                           Platform& platform) {
    if (!recognition.recognised()) {
        platform.ask(kNotRecognisedMessage, Buttons::Ok, Icon::Information, "Информация");
        platform.setMainPointer(Pointer::Normal);
        // Replace with byHand set sends the caller to the parameters dialog instead of the
        // recognised values.
        return {ImportReplace, true};
    }
    const std::string report = recognitionReport(recognition);
    ImportDecision decision = ImportReplace;
    bool byHand = false;
    if (recognition.verdict < IncompleteCyrillic) {
        const int answer =
            platform.ask(report + kLoadQuestion, Buttons::YesNoCancel, Icon::None, kQuestionTitle);
        // No rejects only the parameters: the decision stays ImportReplace and the load goes on by
        // hand.
        byHand = answer == AnswerNo;
        if (answer == AnswerCancel) decision = ImportCancel;
    } else if (overlayAllowed(editor, recognition)) {
        // The answer codes are the decision codes: Yes overlays, No replaces.
        decision = static_cast<ImportDecision>(platform.ask(
            report + kOverlayQuestion, Buttons::YesNoCancel, Icon::None, kQuestionTitle));
    } else {
        const int answer =
            platform.ask(report + kReplaceQuestion, Buttons::YesNo, Icon::None, kQuestionTitle);
        // This answer cannot be cast like the one above: No has the code of ImportReplace, 7, but
        // here it has to cancel.
        decision = answer == AnswerYes ? ImportReplace : ImportCancel;
    }
    platform.setMainPointer(Pointer::Normal);
    return {decision, byHand};
}

}  // namespace tsl
