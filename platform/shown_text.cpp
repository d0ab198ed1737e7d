/*
 * Walks the text once from the front: the length measured at each position decides whether the
 * loop copies a whole sequence or escapes one byte.
 */
#include "platform/shown_text.h"

#include <cstddef>

namespace tsl {

namespace {

bool continues(unsigned char c) {
    return c >= 0x80 && c <= 0xBF;
}

// The length of the valid UTF-8 sequence at `at`, 0 when none starts there.
// Overlong forms, surrogates and code points past U+10FFFF are not valid.
std::size_t sequenceAt(std::string_view text, std::size_t at) {
    // Past the end this reads as 0, which no continuation range admits, so a sequence cut short
    // gives 0.
    const auto byte = [&](std::size_t i) {
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return continues(byte(1)) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // E0 80 80 would be overlong and ED A0 80 is the surrogate U+D800, so these leads narrow
        // the second byte's range.
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return byte(1) >= low && byte(1) <= high && continues(byte(2)) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // F0 90 80 80 is U+10000 and F4 8F BF BF is U+10FFFF, the ends of the four-byte range.
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return byte(1) >= low && byte(1) <= high && continues(byte(2)) && continues(byte(3)) ? 4
                                                                                             : 0;
    }
    return 0;
}

}  // namespace

std::string shownText(std::string_view text) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequenceAt(text, at);
        if (length > 0) {
            shown.append(text, at, length);
            at += length;
            continue;
        }
        // Steps over one byte only, as the next may start a valid sequence: E2 41 becomes \xE2A.
        const auto c = static_cast<unsigned char>(text[at++]);
        shown += "\\x";
        shown += kDigits[c >> 4];
        shown += kDigits[c & 0xF];
    }
    return shown;
}

}  // namespace tsl
