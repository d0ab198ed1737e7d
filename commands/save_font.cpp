/*
 * Turns the font in the editor into source text lines and writes them to a file the user names.
 * The save command settles the character range first, because the suggested file name and the
 * window of image bytes both derive from it, then asks for a path and hands the opened file to the
 * writer. The number prefix in the file state outlives a save, so one save's notation can carry
 * into the next. The font is marked as saved only after the writing has finished without an
 * exception.
 */
#include "commands/save_font.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "commands/failure_message.h"
#include "commands/output_range.h"
#include "editor/font_commands.h"
#include "platform/shown_text.h"

namespace tsl {

namespace {

std::string twoDigits(int n) {
    std::string digits = std::to_string(n);
    return n < 10 ? digits.insert(0, 1, '0') : digits;
}

// The two directions share one numbering, so each has its own offset: scan 0 becomes v1, and scan
// 2 becomes h1.
std::string scanTag(ScanMode scan) {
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

// The notation is taken once the file is open: a file that cannot be made
// leaves the number prefix of the last save.
void writeFontSource(const EditorState& editor, FontFileState& files, Replacement& file,
                     std::span<const std::uint8_t> bytes) {
    const OutputSettings& out = editor.output;
    const SourceStyle style{
        itemsPerLine(editor.font.format.bytesPerChar), outputLinePrefix(out.lineFormat),
        takeNumberNotation(out.numberNotation, files.numberPrefix), !editor.font.positive};
    for (const std::string& line : fontSourceLines(bytes, style)) file.writeLine(line);
    // Reached only when each line was written; an exception from writeLine skips it and goes to
    // the handler in saveFont.
    file.finish();
}

}  // namespace

std::string defaultFontFileName(const Font& font, std::optional<OutputRange> partialRange) {
    std::string name = "Font" + twoDigits(font.format.width) + "x" + twoDigits(font.format.height) +
                       scanTag(font.scan) + (font.positive ? "p" : "n");
    // The range holds indices, so kFirstCode is added back before comparing with codes. Codes 65
    // to 90 end below C0h and give LAT; a range from 192 gives RUS. As first is below last, the
    // two tags cannot both be added.
    if (partialRange && partialRange->last + kFirstCode < 0xC0) name += "LAT";
    if (partialRange && partialRange->first + kFirstCode == 0xC0) name += "RUS";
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
    // This notation leaves numberPrefix alone: after a save with $NN and one with NNh, an unlisted
    // text still gets the $ prefix.
    if (numberFormat == "NNh") return {"", true};
    return {numberPrefix, false};
}

void saveFont(EditorState& editor, FontFileState& files, Platform& platform) {
    const OutputSettings& out = editor.output;
    const int bytesPerChar = editor.font.format.bytesPerChar;
    const bool partial = out.partialRange;
    OutputRange range{0, kCharacterCount - 1};
    if (partial) {
        const std::optional<OutputRange> typed = outputRange(out.firstCode, out.lastCode);
        if (!typed) {
            platform.ask(kRangeMessage, Buttons::Ok, Icon::Exclamation, "Ошибка!");
            return;
        }
        range = *typed;
    }
    // Both ends are inclusive, hence the + 1. Codes 65 to 90 are indices 33 to 58, so at 8 bytes
    // per character the save takes 208 bytes from offset 264.
    const int byteCount = (range.last - range.first + 1) * bytesPerChar;
    const std::string fileName =
        defaultFontFileName(editor.font, partial ? std::optional(range) : std::nullopt);
    const std::span<const std::uint8_t> bytes =
        std::span(editor.font.image)
            .subspan(static_cast<std::size_t>(range.first * bytesPerChar),
                     static_cast<std::size_t>(byteCount));
    // Declared outside the try block so that the handler can pass it to the message; it is still
    // empty when the dialog itself throws.
    std::optional<std::string> path;
    try {
        path = platform.saveFileDialog(saveDialogRequest(platform, fileName));
        // A cancelled dialog leaves before markFontSaved, so the change marks and the typed range
        // survive.
        if (!path) return;
        const std::unique_ptr<Replacement> file = platform.files().replace(*path);
        writeFontSource(editor, files, *file, bytes);
    } catch (const std::exception& failure) {
        platform.ask(shownText(failureMessage(failure, failedAction("сохранить", path))),
                     Buttons::Ok, Icon::None);
        return;
    }
    markFontSaved(editor);
}

}  // namespace tsl
