#pragma once

#include <string>

#include "editor/editor_state.h"
#include "fontfile/fontfile_state.h"
#include "platform/platform.h"

namespace tsl {

// What was found in a file, as the questions show it before their question part.
std::string recognitionReport(const EditorState& editor, const FontFileState& files);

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
bool overlayAllowed(const EditorState& editor, const FontFileState& files);

// Recognises the chosen file, reports what was found and asks how to load it;
// the decision comes back in files.importState (7 replace, 6 overlay, 2 give
// up) and editor.paramsKnown (false: the parameters are to be given by hand).
// A failure of the recognition passes through with the hourglass still shown.
void recognizeAndConfirmImport(EditorState& editor, FontFileState& files, Platform& platform);

}  // namespace tsl
