#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/font_image.h"
#include "platform/platform.h"

namespace tsl {

// The mode word that sends parsed bytes to the import buffer; any other text
// sends them to the font image.
inline constexpr const char* kAutoMode = "Авто...";
inline constexpr int kParseLimit = kLargestFontBytes;
inline constexpr std::size_t kLongestLine = 32767;

inline constexpr const char* kSyntaxErrorMessage =
    "Нераспознанный синтаксис данных.Загрузка файла прекращена.";

// What one item of a data line stands for.
enum class ItemKind { Byte, NotHex, SyntaxError };
struct ParsedItem {
    ItemKind kind;
    std::uint8_t value = 0;
};

// One item, its blanks already removed, by the five accepted forms in order:
// $NN or #NN; &hNN or &HNN; 0xNN; NNh or NNH; and any character, NN, h or H.
ParsedItem parseItem(std::string_view item);

// The items of one line as the reader sees them, after the rules for blank,
// comment and keyword lines; nothing for a skipped line. Block comments are the
// caller's: this sees one line alone.
std::vector<std::string_view> lineItems(std::string_view line);

struct ParseBuffers {
    FontImage& importBytes;
    FontImage& fontImage;
    int& lastDataIndex;
};

// Reads the data lines of the file open under `file` into the buffer the mode
// selects, complemented when `positive` is false, at most 16128 bytes, and
// closes every open file. A syntax error shows its message, sets `abortFlag`
// and leaves lastDataIndex as it was. A file that ends inside a block comment,
// a data line longer than 32767 characters and a read failure throw
// FileFailure, leaving the files open for the caller's failure handling.
void parseDataLines(std::uint8_t& abortFlag, const std::string& path, int& count, int file,
                    bool positive, const std::string& mode, ParseBuffers buffers,
                    Platform& platform);

}  // namespace tsl
