#pragma once

#include <optional>
#include <string>

#include "commands/font_file_state.h"
#include "commands/output_range.h"
#include "editor/editor_state.h"
#include "font/font_image.h"
#include "fontfile/source_writer.h"
#include "platform/platform.h"

namespace tsl {

inline constexpr const char* kRangeMessage = "Некорректно задана область вывода!";

// "Font", width and height in two digits, the scan tag (v1, v2, h1, h2), the
// polarity tag (p or n), and "LAT" for a range ending below C0h or "RUS" for a
// range starting at C0h: Font08x08v1p, Font16x24h1pLAT. No range: the whole font.
std::string defaultFontFileName(const Font& font, std::optional<OutputRange> partialRange);

// The line format box's text, compared without regard to letter case: "Data ",
// ".db " or nothing.
std::string outputLinePrefix(const std::string& lineFormat);

// The number notation box's text, compared exactly. A listed prefix notation becomes the number
// prefix `numberPrefix`; any other text keeps the prefix of the last save that set one.
ItemNotation takeNumberNotation(const std::string& numberFormat, std::string& numberPrefix);

// The save command: writes the whole font, or the range of the two code fields
// when the partial range box is ticked, to the file the user names.
void saveFont(EditorState& editor, FontFileState& files, Platform& platform);

}  // namespace tsl
