#include "fontfile/model_file.h"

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

std::string quoted(const std::string& path) {
    return "«" + path + "»";
}

// A field is quoted in a message as printable ASCII, whatever bytes it holds.
std::string shownField(const std::string& field) {
    std::string shown;
    for (char c : field) shown.push_back(c >= 0x20 && c < 0x7F ? c : '?');
    return shown;
}

FileFailure damaged(const std::string& path, const std::string& why) {
    return FileFailure("Файл модели " + quoted(path) + " повреждён: " + why + ".");
}

int valuesNeeded(int modelNumber) {
    return kModelVariants * kReferenceGlyphs * cellFormatByNumber(modelNumber)->bytesPerChar;
}

}  // namespace

std::string modelFilePath(Platform& platform, int modelNumber) {
    return joinPath(platform.programFolder(), "Model/t" + std::to_string(modelNumber) + ".mod");
}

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

void loadModelFile(int modelNumber, int file, ModelBuffer& modelBuffer, Platform& platform) {
    const std::string path = modelFilePath(platform, modelNumber);
    TextFiles& files = platform.files();
    modelBuffer.fill(0);
    files.openInput(file, path);
    std::size_t position = 0;
    while (!files.atEnd(file)) {
        const BoundedField head = files.readFieldHead(file, kModelFieldLimit);
        const std::string& field = head.text;
        if (head.cut) {
            throw damaged(path, "поле «" + shownField(field) + "…» длиннее " +
                                    std::to_string(kModelFieldLimit) + " знаков");
        }
        const std::optional<long long> number = modelFieldNumber(field);
        if (!number) continue;
        if (position == modelBuffer.size()) {
            throw FileFailure("Файл модели " + quoted(path) + " содержит больше " +
                              std::to_string(modelBuffer.size()) + " чисел.");
        }
        if (*number < 0 || *number > 255) {
            throw FileFailure("Файл модели " + quoted(path) + ": число " + shownField(field) +
                              " вне диапазона 0..255.");
        }
        modelBuffer[position++] = static_cast<std::uint8_t>(*number);
    }
    // Missing values would read as empty glyphs and mislead every comparison.
    const int needed = valuesNeeded(modelNumber);
    if (static_cast<int>(position) < needed) {
        throw damaged(path, "чисел в нём " + std::to_string(position) + ", а нужно " +
                                std::to_string(needed));
    }
    files.closeAll();
}

}  // namespace tsl
