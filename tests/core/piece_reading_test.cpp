#include <gtest/gtest.h>

#include <random>
#include <string>
#include <variant>
#include <vector>

#include "fontfile/model_file.h"
#include "fontfile/source_parser.h"
#include "fontfile/source_writer.h"
#include "support/text_pieces.h"

namespace tsl {
namespace {

// Piece sizes that put a piece's end at every place of a short text, and the
// sizes a file is read in.
const std::size_t kPieceSizes[] = {1, 2, 3, 7, 4096, 1 << 16};

// Whether two parses ended the same way: the same bytes, all of them, the same
// count, the same words.
::testing::AssertionResult sameParse(const ParseResult& whole, const ParseResult& pieces) {
    if (whole.index() != pieces.index()) {
        return ::testing::AssertionFailure()
               << "ended as " << pieces.index() << ", not as " << whole.index();
    }
    if (const auto* source = std::get_if<ParsedSource>(&whole)) {
        const auto& other = std::get<ParsedSource>(pieces);
        if (source->count != other.count || source->bytes != other.bytes) {
            return ::testing::AssertionFailure()
                   << "other bytes, " << other.count << " not " << source->count;
        }
    }
    if (const auto* failure = std::get_if<FormatFailure>(&whole)) {
        const std::string& said = std::get<FormatFailure>(pieces).description;
        if (failure->description != said) return ::testing::AssertionFailure() << said;
    }
    return ::testing::AssertionSuccess();
}

std::string fullFont(const std::string& prefix) {
    std::vector<std::uint8_t> bytes(kParseLimit);
    for (int i = 0; i < kParseLimit; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return fontSourceText(bytes, {itemsPerLine(72), prefix, {"&h", false}, false});
}

// Pieces of font source text, each chosen for a rule whose reading depends on
// where a line ends or how long it is.
std::vector<std::string> sourceBlocks() {
    const std::string longest(kLongestLine, 'x');
    return {
        "Data &h01,&h02\r\n",
        "0Fh,0A0h,9FFh\r",
        "Data $GG,#0F\r\n",
        "\r\n",
        "\r",
        " \r\n",
        "\n",
        "0x01,0x02\n0x03\r\n",
        "; a comment\r\n",
        "'" + longest + "\r\n",                  // a comment line of 32768 characters
        "'" + std::string(70000, 'c') + "\r\n",  // a longer one, over two pieces
        "Data " + std::string(kLongestLine - 5, ' ') + "\r\n",      // 32767 characters
        "Data &h01" + std::string(kLongestLine - 8, ' ') + "\r\n",  // 32768: refused
        "/* one line */\r\n",
        "/*\r\nData &h05\r\n*/\r\n",
        "/*\r\n" + std::string(70000, 'b') + "*/\r\n",   // closed by a long line's end
        "/*\r\n" + std::string(70000, 'b') + "*/ \r\n",  // not closed by it
        "/*" + std::string(40000, 'o') + "*/\r",         // opened and closed by one long line
        "/* never closed",
        "*/\r\n",
        fullFont("Data "),
        fullFont(""),
        std::string(70000, '\0'),
        "Data &h01,15\r\n",
        "Data &h07,&h08,",
        "Data &h09",
    };
}

// Each block alone, then 150 texts of one to five blocks drawn at random.
std::vector<std::string> textsOf(const std::vector<std::string>& blocks, unsigned seed) {
    std::mt19937 choose(seed);
    std::vector<std::string> texts = blocks;
    for (int n = 0; n < 150; ++n) {
        std::string text;
        const int count = 1 + static_cast<int>(choose() % 5);
        for (int k = 0; k < count; ++k) text += blocks[choose() % blocks.size()];
        texts.push_back(text);
    }
    return texts;
}

TEST(PieceReading, TheParseOfPiecesIsTheParseOfTheWholeText) {
    for (const std::string& text : textsOf(sourceBlocks(), 19)) {
        const ParseResult whole = parseFontSource(text, "in.fnt");
        for (std::size_t size : kPieceSizes) {
            // Reading one character at a time, the long texts take long for nothing more.
            if (size < 4 && text.size() > 100000) continue;
            EXPECT_TRUE(sameParse(whole, parseFontSource(piecesOf(text, size), "in.fnt")))
                << "pieces of " << size << ", text of " << text.size() << ": "
                << text.substr(0, 60);
        }
    }
}

// A text that goes on without end after its start, repeating its tail; it
// counts what is read of it.
struct EndlessText {
    std::string start;
    std::string tail;
    std::size_t read = 0;

    ReadPiece reader() {
        return [this](char* into, std::size_t room) -> Outcome<std::size_t> {
            for (std::size_t n = 0; n < room; ++n, ++read) {
                into[n] =
                    read < start.size() ? start[read] : tail[(read - start.size()) % tail.size()];
            }
            return room;
        };
    }
};

// The parse reads no more than a piece of 64 KiB past the last line it takes:
// the line that ends it, the 16128th byte's, or the first 32768 characters of
// a line too long to be data.
constexpr std::size_t kReadBeyond = 1 << 16;

TEST(PieceReading, NothingPastTheParsesEndIsRead) {
    const std::string font8x8 = [] {
        std::vector<std::uint8_t> bytes(224 * 8, 0x3C);
        return fontSourceText(bytes, {8, "Data ", {"&h", false}, false});
    }();
    struct Case {
        const char* what;
        std::string start;
        std::string tail;
        std::size_t index;  // of the result's kind
        int count;          // of a parse that read its bytes
    };
    const Case cases[] = {
        {"a full font, then a firmware image", fullFont("Data "),
         std::string("\x7F"
                     "ELF\x02\x01\r\n\0\0,\xFF;'/*",
                     16),
         0, kParseLimit},
        {"a full font, then zeros", fullFont(""), std::string(1, '\0'), 0, kParseLimit},
        {"a small font, then zeros", font8x8, std::string(1, '\0'), 2, 0},
        {"a small font, then a log", font8x8, "12:00:01 import started\r\n", 1, 0},
        {"a small font, then blank lines", font8x8, "Data " + std::string(40000, ' '), 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EndlessText text{c.start, c.tail};
        const ParseResult result = parseFontSource(text.reader(), "in.fnt");
        ASSERT_EQ(result.index(), c.index);
        if (c.index == 0) {
            EXPECT_EQ(std::get<ParsedSource>(result).count, c.count);
        }
        EXPECT_LE(text.read, c.start.size() + kReadBeyond);
    }
}

Outcome<ModelBuffer> modelOfPieces(const std::string& text, std::size_t size) {
    return parseModelFile(piecesOf(text, size), 0, "t0.mod");
}

std::string numbers(int count, const char* end) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::to_string(i % 256) + end;
    return text;
}

TEST(PieceReading, AModelFileInPiecesReadsAsWhole) {
    const std::vector<std::string> blocks = {
        "12,",
        "&H3C\r\n",
        "255\r",
        "\n",
        "empty,",
        ",",
        " 8 ,",
        "\t9\t\r\n",
        "1e2,",
        "-1,",
        "256\r\n",
        std::string(16, '7') + ",",
        std::string(17, '7') + ",",
        std::string(15, ' ') + "1,",
        "x",
        "12",
        numbers(400, ","),
        numbers(400, "\r\n"),
        numbers(4681, ","),
        std::string(70000, ','),
    };
    for (const std::string& text : textsOf(blocks, 5)) {
        const Outcome<ModelBuffer> whole = parseModelFile(text, 0, "t0.mod");
        for (std::size_t size : kPieceSizes) {
            if (size < 4 && text.size() > 20000) continue;
            const Outcome<ModelBuffer> pieces = modelOfPieces(text, size);
            SCOPED_TRACE("pieces of " + std::to_string(size) + ": " + text.substr(0, 60));
            ASSERT_EQ(whole.index(), pieces.index());
            if (whole.index() == 0) {
                EXPECT_EQ(std::get<ModelBuffer>(whole), std::get<ModelBuffer>(pieces));
            } else {
                EXPECT_EQ(std::get<FormatFailure>(whole).description,
                          std::get<FormatFailure>(pieces).description);
            }
        }
    }
}

// A model file is read only until it fails: a field too long, a number too
// many, whatever follows.
TEST(PieceReading, AModelFileIsReadNoFurtherThanItsFailure) {
    struct Case {
        const char* what;
        std::string start;
        std::string tail;
    };
    const Case cases[] = {
        {"a complete file, then zeros", numbers(384, ","), std::string(1, '\0')},
        {"more numbers than the buffer holds", "", "7,"},
        {"a value out of range", numbers(10, "\r\n"), "300,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EndlessText text{c.start, c.tail};
        const Outcome<ModelBuffer> result = parseModelFile(text.reader(), 0, "t0.mod");
        ASSERT_TRUE(std::holds_alternative<FormatFailure>(result));
        EXPECT_LE(text.read, c.start.size() + 4681 * c.tail.size() + kReadBeyond);
    }
}

}  // namespace
}  // namespace tsl
