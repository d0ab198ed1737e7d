#include "commands/save_font.h"

#include <algorithm>
#include <exception>

#include "commands/failure_message.h"
#include "commands/output_range.h"
#include "editor/font_commands.h"

namespace tsl {

namespace {

std::string twoDigits(int n) {
    std::string digits = std::to_string(n);
    return n < 10 ? digits.insert(0, 1, '0') : digits;
}

std::string scanTag(int scan) {
    const bool vertical = isVerticalScan(scan);
    std::string tag(1, vertical ? 'v' : 'h');
    return tag += std::to_string(vertical ? scan + 1 : scan - 1);
}

std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

FileDialogRequest saveDialogRequest(Platform& platform, const std::string& fileName) {
    return {"Сохранить знакогенератор как...",
            {{"Знакогенератор ", "*.fnt"}},
            platform.programFolder(),
            fileName};
}

void writeFontSource(const EditorState& editor, FontFileState& files, TextFiles& textFiles,
                     const std::string& path, const OutputRange& range, int byteCount) {
    const OutputSettings& out = editor.output;
    ReplacementFile file(textFiles, path);
    const std::string prefix = outputLinePrefix(out.lineFormat);
    const ItemNotation notation = takeNumberNotation(out.numberNotation, files.numberPrefix);
    const int start = range.first * editor.font.format.bytesPerChar;
    for (const std::string& line : fontSourceLines(editor.font.image.data() + start, byteCount,
                                                   itemsPerLine(editor.font.format.bytesPerChar),
                                                   prefix, notation, out.negative)) {
        file.writeLine(line);
    }
    file.finish();
}

}  // namespace

std::string defaultFontFileName(const Font& font, bool negative, bool partial, int firstCode,
                                int lastCode) {
    std::string name = "Font" + twoDigits(font.format.width) + "x" + twoDigits(font.format.height) +
                       scanTag(font.scan) + (negative ? "n" : "p");
    if (partial && lastCode < 0xC0) name += "LAT";
    if (partial && firstCode == 0xC0) name += "RUS";
    return name;
}

std::string outputLinePrefix(const std::string& lineFormat) {
    const std::string format = lowerAscii(lineFormat);
    if (format == "data code") return "Data ";
    if (format == ".db code") return ".db ";
    return "";
}

ItemNotation takeNumberNotation(const std::string& numberFormat, std::string& numberPrefix) {
    static const std::pair<std::string_view, std::string_view> kPrefixes[] = {
        {"0xNN", "0x"}, {"&hNN", "&h"}, {"$NN", "$"}, {"#NN", "#"}};
    for (const auto& [format, prefix] : kPrefixes) {
        if (numberFormat == format) numberPrefix = prefix;
    }
    if (numberFormat == "NNh") return {"", true};
    return {numberPrefix, false};
}

void saveFont(EditorState& editor, FontFileState& files, Platform& platform) {
    const OutputSettings& out = editor.output;
    const int bytesPerChar = editor.font.format.bytesPerChar;
    const bool partial = out.partialRange;
    // A whole-font save records the last index as 255, as it always has, though
    // only 224 characters exist.
    OutputRange range{0, 255};
    int byteCount = kCharacterCount * bytesPerChar;
    if (partial) {
        const std::optional<OutputRange> typed = outputRange(out.firstCode, out.lastCode);
        if (!typed) {
            platform.ask(kRangeMessage, Buttons::Ok, Icon::Exclamation, "Ошибка!");
            return;
        }
        range = *typed;
        byteCount = (range.last - range.first + 1) * bytesPerChar;
    }
    const std::string fileName = defaultFontFileName(
        editor.font, out.negative, partial, range.first + kFirstCode, range.last + kFirstCode);
    std::optional<std::string> path;
    try {
        path = platform.saveFileDialog(saveDialogRequest(platform, fileName));
        if (!path) return;
        writeFontSource(editor, files, platform.files(), *path, range, byteCount);
    } catch (const std::exception& failure) {
        platform.ask(failureMessage(failure, failedAction("сохранить", path)), Buttons::Ok,
                     Icon::None);
        return;
    }
    markFontSaved(editor);
}

}  // namespace tsl
