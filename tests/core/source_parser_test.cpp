/*
 * Checks which bytes, or which kind of error, the font source parser gives for a text. The
 * function run calls parseFontSource and flattens the result into a Parse, which the tests compare
 * with a table of lines and with generated texts at the size limit. Comments and blocks are
 * dropped, one leading keyword is removed, and the items between commas are matched against the
 * number forms. Reading ends once the largest font is full, so errors after that point do not
 * count.
 */
#include "fontfile/source_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace tsl {
namespace {

// SyntaxError stands for bad data in a line. Failure stands for a line that is too long or a file
// that ends inside a block, and comes with a text.
enum class Outcome { Read, SyntaxError, Failure };

struct Parse {
    std::vector<std::uint8_t> bytes;  // the bytes read
    Outcome outcome = Outcome::Read;
    int lastDataIndex = 0;
    std::string failure;
};

Parse run(const std::string& text) {
    const ParseResult result = parseFontSource(text, "in.fnt");
    Parse parse;
    if (const auto* source = std::get_if<ParsedSource>(&result)) {
        parse.bytes.assign(source->bytes.begin(), source->bytes.begin() + source->count);
        parse.lastDataIndex = source->lastDataIndex();
        // A short file's missing characters read as 0.
        for (int n = source->count; n < kParseLimit; ++n) EXPECT_EQ(source->bytes[n], 0) << n;
    } else if (const auto* failure = std::get_if<FormatFailure>(&result)) {
        parse.outcome = Outcome::Failure;
        parse.failure = failure->description;
    } else {
        // What is neither a source nor a FormatFailure counts as a syntax error; bytes and failure
        // stay empty.
        parse.outcome = Outcome::SyntaxError;
    }
    return parse;
}

struct LineCase {
    const char* what;
    std::string text;
    // Compared only when the outcome is Read.
    std::vector<std::uint8_t> bytes;
    Outcome outcome;
};

// Longer than the 32767 characters a data line may have. It must stand above kLineCases, which
// uses it while being initialized.
const std::string kLong(40000, 'x');

// The lengths are exact: 0x01 and 32763 blanks make 32767 characters, which is still read, and one
// blank more fails. Comment lines and lines in a block may be longer. The item #0Fh is too long
// for the # form, so the h form takes it and ignores the leading character. When a comment follows
// an item without a comma, that item is lost too: of 0x10,0x20 ;note only 0x10 remains.
const LineCase kLineCases[] = {
    {"empty file", "", {}, Outcome::Read},
    {"comments, blocks, blank lines",
     "' a\r\n; b\r\n/ c\r\n\r\n \r\n/*\r\nData &h01\r\n*/\r\n/* x */",
     {},
     Outcome::Read},
    {"Data keyword", "Data &h01,&h02", {0x01, 0x02}, Outcome::Read},
    {".db keyword", ".db 0x01,0x02", {0x01, 0x02}, Outcome::Read},
    {"keyword with no blank after it", "Data0x01", {0x01}, Outcome::Read},
    {"only one keyword is removed", "Data.db 0x01", {}, Outcome::SyntaxError},
    {"keywords are case-exact", "DATA 0x01", {}, Outcome::SyntaxError},
    {".DB is no keyword", ".DB 0x01", {}, Outcome::SyntaxError},
    {"keyword alone", "Data", {}, Outcome::SyntaxError},
    {"keyword after a blank", " Data 0x01", {}, Outcome::SyntaxError},
    {"every form",
     "$0F,#a0,&h0F,&HA0,0x0F,0xff,0Fh,A0H,0A0h,09Ah,x12h",
     {0x0F, 0xA0, 0x0F, 0xA0, 0x0F, 0xFF, 0x0F, 0xA0, 0xA0, 0x9A, 0x12},
     Outcome::Read},
    {"either case of digits", "0x0f,0x0F", {0x0F, 0x0F}, Outcome::Read},
    {"capital X", "0X0F", {}, Outcome::SyntaxError},
    {"decimal number", "15", {}, Outcome::SyntaxError},
    {"bare two digits", "0F", {}, Outcome::SyntaxError},
    {"h forms ignore a leading character", "FFh,0FFh,9FFh", {0xFF, 0xFF, 0xFF}, Outcome::Read},
    {"one digit and h", "1h", {}, Outcome::SyntaxError},
    {"too many digits and h", "12345h", {}, Outcome::SyntaxError},
    {"a $ or # item of another length goes on", "#0Fh", {0x0F}, Outcome::Read},
    {"no hexadecimal value is skipped", "$GG,0xZ1,0x05", {0x05}, Outcome::Read},
    {"trailing comma", "0x01,0x02,", {0x01, 0x02}, Outcome::Read},
    {"empty item between commas", "0x01,,0x02", {0x01}, Outcome::SyntaxError},
    {"blank after a final comma", "0x01, ", {0x01}, Outcome::SyntaxError},
    {"blanks after a keyword's final comma go", "Data 0x01, ", {0x01}, Outcome::Read},
    {"blanks around items", ".db  0x01 ,  0x02", {0x01, 0x02}, Outcome::Read},
    {"one blank", " ", {}, Outcome::Read},
    {"two blanks", "  ", {}, Outcome::SyntaxError},
    {"a tab", "\t", {}, Outcome::SyntaxError},
    {"comma and tab", "0x01,\t0x02", {0x01}, Outcome::SyntaxError},
    {"item followed by a tab", "0x01\t", {}, Outcome::SyntaxError},
    {"comment after a blank", " ;note", {}, Outcome::Read},
    {"comment ends the data", ".db 0x10,0x20 ;note, 0x30", {0x10}, Outcome::Read},
    {"comment after a comma", "0x10,'note", {0x10}, Outcome::Read},
    {"block hides data lines", "/*\r\n0x01\r\n0x02 */\r\n0x03", {0x03}, Outcome::Read},
    {"block on one line", "/**/\r\n0x04", {0x04}, Outcome::Read},
    {"*/ followed by a blank does not close", "/*\r\n*/ \r\n0x01", {}, Outcome::Failure},
    {"file ends inside a block", "0x09\r\n/*\r\n0x01", {0x09}, Outcome::Failure},
    {"lines end at CR LF or a lone CR", "0x01\r0x02\r\n0x03\r", {0x01, 0x02, 0x03}, Outcome::Read},
    {"a lone LF stays in the line", "0x01\n0x02", {}, Outcome::SyntaxError},
    {"a first comment line hides a file of LF lines", "' c\n0x01\n", {}, Outcome::Read},
    {"a line of 32767 characters is read", "0x01" + std::string(32763, ' '), {0x01}, Outcome::Read},
    {"a data line of 32768 characters fails",
     "0x01" + std::string(32764, ' '),
     {},
     Outcome::Failure},
    {"a long comment line is skipped", "'" + kLong + "\r\n0x07", {0x07}, Outcome::Read},
    {"a long line closes a block", "/*\r\n" + kLong + "*/\r\n0x07", {0x07}, Outcome::Read},
    {"a long line opens and closes a block", "/*" + kLong + "*/\r\n0x07", {0x07}, Outcome::Read},
    {"a long blank line is no blank line", std::string(40000, ' '), {}, Outcome::Failure},
};

TEST(ParseFontSource, LinesAndTheBytesOrErrorsTheyGive) {
    for (const LineCase& c : kLineCases) {
        SCOPED_TRACE(c.what);
        const Parse parse = run(c.text);
        EXPECT_EQ(parse.outcome, c.outcome);
        if (c.outcome != Outcome::Read) continue;
        EXPECT_EQ(parse.bytes, c.bytes);
        // Holds for a text without data as well: no bytes give the index -1.
        EXPECT_EQ(parse.lastDataIndex, static_cast<int>(c.bytes.size()) - 1);
    }
}

TEST(ParseFontSource, FailuresNameTheFile) {
    EXPECT_EQ(run("/*\r\n0x01").failure,
              "Ошибка чтения файла «in.fnt»: попытка чтения за концом файла.");
    EXPECT_EQ(run(std::string(32768, ' ')).failure,
              "Строка файла «in.fnt» длиннее 32767 символов.");
}

// Nine lines of eight bytes make the 72 bytes of a 24 x 24 character, so 224 characters give 16128
// bytes, exactly the limit.
std::string fullFontLines(int characters) {
    std::string text;
    for (int c = 0; c < characters; ++c) {
        for (int line = 0; line < 9; ++line)
            text += "Data &h01,&h02,&h03,&h04,&h05,&h06,&h07,&h08\r\n";
    }
    return text;
}

TEST(ParseFontSource, StopsAtTheLargestFontAndNeverSeesTheRest) {
    // Character 225 is already past the limit, and the bad line and the open block after it would
    // each give an error if they were read.
    const Parse longer = run(fullFontLines(225) + "not data\r\n/*");
    EXPECT_EQ(longer.outcome, Outcome::Read);
    EXPECT_EQ(longer.bytes.size(), 16128u);
    EXPECT_EQ(longer.lastDataIndex, 16127);

    // The limit falls inside a line: the rest of it is not read, not even its error.
    const Parse mid = run(fullFontLines(224).substr(0, fullFontLines(224).size() - 2) + ",oops");
    // Dropping the final CR LF above puts oops on the last data line, right after byte number
    // 16128.
    EXPECT_EQ(mid.outcome, Outcome::Read);
    EXPECT_EQ(mid.lastDataIndex, 16127);
}

TEST(ParseItem, FirstFittingFormDecides) {
    // The item &h0h has the shape of &hNN, but 0h is no hexadecimal number. NotHex lets the parser
    // skip an item, as the row with $GG shows, while the two items below fit no form at all and
    // are syntax errors.
    EXPECT_EQ(parseItem("&h0h").kind, ItemKind::NotHex);
    EXPECT_EQ(parseItem("").kind, ItemKind::SyntaxError);
    EXPECT_EQ(parseItem("0x1").kind, ItemKind::SyntaxError);
}

}  // namespace
}  // namespace tsl
