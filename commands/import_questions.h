#pragma once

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

// A Cyrillic-only file may be laid over an image of exactly its own format, scan
// and polarity, or over an image cleared and not replaced since.
bool overlayAllowed(const EditorState& editor, const Recognition& recognition);

// How the user wants the file loaded, as the answer to the question asked says.
enum class ImportDecision {
    // With the recognised parameters, the image replaced.
    Replace,
    // The Cyrillic letters laid over the image.
    Overlay,
    // With parameters given in the font parameters dialog, the image replaced.
    ReplaceByHand,
    Cancel
};

// Reports a recognised font and asks how to load it: replace, overlay or
// cancel, with the recognised parameters or by hand. An unrecognised font is
// told so and goes to the hand.
ImportDecision confirmImport(const EditorState& editor, const Recognition& recognition,
                             Platform& platform);

// The recognised cell format, scan and polarity become the font's.
void takeRecognisedParameters(Font& font, const Recognition& recognition);

}  // namespace tsl
