#include "fontfile/source_writer.h"

namespace tsl {

std::string sourceItem(std::uint8_t value, const ItemNotation& notation) {
    static const char* const digits = "0123456789ABCDEF";
    std::string hex{digits[value >> 4], digits[value & 0x0F]};
    if (notation.hexSuffix) {
        // Kept from the first release: the extra "0" starts at 9Ah, not at A0h.
        return (value > 0x99 ? "0" : "") + hex + "h";
    }
    return notation.prefix + hex;
}

int itemsPerLine(int bytesPerChar) { return bytesPerChar == 6 || bytesPerChar == 12 ? 6 : 8; }

std::string fontSourceText(const std::uint8_t* bytes, int count, int perLine,
                           const std::string& linePrefix, const ItemNotation& notation,
                           bool complement) {
    std::string text;
    text.reserve(static_cast<std::size_t>(count) * 6 + 64);
    int position = 0;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t value = complement ? static_cast<std::uint8_t>(~bytes[i]) : bytes[i];
        if (position == 0) text += linePrefix;
        text += sourceItem(value, notation);
        if (position < perLine - 1) {
            text += ',';
            ++position;
        } else {
            text += "\r\n";
            position = 0;
        }
    }
    return text;
}

}  // namespace tsl
