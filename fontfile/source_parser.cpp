#include "fontfile/source_parser.h"

namespace tsl {

namespace {

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// A blank is the space alone: a tab is part of the item and makes it wrong.
std::string_view trimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

bool isCommentChar(char c) {
    return c == '\'' || c == ';' || c == '/';
}

ParsedItem fromDigits(char high, char low) {
    if (!isHexDigit(high) || !isHexDigit(low)) return {ItemKind::NotHex};
    return {ItemKind::Byte, static_cast<std::uint8_t>(hexValue(high) * 16 + hexValue(low))};
}

bool endsWithH(std::string_view item) {
    return item.back() == 'h' || item.back() == 'H';
}

bool skippedWhole(std::string_view head, std::size_t length) {
    if (length == 0 || (length == 1 && head == " ")) return true;
    return length > 0 && isCommentChar(head[0]);
}

}  // namespace

ParsedItem parseItem(std::string_view item) {
    const std::size_t n = item.size();
    if (n == 3 && (item[0] == '$' || item[0] == '#')) return fromDigits(item[1], item[2]);
    if (n == 4 && item[0] == '&' && (item[1] == 'h' || item[1] == 'H')) {
        return fromDigits(item[2], item[3]);
    }
    if (n == 4 && item[0] == '0' && item[1] == 'x') return fromDigits(item[2], item[3]);
    if (n == 3 && endsWithH(item)) return fromDigits(item[0], item[1]);
    if (n == 4 && endsWithH(item)) return fromDigits(item[1], item[2]);
    return {ItemKind::SyntaxError};
}

std::vector<std::string_view> lineItems(std::string_view line) {
    if (skippedWhole(line, line.size())) return {};
    std::string_view rest = line;
    if (rest.substr(0, 4) == "Data") {
        rest = trimBlanks(rest.substr(4));
    } else if (rest.substr(0, 3) == ".db") {
        rest = trimBlanks(rest.substr(3));
    }
    // A comment ends the line's data; what stands between the last comma and it
    // is not read, as it never was.
    bool commented = false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (isCommentChar(rest[i])) {
            rest = rest.substr(0, i);
            commented = true;
            break;
        }
    }
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = rest.find(',', start);
        if (comma == std::string_view::npos) {
            pieces.push_back(rest.substr(start));
            break;
        }
        pieces.push_back(rest.substr(start, comma - start));
        start = comma + 1;
    }
    const bool trailingComma = !rest.empty() && rest.back() == ',';
    if (commented || (trailingComma && pieces.size() > 1)) pieces.pop_back();
    for (std::string_view& piece : pieces) piece = trimBlanks(piece);
    return pieces;
}

namespace {

// Reads the lines of a block comment, from its opening line on, until one ends
// in "*/". Past the end of the file the read itself fails.
void skipBlock(TextFiles& files, int file, const BoundedLine& opening) {
    BoundedLine line = opening;
    for (;;) {
        if (line.length >= 2 && line.lastTwo == "*/") return;
        line = files.readBoundedLine(file, 2);
    }
}

}  // namespace

void parseDataLines(std::uint8_t& abortFlag, const std::string& path, int& count, int file,
                    bool positive, const std::string& mode, ParseBuffers buffers,
                    Platform& platform) {
    TextFiles& files = platform.files();
    FontImage& target = mode == kAutoMode ? buffers.importBytes : buffers.fontImage;
    count = 0;
    while (!files.atEnd(file)) {
        BoundedLine line = files.readLineHead(file, kLongestLine);
        const bool opensBlock = line.text.substr(0, 2) == "/*";
        const bool skipped = opensBlock || skippedWhole(line.text, line.length);
        // Only a skipped line is read through: a block needs its last two
        // characters, while an overlong data line fails before its end is read.
        if (skipped) files.finishLine(file, line);
        if (opensBlock) {
            skipBlock(files, file, line);
            continue;
        }
        if (skipped) continue;
        if (line.cut || line.length > kLongestLine) {
            throw FileFailure("Строка файла «" + path + "» длиннее " +
                              std::to_string(kLongestLine) + " символов.");
        }
        for (std::string_view item : lineItems(line.text)) {
            const ParsedItem parsed = parseItem(item);
            if (parsed.kind == ItemKind::SyntaxError) {
                platform.ask(kSyntaxErrorMessage, Buttons::Ok, Icon::None);
                files.closeAll();
                abortFlag = 1;
                return;
            }
            if (parsed.kind == ItemKind::Byte) {
                target[count] = positive ? parsed.value : static_cast<std::uint8_t>(~parsed.value);
                ++count;
            }
            if (count > kParseLimit - 1) {
                buffers.lastDataIndex = count - 1;
                files.closeAll();
                return;
            }
        }
    }
    buffers.lastDataIndex = count - 1;
    files.closeAll();
}

}  // namespace tsl
