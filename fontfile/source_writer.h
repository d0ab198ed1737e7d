#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tsl {

// How the items of a line are written.
struct ItemNotation {
    // Written before the two digits ("0x", "&h", "$", "#", or nothing).
    std::string prefix;
    // The "NNh" notation: the digits, then "h", with one more "0" in front of
    // every byte above 99h (9Ah included), and no prefix.
    bool hexSuffix = false;
};

// One byte as an item: two upper-case hexadecimal digits in the notation.
std::string sourceItem(std::uint8_t value, const ItemNotation& notation);

// Items per line: 6 for characters of 6 or 12 bytes, else 8, so every
// character fills whole lines.
int itemsPerLine(int bytesPerChar);

// How the lines of a font source are written.
struct SourceStyle {
    int perLine = 8;  // items a line
    std::string linePrefix;
    ItemNotation notation;
    // A negative font: its bytes are written complemented.
    bool complement = false;
};

// Font source text of the bytes: every line is the line prefix and `perLine`
// items joined by commas, ended by CR LF. Example, an 8 x 8 character with the
// ".db " prefix in the "0xNN" notation:
//   .db 0x00,0x18,0x3C,0x66,0x7E,0x66,0x66,0xC3<CR><LF>
// and without a prefix in the "NNh" notation:
//   00h,18h,3Ch,66h,7Eh,66h,66h,0C3h<CR><LF>
// The bytes make a whole number of lines in every save.
std::string fontSourceText(std::span<const std::uint8_t> bytes, const SourceStyle& style);

// The same lines without their line ends, for writing one line at a time.
std::vector<std::string> fontSourceLines(std::span<const std::uint8_t> bytes,
                                         const SourceStyle& style);

}  // namespace tsl
