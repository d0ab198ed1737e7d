#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "font/font_image.h"
#include "fontfile/format_failure.h"
#include "fontfile/text_pieces.h"

namespace tsl {

inline constexpr int kParseLimit = kLargestFontBytes;
inline constexpr std::size_t kLongestLine = 32767;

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

// The data bytes of a font source file as written, at most 16128 of them; the
// rest of the buffer stays 0, which is how a short file's missing characters
// read.
struct ParsedSource {
    std::array<std::uint8_t, kParseLimit> bytes{};
    int count = 0;
    int lastDataIndex() const { return count - 1; }
};

// An item that is no byte in any accepted form: the file is not read on.
struct SourceSyntaxError {};

using ParseResult = std::variant<ParsedSource, SourceSyntaxError, FormatFailure>;

// Reads the data lines of a file's text. A line ends at CR LF or at a lone CR;
// a lone LF is part of the line. A file that ends inside a block comment and a
// data line longer than 32767 characters are failures naming `fileName`.
ParseResult parseFontSource(std::string_view text, std::string_view fileName);

// The same reading of a text read in pieces, with the same result: it reads no
// further than the parse goes (a piece past it at most) and holds a piece at a
// time, however long the file. A piece that cannot be read is the failure.
ParseResult parseFontSource(const ReadPiece& read, std::string_view fileName);

}  // namespace tsl
