#include "fontfile/model_file.h"

#include "editor/font_image.h"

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
std::string_view withoutBlanks(std::string_view field) {
    const std::size_t first = field.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return field.substr(first, field.find_last_not_of(" \t") - first + 1);
}

struct FieldHead {
    std::string_view text;
    bool cut = false;
};

FieldHead nextField(std::string_view text, std::size_t& position) {
    const std::size_t start = position;
    while (position < text.size()) {
        const char c = text[position];
        if (c == ',' || c == '\n' || c == '\r') break;
        if (position - start == kModelFieldLimit) {
            return {withoutBlanks(text.substr(start, kModelFieldLimit)), true};
        }
        ++position;
    }
    const std::string_view field = text.substr(start, position - start);
    if (position < text.size()) {
        if (text[position] == '\r' && position + 1 < text.size() && text[position + 1] == '\n') {
            ++position;
        }
        ++position;
    }
    return {withoutBlanks(field)};
}

}  // namespace

Outcome<ModelBuffer> parseModelFile(std::string_view text, int modelNumber, std::string_view path) {
    Outcome<ModelBuffer> result{std::in_place_type<ModelBuffer>};
    ModelBuffer& modelBuffer = std::get<ModelBuffer>(result);
    std::size_t position = 0;
    std::size_t stored = 0;
    while (position < text.size()) {
        const FieldHead head = nextField(text, position);
        if (head.cut) {
            return damaged(path, "поле «" + shownField(head.text) + "…» длиннее " +
                                     std::to_string(kModelFieldLimit) + " знаков");
        }
        const std::optional<long long> number = modelFieldNumber(head.text);
        if (!number) continue;
        if (stored == modelBuffer.size()) {
            return FormatFailure{"Файл модели " + quoted(path) + " содержит больше " +
                                 std::to_string(modelBuffer.size()) + " чисел."};
        }
        if (*number < 0 || *number > 255) {
            return FormatFailure{"Файл модели " + quoted(path) + ": число " +
                                 shownField(head.text) + " вне диапазона 0..255."};
        }
        modelBuffer[stored++] = static_cast<std::uint8_t>(*number);
    }
    // Missing values would read as empty glyphs and mislead every comparison.
    const int needed = valuesNeeded(modelNumber);
    if (static_cast<int>(stored) < needed) {
        return damaged(
            path, "чисел в нём " + std::to_string(stored) + ", а нужно " + std::to_string(needed));
    }
    return result;
}

Outcome<ModelSet> loadModelSet(const std::array<std::string, kModelFormats>& paths,
                               const ReadText& read) {
    Outcome<ModelSet> result{std::in_place_type<ModelSet>};
    for (int model = 0; model < kModelFormats; ++model) {
        Outcome<std::string> text = read(paths[model]);
        if (auto* failure = std::get_if<FormatFailure>(&text)) return *failure;
        Outcome<ModelBuffer> buffer =
            parseModelFile(std::get<std::string>(text), model, paths[model]);
        if (auto* failure = std::get_if<FormatFailure>(&buffer)) return *failure;
        std::get<ModelSet>(result)[model] = std::get<ModelBuffer>(buffer);
    }
    return result;
}

}  // namespace tsl
