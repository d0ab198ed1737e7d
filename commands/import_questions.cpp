/*
 * Turns a recognition result into the user's decision on how to load the file. confirmImport picks
 * one of three questions by the verdict and by whether an overlay is allowed, and a small function
 * per question translates the answer. Only takeRecognisedParameters changes the font, and the
 * caller runs it after the decision.
 */
#include "commands/import_questions.h"

#include "fontfile/recognition_report.h"

namespace tsl {

void takeRecognisedParameters(Font& font, const Recognition& recognition) {
    font.format = recognition.format;
    font.scan = recognition.scan;
    font.positive = recognition.positive;
}

bool overlayAllowed(const EditorState& editor, const Recognition& recognition) {
    // A cleared image holds no characters that could disagree with the file, so the parameters
    // need no comparison.
    if (editor.imageCleared) return true;
    const Font& font = editor.font;
    return recognition.scan == font.scan && recognition.positive == font.positive &&
           recognition.format.width == font.format.width &&
           recognition.format.height == font.format.height;
}

namespace {

constexpr const char* kQuestionTitle = "Распознавание";

// The load question: Yes loads, No gives the parameters by hand, Cancel gives up.
ImportDecision loadAnswer(Answer answer) {
    if (answer == Answer::No) return ImportDecision::ReplaceByHand;
    if (answer == Answer::Cancel) return ImportDecision::Cancel;
    // Any answer but No and Cancel loads, whereas the other two questions treat an unexpected
    // answer as Cancel.
    return ImportDecision::Replace;
}

// The overlay question: Yes lays the letters over the image, No replaces it.
ImportDecision overlayAnswer(Answer answer) {
    if (answer == Answer::Yes) return ImportDecision::Overlay;
    if (answer == Answer::No) return ImportDecision::Replace;
    return ImportDecision::Cancel;
}

// The replace question: Yes replaces the image, No gives up.
ImportDecision replaceAnswer(Answer answer) {
    return answer == Answer::Yes ? ImportDecision::Replace : ImportDecision::Cancel;
}

ImportDecision askHowToLoad(const EditorState& editor, const Recognition& recognition,
                            Platform& platform) {
    const std::string report = recognitionReport(recognition);
    // Depends on the order of the CharsetVerdict values: those before IncompleteCyrillic get the
    // plain load question. A new verdict must be placed with this in mind.
    if (recognition.verdict < IncompleteCyrillic) {
        return loadAnswer(
            platform.ask(report + kLoadQuestion, Buttons::YesNoCancel, Icon::None, kQuestionTitle));
    }
    if (overlayAllowed(editor, recognition)) {
        return overlayAnswer(platform.ask(report + kOverlayQuestion, Buttons::YesNoCancel,
                                          Icon::None, kQuestionTitle));
    }
    return replaceAnswer(
        platform.ask(report + kReplaceQuestion, Buttons::YesNo, Icon::None, kQuestionTitle));
}

}  // namespace

ImportDecision confirmImport(const EditorState& editor, const Recognition& recognition,
                             Platform& platform) {
    if (!recognition.recognised()) {
        platform.ask(kNotRecognisedMessage, Buttons::Ok, Icon::Information, "Информация");
        platform.setMainPointer(Pointer::Normal);
        // The user has only an Ok button here; the way to give up is the parameters dialog that
        // the import opens for this decision.
        return ImportDecision::ReplaceByHand;
    }
    const ImportDecision decision = askHowToLoad(editor, recognition, platform);
    // The import sets the hourglass before recognition, so the pointer is restored here on every
    // decision, Cancel included.
    platform.setMainPointer(Pointer::Normal);
    return decision;
}

}  // namespace tsl
