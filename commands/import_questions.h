#pragma once

#include "commands/font_file_state.h"
#include "editor/editor_state.h"
#include "fontfile/recognizer.h"
#include "platform/platform.h"

namespace tsl {

inline constexpr const char* kSyntaxErrorMessage =
    "Нераспознанный синтаксис данных.Загрузка файла прекращена.";
inline constexpr const char* kNotRecognisedMessage =
    "Параметры  шрифта из данного файла \rраспознать не удалось. Попробуйте\r"
    "задать их в ручном режиме.";
inline constexpr const char* kLoadQuestion = "Загрузить с этими параметрами?\r\r";
inline constexpr const char* kOverlayQuestion =
    "Неполный кириллический знакогенератор.\rДопустимо наложение на текущий образ.\r"
    "Наложить?\r";
inline constexpr const char* kReplaceQuestion =
    "Неполный кириллический знакогенератор.\rНаложение на текущий образ недопустимо\r"
    "ввиду несовпадения параметров данного\rфайла и знакогенератора, загруженного \r"
    "в образ ранее. Загрузка приведет к \rудалению исходного образа. Загрузить?\r";

// The font's parameters as they were when the import began.
struct FontBeforeImport {
    int cellWidth = 0;
    int cellHeight = 0;
    bool positive = false;
};

// A Cyrillic-only file may be laid over an image of exactly its own format, scan
// and polarity, or over an image cleared and not replaced since.
bool overlayAllowed(const EditorState& editor, const FontBeforeImport& before,
                    const Recognition& recognition);

// Reports a recognised font and asks how to load it: ImportReplace,
// ImportOverlay or ImportCancel, and editor.paramsKnown false when the
// parameters are to be given by hand. An unrecognised font is told so and
// goes to the hand.
ImportDecision confirmImport(EditorState& editor, const FontBeforeImport& before,
                             const Recognition& recognition, Platform& platform);

}  // namespace tsl
