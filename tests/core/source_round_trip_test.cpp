/*
 * Saves a font through saveFont and parses the written text back, expecting the same bytes. For
 * each format and scan it writes 30 files: three line formats, five number notations and both
 * polarities. One editor serves all the saves, and only its output settings, polarity and the
 * queued path change between them.
 */
#include <gtest/gtest.h>

#include "commands/save_font.h"
#include "editor/main_window.h"
#include "fontfile/source_parser.h"
#include "support/scripted_platform.h"
#include "support/temp_folder.h"

namespace tsl {
namespace {

struct FormatAndScan {
    CellFormat format;
    ScanMode scan;
};

// Lists the formats in table order. A width that takesHorizontalScans refuses gives two entries,
// the others four.
std::vector<FormatAndScan> everyFormatAndScan() {
    std::vector<FormatAndScan> all;
    for (const CellFormat& format : kCellFormats) {
        for (ScanMode scan : {Vertical1, Vertical2, Horizontal1, Horizontal2}) {
            if (scan < Horizontal1 || takesHorizontalScans(format.width))
                all.push_back({format, scan});
        }
    }
    return all;
}

class SourceRoundTrip : public ::testing::TestWithParam<FormatAndScan> {};

// Whatever the save writes, the parser reads back as the image's own bytes.
TEST_P(SourceRoundTrip, EveryLineFormatNotationAndPolarity) {
    const auto [format, scan] = GetParam();
    TempFolder folder;
    ScriptedPlatform platform;
    EditorState editor;
    FontFileState state;
    initMainWindow(editor, platform);
    // Assigning the font replaces its image as well, so the bytes are filled in afterwards.
    editor.font = {format, scan, true};
    const int bytes = kCharacterCount * format.bytesPerChar;
    // Every byte value, and a neighbour differing in every bit.
    for (int i = 0; i < bytes; ++i) {
        // Byte 10 gets 5 and byte 11 its complement, 250. The cast keeps the low eight bits, so i
        // / 2 starts again from 0 at i = 512.
        editor.font.image[i] = static_cast<std::uint8_t>(i % 2 ? ~(i / 2) : i / 2);
    }
    int files = 0;
    for (const char* lineFormat : {"Data code", ".Db code", "Code"}) {
        for (const char* notation : {"&hNN", "$NN", "#NN", "0xNN", "NNh"}) {
            for (bool negative : {false, true}) {
                SCOPED_TRACE(std::string(lineFormat) + " " + notation +
                             (negative ? " negative" : " positive"));
                editor.output.lineFormat = lineFormat;
                editor.output.numberNotation = notation;
                editor.font.positive = !negative;
                // A new name for each save, so no save meets the file of an earlier one.
                const std::string path = folder.file("font" + std::to_string(++files));
                // Must be queued before saveFont, which gets its path from the platform.
                platform.savePaths.push_back(path);
                saveFont(editor, state, platform);

                const ParseResult parsed = parseFontSource(TempFolder::read(path), path);
                // Checked first because std::get throws when the parser has returned its other
                // result.
                ASSERT_TRUE(std::holds_alternative<ParsedSource>(parsed));
                const ParsedSource& source = std::get<ParsedSource>(parsed);
                ASSERT_EQ(source.count, bytes);
                for (int i = 0; i < bytes; ++i) {
                    // A negative save writes complements and leaves the image alone: 0x05 is read
                    // back as 0xFA and inverted again. The inversion works on int, and the uint8_t
                    // cuts it back to one byte.
                    const std::uint8_t read = negative ? ~source.bytes[i] : source.bytes[i];
                    ASSERT_EQ(read, editor.font.image[i]) << i;
                }
            }
        }
    }
    EXPECT_TRUE(platform.asked.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryFormatAndScan, SourceRoundTrip,
                         ::testing::ValuesIn(everyFormatAndScan()),
                         [](const ::testing::TestParamInfo<FormatAndScan>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // format text with its spaces cannot serve. 16 x 24 in Horizontal1
                             // becomes W16H24Scan2.
                             return "W" + std::to_string(info.param.format.width) + "H" +
                                    std::to_string(info.param.format.height) + "Scan" +
                                    std::to_string(info.param.scan);
                         });

}  // namespace
}  // namespace tsl
