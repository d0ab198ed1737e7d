#include "fontfile/recognition_report.h"

#include "fontfile/recognizer.h"

namespace tsl {

namespace {

constexpr const char* kQuestionTitle = "Распознавание";

std::string reportScanName(int scan) {
    switch (scan) {
        case Vertical1: return "вертикальная 1";
        case Vertical2: return "вертикальная 2";
        case Horizontal1: return "горизонтальная 1";
        case Horizontal2: return "горизонтальная 2";
        default: return {};
    }
}

// "      знаки         - да": the words are padded to line their dashes up in
// the proportional font of the box, not in columns.
std::string charsetLine(const char* word, int blanks, bool found) {
    return std::string(6, ' ') + word + std::string(blanks, ' ') + "- " + (found ? "да" : "нет");
}

}  // namespace

std::string recognitionReport(const EditorState& editor, const FontFileState& files) {
    const Font& font = editor.font;
    const std::string lines[] = {
        "Детектирован шрифт:",
        "",
        "- формат:     " + (" " + std::to_string(font.cellWidth)) + "  x " +
            (" " + std::to_string(font.cellHeight)),
        "- развертка:  " + reportScanName(font.chosenScan),
        std::string("- вид:             ") + (font.positiveFont ? "позитив" : "негатив"),
        "- набор символов:  ",
        charsetLine("знаки", 9, files.hasSigns),
        charsetLine("цифры", 7, files.hasDigits),
        charsetLine("латиница", 3, files.hasLatin),
        charsetLine("кириллица", 1, files.hasCyrillicInPlace || files.hasCyrillicAtStart),
        "",
    };
    std::string report;
    for (const std::string& line : lines) report += line + "\r";
    return report;
}

bool overlayAllowed(const EditorState& editor, const FontFileState& files) {
    if (editor.imageCleared) return true;
    return editor.font.chosenScan == editor.font.scanMode &&
           editor.font.positiveFont == files.prevPositive &&
           editor.font.cellWidth == files.prevWidth && editor.font.cellHeight == files.prevHeight;
}

void recognizeAndConfirmImport(EditorState& editor, FontFileState& files, Platform& platform) {
    platform.setMainPointer(Pointer::Hourglass);
    recognizeFontParameters(editor, files, platform);

    if (files.importAbort == 1) {
        editor.paramsKnown = false;
        platform.files().closeAll();
        files.importState = ImportCancel;
        platform.setMainPointer(Pointer::Normal);
        return;
    }
    // More than the 64 letters' bytes: the file is a full font after all.
    if (files.charsetVerdict == IncompleteCyrillic &&
        files.lastDataIndex > 64 * editor.font.bytesPerChar) {
        files.charsetVerdict = FullSet;
    }
    if (!editor.paramsKnown) {
        platform.ask(kNotRecognisedMessage, Buttons::Ok, Icon::Information, "Информация");
        platform.setMainPointer(Pointer::Normal);
        platform.files().closeAll();
        return;
    }

    const std::string report = recognitionReport(editor, files);
    files.importState = ImportReplace;
    if (files.charsetVerdict < IncompleteCyrillic) {
        const int answer =
            platform.ask(report + kLoadQuestion, Buttons::YesNoCancel, Icon::None, kQuestionTitle);
        if (answer == AnswerNo) {
            editor.paramsKnown = false;
            platform.files().closeAll();
            platform.setMainPointer(Pointer::Normal);
            return;
        }
        if (answer == AnswerCancel) files.importState = ImportCancel;
    } else if (overlayAllowed(editor, files)) {
        // The answer codes are the decision codes: Yes overlays, No replaces.
        files.importState = platform.ask(report + kOverlayQuestion, Buttons::YesNoCancel,
                                         Icon::None, kQuestionTitle);
    } else {
        const int answer =
            platform.ask(report + kReplaceQuestion, Buttons::YesNo, Icon::None, kQuestionTitle);
        files.importState = answer == AnswerYes ? ImportReplace : ImportCancel;
    }
    platform.setMainPointer(Pointer::Normal);
}

}  // namespace tsl
