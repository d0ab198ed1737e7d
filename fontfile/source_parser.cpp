#include "fontfile/source_parser.h"

#include <string>

namespace tsl {

namespace {

constexpr std::int8_t kNoDigit = -1;

// Hexadecimal digit values by character; kNoDigit for any other character.
struct HexDigits {
    std::array<std::int8_t, 256> value{};
    constexpr HexDigits() {
        for (auto& v : value) v = kNoDigit;
        for (int c = '0'; c <= '9'; ++c) value[c] = static_cast<std::int8_t>(c - '0');
        for (int c = 'a'; c <= 'f'; ++c) value[c] = static_cast<std::int8_t>(c - 'a' + 10);
        for (int c = 'A'; c <= 'F'; ++c) value[c] = static_cast<std::int8_t>(c - 'A' + 10);
    }
};
constexpr HexDigits kHexDigits;

int hexValue(char c) {
    return kHexDigits.value[static_cast<unsigned char>(c)];
}

// A blank is the space alone: a tab is part of the item and makes it wrong.
std::string_view trimBlanks(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && text[first] == ' ') ++first;
    while (last > first && text[last - 1] == ' ') --last;
    return text.substr(first, last - first);
}

bool isCommentChar(char c) {
    return c == '\'' || c == ';' || c == '/';
}

ParsedItem fromDigits(char high, char low) {
    const int h = hexValue(high);
    const int l = hexValue(low);
    if (h == kNoDigit || l == kNoDigit) return {ItemKind::NotHex};
    return {ItemKind::Byte, static_cast<std::uint8_t>(h * 16 + l)};
}

bool endsWithH(std::string_view item) {
    return item.back() == 'h' || item.back() == 'H';
}

bool skippedWhole(std::string_view line) {
    return line.empty() || line == " " || isCommentChar(line[0]);
}

// What a character means to the splitting of a data line.
enum class LineChar : std::uint8_t { Plain, Comma, Comment };

struct LineChars {
    std::array<LineChar, 256> kind{};
    constexpr LineChars() {
        for (auto& k : kind) k = LineChar::Plain;
        kind[','] = LineChar::Comma;
        for (char c : {'\'', ';', '/'}) kind[static_cast<unsigned char>(c)] = LineChar::Comment;
    }
};
constexpr LineChars kLineChars;

// Calls `visit` with each item of a data line, blanks removed, until it returns
// false; false then. A comment ends the line's data, and what stands between
// the last comma and it is not read, as it never was; nor is the empty item
// after a final comma. Every item before them is visited as its comma is met,
// so a line is read in one pass.
template <class Visit>
bool forEachItem(std::string_view line, Visit&& visit) {
    std::string_view rest = line;
    if (rest.substr(0, 4) == "Data") {
        rest = trimBlanks(rest.substr(4));
    } else if (rest.substr(0, 3) == ".db") {
        rest = trimBlanks(rest.substr(3));
    }
    const char* start = rest.data();
    const char* const end = start + rest.size();
    for (const char* c = start; c < end; ++c) {
        const LineChar kind = kLineChars.kind[static_cast<unsigned char>(*c)];
        if (kind == LineChar::Plain) continue;
        if (kind == LineChar::Comment) return true;
        if (!visit(trimBlanks({start, static_cast<std::size_t>(c - start)}))) return false;
        start = c + 1;
    }
    if (!rest.empty() && rest.back() == ',') return true;
    return visit(trimBlanks({start, static_cast<std::size_t>(end - start)}));
}

// The lines of a text; a line ends at CR LF or at a lone CR.
class SourceLines {
  public:
    explicit SourceLines(std::string_view text) : text_(text) {}
    bool atEnd() const { return position_ >= text_.size(); }
    std::string_view next() {
        const std::size_t end = text_.find('\r', position_);
        const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
        const std::string_view line = text_.substr(position_, stop - position_);
        position_ = stop + 1;
        if (position_ < text_.size() && text_[position_] == '\n') ++position_;
        return line;
    }

  private:
    std::string_view text_;
    std::size_t position_ = 0;
};

std::string quoted(std::string_view name) {
    return "«" + std::string(name) + "»";
}

bool closesBlock(std::string_view line) {
    return line.size() >= 2 && line.substr(line.size() - 2) == "*/";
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
    std::vector<std::string_view> items;
    if (skippedWhole(line)) return items;
    forEachItem(line, [&](std::string_view item) {
        items.push_back(item);
        return true;
    });
    return items;
}

ParseResult parseFontSource(std::string_view text, std::string_view fileName) {
    ParseResult result{std::in_place_type<ParsedSource>};
    ParsedSource& source = std::get<ParsedSource>(result);
    SourceLines lines(text);
    while (!lines.atEnd()) {
        std::string_view line = lines.next();
        if (line.substr(0, 2) == "/*") {
            // The opening line itself may close the block.
            while (!closesBlock(line)) {
                if (lines.atEnd()) {
                    return FormatFailure{"Ошибка чтения файла " + quoted(fileName) +
                                         ": попытка чтения за концом файла."};
                }
                line = lines.next();
            }
            continue;
        }
        if (skippedWhole(line)) continue;
        if (line.size() > kLongestLine) {
            return FormatFailure{"Строка файла " + quoted(fileName) + " длиннее " +
                                 std::to_string(kLongestLine) + " символов."};
        }
        bool syntaxError = false;
        const bool more = forEachItem(line, [&](std::string_view item) {
            const ParsedItem parsed = parseItem(item);
            if (parsed.kind == ItemKind::SyntaxError) {
                syntaxError = true;
                return false;
            }
            if (parsed.kind == ItemKind::Byte) source.bytes[source.count++] = parsed.value;
            return source.count < kParseLimit;
        });
        if (syntaxError) return SourceSyntaxError{};
        if (!more) break;
    }
    return result;
}

}  // namespace tsl
