// Each folder of tests/data holds a font file as a user might import it and, in
// expected.txt, what the import must find in it. A folder's name tells how its
// font was written, which is not always what the recogniser makes of it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>

#include "fontfile/recognition_report.h"
#include "fontfile/recognizer.h"
#include "fontfile/source_parser.h"
#include "support/recognition_support.h"

namespace tsl {
namespace {

const char* verdictName(CharsetVerdict verdict) {
    switch (verdict) {
        case FullSet: return "full set";
        case CyrillicOnly: return "Cyrillic only";
        case IncompleteCyrillic: return "the 64 Cyrillic letters alone";
        default: return "not recognised";
    }
}

// What the import finds in a file, with line ends of this platform.
std::string described(const std::string& text, const ModelSet& models) {
    const ParseResult parsed = parseFontSource(text, "font.fnt");
    if (std::holds_alternative<SourceSyntaxError>(parsed)) return "syntax error\n";
    if (const auto* failure = std::get_if<FormatFailure>(&parsed)) {
        return "failure: " + failure->description + "\n";
    }
    const ParsedSource& source = std::get<ParsedSource>(parsed);
    const Recognition found = recognizeFont(source, models);
    std::string description = "bytes: " + std::to_string(source.count) + "\n";
    if (found.recognised()) {
        std::string report = recognitionReport(found);
        for (char& c : report) c = c == '\r' ? '\n' : c;
        description += report;
    }
    return description + "verdict: " + verdictName(found.verdict) + "\n";
}

std::string contentOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

TEST(GoldenCases, EachFileGivesItsExpectedRecognition) {
    const ModelSet models = modelSetUnder(TESSALINE_BIN_DIR);
    const std::filesystem::path data = std::filesystem::path(TESSALINE_SOURCE_DIR) / "tests/data";
    int cases = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::filesystem::path expected = entry.path() / "expected.txt";
        ASSERT_TRUE(std::filesystem::exists(expected));
        EXPECT_EQ(described(contentOf(entry.path() / "font.fnt"), models), contentOf(expected));
        ++cases;
    }
    EXPECT_GT(cases, 0);
}

}  // namespace
}  // namespace tsl
