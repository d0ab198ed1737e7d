/*
 * Turns font bytes into source text in layers: one byte becomes an item, items are joined into
 * lines, and the lines gain their CR LF ends only in the whole-text form.
 */
#include "fontfile/source_writer.h"

namespace tsl {

namespace {

void appendItem(std::string& out, std::uint8_t value, const ItemNotation& notation) {
    static const char* const digits = "0123456789ABCDEF";
    // The extra "0" starts at 9Ah, not at A0h where the first digit becomes a
    // letter: the format writes it so, and the reader takes both lengths.
    if (notation.hexSuffix && value > 0x99) out += '0';
    if (!notation.hexSuffix) out += notation.prefix;
    out += digits[value >> 4];
    out += digits[value & 0x0F];
    if (notation.hexSuffix) out += 'h';
}

}  // namespace

std::string sourceItem(std::uint8_t value, const ItemNotation& notation) {
    std::string item;
    appendItem(item, value, notation);
    return item;
}

int itemsPerLine(int bytesPerChar) {
    return bytesPerChar == 6 || bytesPerChar == 12 ? 6 : 8;
}

std::vector<std::string> fontSourceLines(std::span<const std::uint8_t> bytes,
                                         const SourceStyle& style) {
    // `perLine` must not be 0, as it divides here and below; empty input gives no lines.
    const int count = static_cast<int>(bytes.size());
    const int perLine = style.perLine;
    const bool complement = style.complement;
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count / perLine + 1));
    for (int i = 0; i < count; ++i) {
        // `~` works on a promoted int, so the cast keeps the low eight bits: 18h becomes E7h.
        const std::uint8_t value = complement ? static_cast<std::uint8_t>(~bytes[i]) : bytes[i];
        const int position = i % perLine;
        if (position == 0) {
            lines.push_back(style.linePrefix);
        } else {
            // The comma goes before every item but a line's first, so no line ends in one, even a
            // short last line.
            lines.back() += ',';
        }
        appendItem(lines.back(), value, style.notation);
    }
    return lines;
}

std::string fontSourceText(std::span<const std::uint8_t> bytes, const SourceStyle& style) {
    std::string text;
    // Only an estimate: an item and its comma take at most five characters in the "0xNN" and "NNh"
    // notations, and a longer line prefix just makes the string grow.
    text.reserve(bytes.size() * 6);
    for (const std::string& line : fontSourceLines(bytes, style)) {
        text += line;
        text += "\r\n";
    }
    return text;
}

}  // namespace tsl
