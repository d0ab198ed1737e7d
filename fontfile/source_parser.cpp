#include "fontfile/source_parser.h"

#include <bit>
#include <cstring>
#include <string>

#include "text/blanks.h"
#include "text/quoted.h"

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

bool splitsLine(char c) {
    return c == ',' || isCommentChar(c);
}

// The bytes of `word` equal to `c` have their high bit set; only the lowest
// such byte is certain, as a borrow may mark the bytes above a match.
constexpr std::uint64_t bytesEqual(std::uint64_t word, char c) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(c));
    return (x - kOnes) & ~x & (kOnes << 7);
}

static_assert(std::endian::native == std::endian::little, "words are read low byte first");

// The first comma or comment character from `c` on, or `end`: eight
// characters at a time, as a data line is mostly items.
inline const char* nextSplit(const char* c, const char* end) {
    for (; end - c >= 8; c += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, c, 8);
        const std::uint64_t found = bytesEqual(word, ',') | bytesEqual(word, '\'') |
                                    bytesEqual(word, ';') | bytesEqual(word, '/');
        if (found != 0) return c + std::countr_zero(found) / 8;
    }
    while (c < end && !splitsLine(*c)) ++c;
    return c;
}

// Calls `visit` with each item of a data line, blanks removed (the space alone:
// a tab is part of the item and makes it wrong), until it returns false; false
// then. A comment ends the line's data, and what stands between
// the last comma and it is not read, as it never was; nor is the empty item
// after a final comma. Every item before them is visited as its comma is met,
// so a line is read in one pass. Where an item starts, `quick` may read on
// past items it knows to be bytes with their commas: it returns where it
// stopped, or nullptr to end the reading as a false visit does.
template <class Quick, class Visit>
bool forEachItem(std::string_view line, Quick&& quick, Visit&& visit) {
    std::string_view rest = line;
    if (rest.substr(0, 4) == "Data") {
        rest = withoutBlanks(rest.substr(4));
    } else if (rest.substr(0, 3) == ".db") {
        rest = withoutBlanks(rest.substr(3));
    }
    const char* start = rest.data();
    const char* const end = start + rest.size();
    for (;;) {
        start = quick(start, end);
        if (start == nullptr) return false;
        const char* const c = nextSplit(start, end);
        if (c == end) break;
        if (*c != ',') return true;
        if (!visit(withoutBlanks({start, static_cast<std::size_t>(c - start)}))) return false;
        start = c + 1;
    }
    if (!rest.empty() && rest.back() == ',') return true;
    return visit(withoutBlanks({start, static_cast<std::size_t>(end - start)}));
}

const char* noQuickItems(const char* c, const char*) {
    return c;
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

bool closesBlock(std::string_view line) {
    return line.size() >= 2 && line.substr(line.size() - 2) == "*/";
}

// The forms in order; inlined into the reading of a whole file.
inline ParsedItem itemOf(std::string_view item) {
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

bool isBlankOrSplit(char c) {
    return c == ' ' || splitsLine(c);
}

// The byte of the item at `c` and its length, 3 or 4, when it is a byte in one
// of the forms and ends at a comma with no blank: the item the general reading
// finds there, and the byte it reads. Nothing for any other item, which that
// reading then takes. `c` has at least five characters.
struct QuickItem {
    int length = 0;
    std::uint8_t value = 0;
};

inline QuickItem quickItem(const char* c) {
    int high = kNoDigit;
    int low = kNoDigit;
    int length = 0;
    if (c[3] == ',') {
        length = 3;
        if (c[0] == '$' || c[0] == '#') {
            high = hexValue(c[1]);
            low = hexValue(c[2]);
        } else if (c[2] == 'h' || c[2] == 'H') {
            high = hexValue(c[0]);
            low = hexValue(c[1]);
        }
    } else if (c[4] == ',') {
        length = 4;
        if ((c[0] == '&' && (c[1] == 'h' || c[1] == 'H')) || (c[0] == '0' && c[1] == 'x')) {
            high = hexValue(c[2]);
            low = hexValue(c[3]);
        } else if ((c[3] == 'h' || c[3] == 'H') && !isBlankOrSplit(c[0])) {
            high = hexValue(c[1]);
            low = hexValue(c[2]);
        }
    }
    if (high == kNoDigit || low == kNoDigit) return {};
    return {length, static_cast<std::uint8_t>(high * 16 + low)};
}

}  // namespace

ParsedItem parseItem(std::string_view item) {
    return itemOf(item);
}

std::vector<std::string_view> lineItems(std::string_view line) {
    std::vector<std::string_view> items;
    if (skippedWhole(line)) return items;
    forEachItem(line, noQuickItems, [&](std::string_view item) {
        items.push_back(item);
        return true;
    });
    return items;
}

ParseResult parseFontSource(std::string_view text, std::string_view fileName) {
    ParseResult result{std::in_place_type<ParsedSource>};
    ParsedSource& source = std::get<ParsedSource>(result);
    // Every return is of `result`, which is then built in place of the caller's.
    // The count is kept apart from the bytes, which a store through would make
    // it reread.
    int count = 0;
    SourceLines lines(text);
    while (!lines.atEnd()) {
        std::string_view line = lines.next();
        if (line.substr(0, 2) == "/*") {
            // The opening line itself may close the block.
            while (!closesBlock(line)) {
                if (lines.atEnd()) {
                    result = FormatFailure{"Ошибка чтения файла " + inQuotes(fileName) +
                                           ": попытка чтения за концом файла."};
                    return result;
                }
                line = lines.next();
            }
            continue;
        }
        if (skippedWhole(line)) continue;
        if (line.size() > kLongestLine) {
            result = FormatFailure{"Строка файла " + inQuotes(fileName) + " длиннее " +
                                   std::to_string(kLongestLine) + " символов."};
            return result;
        }
        bool syntaxError = false;
        // Most items are bytes in one form, each with its comma: they are read
        // here without searching for the comma first.
        auto quick = [&](const char* c, const char* end) -> const char* {
            while (end - c >= 5) {
                const QuickItem item = quickItem(c);
                if (item.length == 0) break;
                source.bytes[count++] = item.value;
                if (count == kParseLimit) return nullptr;
                c += item.length + 1;
            }
            return c;
        };
        const bool more = forEachItem(line, quick, [&](std::string_view item) {
            const ParsedItem parsed = itemOf(item);
            if (parsed.kind == ItemKind::SyntaxError) {
                syntaxError = true;
                return false;
            }
            if (parsed.kind == ItemKind::Byte) source.bytes[count++] = parsed.value;
            return count < kParseLimit;
        });
        if (syntaxError) {
            result = SourceSyntaxError{};
            return result;
        }
        if (!more) break;
    }
    source.count = count;
    return result;
}

}  // namespace tsl
