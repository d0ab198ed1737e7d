#include "fontfile/model_file.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "font/font_image.h"
#include "text/blanks.h"
#include "text/quoted.h"

namespace tsl {

namespace {

int digitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    return value < base ? value : -1;
}

// Digits beyond any byte are kept from growing without bound: the value only
// has to stay out of range.
std::optional<long long> digitsValue(std::string_view digits, int base) {
    if (digits.empty()) return std::nullopt;
    long long value = 0;
    for (char c : digits) {
        const int digit = digitValue(c, base);
        if (digit < 0) return std::nullopt;
        value = value * base + digit;
        if (value > 1'000'000) value = 1'000'000;
    }
    return value;
}

// A field is quoted in a message as printable ASCII, whatever bytes it holds.
std::string shownField(std::string_view field) {
    std::string shown;
    for (char c : field) shown.push_back(c >= 0x20 && c < 0x7F ? c : '?');
    return shown;
}

FormatFailure damaged(std::string_view path, const std::string& why) {
    return FormatFailure{"Файл модели " + inQuotes(path) + " повреждён: " + why + "."};
}

int valuesNeeded(int modelNumber) {
    return kModelVariants * kReferenceGlyphs * cellFormatByNumber(modelNumber)->bytesPerChar;
}

}  // namespace

std::optional<long long> modelFieldNumber(std::string_view field) {
    if (field.size() > 2 && field[0] == '&' && (field[1] == 'H' || field[1] == 'h')) {
        return digitsValue(field.substr(2), 16);
    }
    bool negative = false;
    if (!field.empty() && (field[0] == '-' || field[0] == '+')) {
        negative = field[0] == '-';
        field.remove_prefix(1);
    }
    const std::optional<long long> value = digitsValue(field, 10);
    if (!value) return std::nullopt;
    return negative ? -*value : *value;
}

namespace {

// The next field from `position`, at most kModelFieldLimit characters of it
// and whether it was longer; `position` moves past its end.
bool endsField(char c) {
    return c == ',' || c == '\n' || c == '\r';
}

struct FieldHead {
    std::string_view text;
    bool cut = false;
};

// Past the comma or line end at `position`, if any.
void skipFieldEnd(std::string_view text, std::size_t& position) {
    if (position == text.size()) return;
    if (text[position] == '\r' && position + 1 < text.size() && text[position + 1] == '\n') {
        ++position;
    }
    ++position;
}

// The shipped files hold plain numbers, one to three digits of a value up to
// 255, each ended by a comma or a line end. Those are read here from
// `position` on, one character at a time and with no branch on what each one
// is, which varies too much to be foreseen; a CR LF is read as two field ends
// with an empty field between them, which holds no number either way. Returns
// the start of the first field that is not such a number (or is left open at
// the end of the text), or where the buffer was found full: the general
// reading takes on from there.
std::size_t readPlainNumbers(std::string_view text, std::size_t position, ModelBuffer& buffer,
                             std::size_t& stored) {
    std::size_t fieldStart = position;
    std::uint32_t value = 0;
    std::uint32_t digits = 0;
    for (std::size_t i = position; i < text.size() && stored < buffer.size(); ++i) {
        const char c = text[i];
        const std::uint32_t digit = static_cast<unsigned char>(c) - std::uint32_t{'0'};
        const bool isDigit = digit < 10;
        const bool ends = endsField(c);
        if (!isDigit && !ends) break;
        // Written on every character, kept only where a number ends.
        buffer[stored] = static_cast<std::uint8_t>(value);
        stored += ends && digits > 0;
        value = isDigit ? value * 10 + digit : 0;
        digits = isDigit ? digits + 1 : 0;
        if (value > 255 || digits > 3) break;
        fieldStart = ends ? i + 1 : fieldStart;
    }
    // The slot after the last number holds what was written on the way.
    if (stored < buffer.size()) buffer[stored] = 0;
    return fieldStart;
}

// The next field from `position`, at most kModelFieldLimit characters of it
// and whether it was longer; `position` moves past its end.
FieldHead nextField(std::string_view text, std::size_t& position) {
    const std::size_t start = position;
    while (position < text.size() && !endsField(text[position])) ++position;
    const std::size_t length = position - start;
    if (length > kModelFieldLimit) {
        return {withoutBlanks(text.substr(start, kModelFieldLimit), Blanks::SpacesAndTabs), true};
    }
    skipFieldEnd(text, position);
    return {withoutBlanks(text.substr(start, length), Blanks::SpacesAndTabs)};
}

}  // namespace

namespace {

// Reads the fields of `text` into `modelBuffer` after its first `stored`
// numbers; the failure, if any.
std::optional<FormatFailure> readFields(ModelBuffer& modelBuffer, std::size_t& stored,
                                        std::string_view text, std::string_view path) {
    std::size_t position = 0;
    for (;;) {
        position = readPlainNumbers(text, position, modelBuffer, stored);
        if (position >= text.size()) break;
        const FieldHead head = nextField(text, position);
        if (head.cut) {
            return damaged(path, "поле " + inQuotes(shownField(head.text) + "…") + " длиннее " +
                                     std::to_string(kModelFieldLimit) + " знаков");
        }
        const std::optional<long long> number = modelFieldNumber(head.text);
        if (!number) continue;
        if (stored == modelBuffer.size()) {
            return FormatFailure{"Файл модели " + inQuotes(path) + " содержит больше " +
                                 std::to_string(modelBuffer.size()) + " чисел."};
        }
        if (*number < 0 || *number > 255) {
            return FormatFailure{"Файл модели " + inQuotes(path) + ": число " +
                                 shownField(head.text) + " вне диапазона 0..255."};
        }
        modelBuffer[stored++] = static_cast<std::uint8_t>(*number);
    }
    return std::nullopt;
}

// Missing values would read as empty glyphs and mislead every comparison.
std::optional<FormatFailure> checkCount(std::size_t stored, int modelNumber,
                                        std::string_view path) {
    const int needed = valuesNeeded(modelNumber);
    if (static_cast<int>(stored) < needed) {
        return damaged(
            path, "чисел в нём " + std::to_string(stored) + ", а нужно " + std::to_string(needed));
    }
    return std::nullopt;
}

// Fills `modelBuffer`, zeroed, from the file's text; the failure, if any.
std::optional<FormatFailure> readModelInto(ModelBuffer& modelBuffer, std::string_view text,
                                           int modelNumber, std::string_view path) {
    std::size_t stored = 0;
    if (auto failure = readFields(modelBuffer, stored, text, path)) return failure;
    return checkCount(stored, modelNumber, path);
}

// A whole model file is a few pages; a piece holds it at once.
constexpr std::size_t kModelPiece = 1 << 16;

// The same reading of a text read in pieces. Each piece is read up to its last
// field end, and the field left open there goes before the next piece, so that
// the fields read are the whole text's: a CR LF split between two pieces reads
// as two field ends, with an empty field between them that holds no number. An
// open field longer than a field may be is read as it stands, and refused. The
// reading stops at the first failure.
std::optional<FormatFailure> readModelPieces(ModelBuffer& modelBuffer, const ReadPiece& read,
                                             int modelNumber, std::string_view path) {
    const auto piece = std::make_unique_for_overwrite<char[]>(kModelPiece);
    std::size_t stored = 0;
    std::size_t open = 0;
    for (;;) {
        Outcome<std::size_t> got = read(piece.get() + open, kModelPiece - open);
        if (auto* failure = std::get_if<FormatFailure>(&got)) return std::move(*failure);
        const std::size_t length = std::min(std::get<std::size_t>(got), kModelPiece - open);
        const std::string_view text(piece.get(), open + length);
        std::size_t upTo = text.size();
        if (length > 0) {
            const std::size_t lastEnd = text.find_last_of(",\r\n");
            upTo = lastEnd == std::string_view::npos ? 0 : lastEnd + 1;
            if (text.size() - upTo > kModelFieldLimit) upTo = text.size();
        }
        if (auto failure = readFields(modelBuffer, stored, text.substr(0, upTo), path)) {
            return failure;
        }
        if (length == 0) return checkCount(stored, modelNumber, path);
        open = text.size() - upTo;
        std::memmove(piece.get(), piece.get() + upTo, open);
    }
}

}  // namespace

Outcome<ModelBuffer> parseModelFile(std::string_view text, int modelNumber, std::string_view path) {
    Outcome<ModelBuffer> result{std::in_place_type<ModelBuffer>};
    if (auto failure = readModelInto(std::get<ModelBuffer>(result), text, modelNumber, path)) {
        result = std::move(*failure);
    }
    return result;
}

Outcome<ModelBuffer> parseModelFile(const ReadPiece& read, int modelNumber, std::string_view path) {
    Outcome<ModelBuffer> result{std::in_place_type<ModelBuffer>};
    if (auto failure = readModelPieces(std::get<ModelBuffer>(result), read, modelNumber, path)) {
        result = std::move(*failure);
    }
    return result;
}

Outcome<ModelSet> loadModelSet(const std::array<std::string, kModelFormats>& paths,
                               const OpenText& open) {
    // Every return is of `result`, which is then built in place of the caller's.
    Outcome<ModelSet> result{std::in_place_type<ModelSet>};
    for (int model = 0; model < kModelFormats; ++model) {
        Outcome<ReadPiece> text = open(paths[model]);
        ModelBuffer& buffer = std::get<ModelSet>(result)[model];
        std::optional<FormatFailure> failure;
        if (auto* unopened = std::get_if<FormatFailure>(&text)) {
            failure = std::move(*unopened);
        } else {
            failure = readModelPieces(buffer, std::get<ReadPiece>(text), model, paths[model]);
        }
        if (failure) {
            result = std::move(*failure);
            return result;
        }
    }
    return result;
}

}  // namespace tsl
