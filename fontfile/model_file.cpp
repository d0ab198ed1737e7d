#include "fontfile/model_file.h"

#include <utility>

#include "editor/font_image.h"

namespace tsl {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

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

std::string quoted(std::string_view path) {
    return "«" + std::string(path) + "»";
}

// A field is quoted in a message as printable ASCII, whatever bytes it holds.
std::string shownField(std::string_view field) {
    std::string shown;
    for (char c : field) shown.push_back(c >= 0x20 && c < 0x7F ? c : '?');
    return shown;
}

FormatFailure damaged(std::string_view path, const std::string& why) {
    return FormatFailure{"Файл модели " + quoted(path) + " повреждён: " + why + "."};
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
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view withoutBlanks(std::string_view field) {
    std::size_t first = 0;
    std::size_t last = field.size();
    while (first < last && isBlank(field[first])) ++first;
    while (last > first && isBlank(field[last - 1])) --last;
    return field.substr(first, last - first);
}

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

// The shipped files hold plain numbers of one to three digits, each followed by
// a comma or a line end: those are read here without a branch on their length,
// which varies too much to be foreseen, into `field` and `value`; false for any
// other field, and near the end of the text, where the general reading serves.
bool readPlainNumber(std::string_view text, std::size_t& position, std::string_view& field,
                     int& value) {
    if (text.size() - position < 5) return false;
    const char* p = text.data() + position;
    const int d0 = isDigit(p[0]);
    const int d1 = d0 & isDigit(p[1]);
    const int d2 = d1 & isDigit(p[2]);
    const std::size_t length = static_cast<std::size_t>(d0 + d1 + d2);
    if (length == 0 || !endsField(p[length])) return false;
    const int one = p[0] - '0';
    const int two = one * 10 + (p[1] - '0');
    const int three = two * 10 + (p[2] - '0');
    value = length == 3 ? three : length == 2 ? two : one;
    field = {p, length};
    const bool crLf = p[length] == '\r' && p[length + 1] == '\n';
    position += length + 1 + (crLf ? 1 : 0);
    return true;
}

// The next field from `position`, at most kModelFieldLimit characters of it
// and whether it was longer; `position` moves past its end.
FieldHead nextField(std::string_view text, std::size_t& position) {
    const std::size_t start = position;
    while (position < text.size() && !endsField(text[position])) ++position;
    const std::size_t length = position - start;
    if (length > kModelFieldLimit) {
        return {withoutBlanks(text.substr(start, kModelFieldLimit)), true};
    }
    skipFieldEnd(text, position);
    return {withoutBlanks(text.substr(start, length))};
}

}  // namespace

namespace {

// Fills `modelBuffer`, zeroed, from the file's text; the failure, if any.
std::optional<FormatFailure> readModelInto(ModelBuffer& modelBuffer, std::string_view text,
                                           int modelNumber, std::string_view path) {
    std::size_t position = 0;
    std::size_t stored = 0;
    while (position < text.size()) {
        std::string_view field;
        int plain = 0;
        std::optional<long long> number;
        if (readPlainNumber(text, position, field, plain)) {
            number = plain;
        } else {
            const FieldHead head = nextField(text, position);
            if (head.cut) {
                return damaged(path, "поле «" + shownField(head.text) + "…» длиннее " +
                                         std::to_string(kModelFieldLimit) + " знаков");
            }
            field = head.text;
            number = modelFieldNumber(field);
        }
        if (!number) continue;
        if (stored == modelBuffer.size()) {
            return FormatFailure{"Файл модели " + quoted(path) + " содержит больше " +
                                 std::to_string(modelBuffer.size()) + " чисел."};
        }
        if (*number < 0 || *number > 255) {
            return FormatFailure{"Файл модели " + quoted(path) + ": число " + shownField(field) +
                                 " вне диапазона 0..255."};
        }
        modelBuffer[stored++] = static_cast<std::uint8_t>(*number);
    }
    // Missing values would read as empty glyphs and mislead every comparison.
    const int needed = valuesNeeded(modelNumber);
    if (static_cast<int>(stored) < needed) {
        return damaged(
            path, "чисел в нём " + std::to_string(stored) + ", а нужно " + std::to_string(needed));
    }
    return std::nullopt;
}

}  // namespace

Outcome<ModelBuffer> parseModelFile(std::string_view text, int modelNumber, std::string_view path) {
    Outcome<ModelBuffer> result{std::in_place_type<ModelBuffer>};
    if (auto failure = readModelInto(std::get<ModelBuffer>(result), text, modelNumber, path)) {
        result = std::move(*failure);
    }
    return result;
}

Outcome<ModelSet> loadModelSet(const std::array<std::string, kModelFormats>& paths,
                               const ReadText& read) {
    // Every return is of `result`, which is then built in place of the caller's.
    Outcome<ModelSet> result{std::in_place_type<ModelSet>};
    for (int model = 0; model < kModelFormats; ++model) {
        Outcome<std::string> text = read(paths[model]);
        ModelBuffer& buffer = std::get<ModelSet>(result)[model];
        std::optional<FormatFailure> failure;
        if (auto* unread = std::get_if<FormatFailure>(&text)) {
            failure = std::move(*unread);
        } else {
            failure = readModelInto(buffer, std::get<std::string>(text), model, paths[model]);
        }
        if (failure) {
            result = std::move(*failure);
            return result;
        }
    }
    return result;
}

}  // namespace tsl
