#include "fontfile/source_parser.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>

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
        line_ = text_.substr(position_, stop - position_);
        position_ = stop + 1;
        if (position_ < text_.size() && text_[position_] == '\n') ++position_;
        return line_;
    }
    // The last two characters of the line last read, or all of a shorter one.
    std::string_view lineEnd() const {
        return line_.substr(line_.size() < 2 ? 0 : line_.size() - 2);
    }

  private:
    std::string_view text_;
    std::size_t position_ = 0;
    std::string_view line_;
};

// A line this long is never read as data, and whether it is skipped is told
// by its first two characters and its last two: of a line this long or longer
// only its first kKeptLine characters and its last two are kept.
constexpr std::size_t kKeptLine = kLongestLine + 1;

// The lines of a text read piece by piece, as SourceLines finds them in the
// whole text, except that a line of kKeptLine characters or more comes as its
// first kKeptLine; its rest is read, to find its end, only when the reading
// goes on past it or asks for its end. So no more of the text is read than the
// lines the parser takes, and it is held a piece at a time.
class PieceLines {
  public:
    explicit PieceLines(const ReadPiece& read) : read_(read) {}

    bool atEnd() {
        if (inLongLine_) finishLine();
        if (afterCarriageReturn_) skipLineFeed();
        return begin_ == end_ && !fill();
    }
    std::string_view next() {
        if (inLongLine_) finishLine();
        if (afterCarriageReturn_) skipLineFeed();
        const void* found = std::memchr(at(begin_), '\r', end_ - begin_);
        if (found != nullptr) return takeUpTo(found);
        return nextAcrossPieces();
    }
    std::string_view lineEnd() {
        if (inLongLine_) finishLine();
        if (longLine_) return {longLineEnd_.data(), 2};
        return line_.substr(line_.size() < 2 ? 0 : line_.size() - 2);
    }
    // Why the text could not be read to its end, once it could not.
    const std::optional<FormatFailure>& failure() const { return failure_; }

  private:
    const char* at(std::size_t index) const { return buffer_.get() + index; }

    std::string_view takeUpTo(const void* carriageReturn) {
        const std::size_t stop = static_cast<const char*>(carriageReturn) - buffer_.get();
        return take(stop, stop + 1, true);
    }
    // The line from begin_ on, which the buffer does not hold to its end.
    [[gnu::noinline]] std::string_view nextAcrossPieces() {
        for (;;) {
            if (end_ - begin_ >= kKeptLine) return takeLongLine();
            const std::size_t searched = end_ - begin_;
            if (!fill()) return take(end_, end_, false);
            const void* found = std::memchr(at(searched), '\r', end_ - searched);
            if (found != nullptr) return takeUpTo(found);
        }
    }
    // The line from begin_ to `stop`; the reading goes on at `next`.
    std::string_view take(std::size_t stop, std::size_t next, bool byCarriageReturn) {
        line_ = {at(begin_), stop - begin_};
        longLine_ = false;
        begin_ = next;
        afterCarriageReturn_ = byCarriageReturn;
        return line_;
    }
    std::string_view takeLongLine() {
        const std::string_view kept(at(begin_), kKeptLine);
        std::memcpy(longLineEnd_.data(), at(end_ - 2), 2);
        begin_ = end_;
        longLine_ = true;
        inLongLine_ = true;
        return kept;
    }
    // Reads on to the end of a long line, keeping its last two characters.
    [[gnu::noinline]] void finishLine() {
        while (inLongLine_ && fill()) {
            const void* found = std::memchr(at(begin_), '\r', end_ - begin_);
            const std::size_t stop =
                found != nullptr ? static_cast<const char*>(found) - buffer_.get() : end_;
            if (stop - begin_ == 1) longLineEnd_[0] = longLineEnd_[1];
            if (stop - begin_ >= 1) longLineEnd_[1] = buffer_[stop - 1];
            if (stop - begin_ >= 2) longLineEnd_[0] = buffer_[stop - 2];
            begin_ = stop;
            if (found != nullptr) {
                ++begin_;
                afterCarriageReturn_ = true;
                inLongLine_ = false;
            }
        }
        inLongLine_ = false;
    }
    // A line feed right after a line's carriage return belongs to that line end.
    void skipLineFeed() {
        afterCarriageReturn_ = false;
        if (begin_ == end_) fill();
        if (begin_ < end_ && buffer_[begin_] == '\n') ++begin_;
    }
    // Moves what is left unread to the buffer's start and reads a piece after
    // it; false when the text has ended or could not be read on.
    bool fill() {
        if (ended_) return false;
        std::memmove(buffer_.get(), at(begin_), end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
        Outcome<std::size_t> piece = read_(buffer_.get() + end_, kBufferSize - end_);
        if (auto* failure = std::get_if<FormatFailure>(&piece)) {
            failure_ = std::move(*failure);
            ended_ = true;
            return false;
        }
        const std::size_t length = std::min(std::get<std::size_t>(piece), kBufferSize - end_);
        end_ += length;
        ended_ = length == 0;
        return !ended_;
    }

    const ReadPiece& read_;
    // Room for a line as long as any that is kept, and a piece more.
    static constexpr std::size_t kBufferSize = 2 * kKeptLine;
    const std::unique_ptr<char[]> buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;
    bool afterCarriageReturn_ = false;
    std::string_view line_;  // the line last read, unless it was long
    bool longLine_ = false;
    bool inLongLine_ = false;  // its rest not read yet
    std::array<char, 2> longLineEnd_{};
    std::optional<FormatFailure> failure_;
};

bool closesBlock(std::string_view lineEnd) {
    return lineEnd == "*/";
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

namespace {

template <class Lines>
ParseResult parseLines(Lines& lines, std::string_view fileName) {
    ParseResult result{std::in_place_type<ParsedSource>};
    ParsedSource& source = std::get<ParsedSource>(result);
    // Every return is of `result`, which is then built in place of the caller's.
    // The count is kept apart from the bytes, which a store through would make
    // it reread.
    int count = 0;
    while (!lines.atEnd()) {
        std::string_view line = lines.next();
        if (line.substr(0, 2) == "/*") {
            // The opening line itself may close the block.
            while (!closesBlock(lines.lineEnd())) {
                if (lines.atEnd()) {
                    result = FormatFailure{"Ошибка чтения файла " + inQuotes(fileName) +
                                           ": попытка чтения за концом файла."};
                    return result;
                }
                lines.next();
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

}  // namespace

ParseResult parseFontSource(std::string_view text, std::string_view fileName) {
    SourceLines lines(text);
    return parseLines(lines, fileName);
}

ParseResult parseFontSource(const ReadPiece& read, std::string_view fileName) {
    PieceLines lines(read);
    ParseResult result = parseLines(lines, fileName);
    // What the lines before a failed read made of them is not the file's content.
    if (lines.failure()) result = *lines.failure();
    return result;
}

}  // namespace tsl
