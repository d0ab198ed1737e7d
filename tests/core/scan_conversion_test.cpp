/*
 * Converts whole fonts between byte scans through a scripted dialog and checks that no picture
 * changes, then tests the dialog alone. A conversion test builds an EditorState with makeFont,
 * fills the image, queues a dialog answer on the platform and calls convertScanMode. The answer
 * has to be queued before the call, because the conversion shows the dialog itself. Results are
 * read back from the font bytes, from the presented window and from the messages collected in
 * platform.asked.
 */
#include "editor/scan_conversion.h"

#include <gtest/gtest.h>

#include "editor/character_table.h"
#include "editor/main_window_presenter.h"
#include "editor/scan_dialog.h"
#include "support/editor_fixture.h"
#include "support/glyph_pictures.h"
#include "support/scripted_platform.h"

namespace tsl {
namespace {

// The lambda runs later, inside convertScanMode, after this function has returned, so it captures
// the scan by value.
void chooseInDialog(ScriptedPlatform& platform, ScanMode scan) {
    platform.scanScript.push_back([scan](ScanDialog& dialog) {
        dialog.chooseOption(scan);
        dialog.accept();
    });
}

// Every character gets a random picture, so that a byte moved to the wrong place shows.
void fillRandomFont(EditorState& state, const CellFormat& format, std::mt19937& random) {
    // Pictures are encoded in state.font.scan, so the font must already have its scan, and
    // `format` must be the font's own format or the offsets will not match.
    for (int character = 0; character < kCharacterCount; ++character) {
        const auto bytes = bytesOf(randomPicture(random, format, false), format, state.font.scan);
        // Characters lie back to back: with 8 bytes each, character 33 starts at byte 264.
        std::copy(bytes.begin(), bytes.end(),
                  state.font.image.begin() + character * format.bytesPerChar);
    }
}

// A view into the state's image, not a copy: after a conversion the same call shows the new bytes.
// In 16 x 16, character 200 is the 32 bytes from 6400.
std::span<const std::uint8_t> character(const EditorState& state, int s) {
    return {state.font.image.data() + s * state.font.format.bytesPerChar,
            static_cast<std::size_t>(state.font.format.bytesPerChar)};
}

// The parameter gives the format and the scan a font starts in; the test goes through the target
// scans itself.
class ConvertEveryFormat : public ::testing::TestWithParam<FormatAndScan> {};

TEST_P(ConvertEveryFormat, KeepsEveryPictureAndConvertingBackRestoresEveryByte) {
    const FormatAndScan c = GetParam();
    for (ScanMode target : scansOf(c.format)) {
        // Converting to the current scan shows no message, which would break the count of two at
        // the end.
        if (target == c.scan) continue;
        ScriptedPlatform platform;
        EditorState state;
        makeFont(state, platform, c.format.text, c.scan);
        // The seed differs for every pair of scans, since a scan is below 4: from Horizontal1 (2)
        // to Vertical2 (1) it is 1 + 4 * 2 = 9. Being fixed, it makes a failure repeatable.
        std::mt19937 random(static_cast<unsigned>(target + 4 * c.scan));
        fillRandomFont(state, c.format, random);
        selectCharacter(state, 200);
        // A real copy, taken after the fill, because the conversion rewrites state.font.image.
        const FontImage original = state.font.image;

        chooseInDialog(platform, target);
        convertScanMode(state, platform);
        ASSERT_EQ(state.font.scan, target);
        for (int s = 0; s < kCharacterCount; ++s) {
            const std::span<const std::uint8_t> before(
                original.data() + s * c.format.bytesPerChar,
                static_cast<std::size_t>(c.format.bytesPerChar));
            // The bytes differ between scans, so both sides are decoded to pictures: the new bytes
            // by the target scan, the old ones by the starting scan.
            ASSERT_EQ(pictureOf(character(state, s), c.format, target),
                      pictureOf(before, c.format, c.scan))
                << "character " << s << " to " << target;
        }

        chooseInDialog(platform, c.scan);
        convertScanMode(state, platform);
        // The whole image is compared, so bytes after the last character of a small format must
        // also be as they were.
        EXPECT_EQ(state.font.image, original) << "back from " << target;
        // One message for each of the two conversions; the platform is new for each target, so
        // nothing is carried over.
        EXPECT_EQ(platform.asked.size(), 2u);
    }
}

INSTANTIATE_TEST_SUITE_P(AllLayouts, ConvertEveryFormat, ::testing::ValuesIn(everyFormatAndScan()),
                         testName);

// Bit n moves to bit 7 - n, so 0x01 becomes 0x80 and 0xB0 becomes 0x0D.
std::uint8_t reversedBits(std::uint8_t value) {
    std::uint8_t result = 0;
    for (int bit = 0; bit < 8; ++bit)
        result |= static_cast<std::uint8_t>(((value >> bit) & 1) << (7 - bit));
    return result;
}

// The scans of a pair put a pixel in the same byte and count its bits from opposite ends. In 16 x
// 24, row 17 of column 4 is byte 36 in both vertical scans, bit 1 in the first and bit 6 in the
// second.
TEST(ConvertScanMode, TheSecondScanOfAPairReversesTheBitsOfEveryByte) {
    for (const FormatAndScan& c : everyFormatAndScan()) {
        // Starting only from the first scan of a pair keeps scan + 1 inside the pair; from
        // Horizontal2 it would run past the four scans.
        if (c.scan != Vertical1 && c.scan != Horizontal1) continue;
        ScriptedPlatform platform;
        EditorState state;
        makeFont(state, platform, c.format.text, c.scan);
        std::mt19937 random(3);
        fillRandomFont(state, c.format, random);
        const FontImage original = state.font.image;
        chooseInDialog(platform, kByteScans[c.scan + 1]);
        convertScanMode(state, platform);
        for (int i = 0; i < kCharacterCount * c.format.bytesPerChar; ++i) {
            ASSERT_EQ(state.font.image[i], reversedBits(original[i]))
                << describe(c) << " byte " << i;
        }
    }
}

TEST(ConvertScanMode, LeftColumnOfAnEightByEightCell) {
    for (auto [target, expected] : {std::pair{Horizontal1, 0x80}, std::pair{Horizontal2, 0x01}}) {
        ScriptedPlatform platform;
        EditorState state;
        makeFont(state, platform, "8 x 8", Vertical1);
        // In Vertical1 the first byte of an 8 x 8 character is its left column, so this inks that
        // column of character 33. Each row then has one inked pixel, at bit 7 in Horizontal1 and
        // bit 0 in Horizontal2. The rest of the character has to be blank for the expected values
        // to hold.
        state.font.image[8 * 33] = 0xFF;
        chooseInDialog(platform, target);
        convertScanMode(state, platform);
        for (int n = 0; n < 8; ++n) EXPECT_EQ(state.font.image[8 * 33 + n], expected) << n;
    }
}

// Starts each test with a random 16 x 16 font in Vertical1 and character 200 selected. The
// selection comes after the fill, so it works on the final bytes.
class ConvertCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        makeFont(state, platform, "16 x 16", Vertical1);
        std::mt19937 random(5);
        fillRandomFont(state, *cellFormatByText("16 x 16"), random);
        selectCharacter(state, 200);
    }
    ScriptedPlatform platform;
    EditorState state;
};

TEST_F(ConvertCommand, KeepsTheSelectionAndShowsTheNewScan) {
    state.marks[120].bullet = true;
    state.marks[50].changed = true;
    state.unsavedChanges = true;
    state.selectedChanged = true;
    // Taken before the conversion: the rollback glyph and the grid must come through unchanged
    // although the font's bytes are laid out anew.
    const auto rollback = state.rollbackGlyph;
    const auto pixels = state.grid.pixelState;
    const GridPicture grid = presentGrid(state);
    chooseInDialog(platform, Horizontal2);
    convertScanMode(state, platform);

    EXPECT_EQ(state.selected, 200);
    // Character 0 stands for the unselected ones, to show that the highlight has not spread or
    // moved.
    EXPECT_EQ(presentMainWindow(state).characterTable[200].background, kRed);
    EXPECT_EQ(presentMainWindow(state).characterTable[0].background, kWhite);
    EXPECT_EQ(state.grid.pixelState, pixels);
    EXPECT_EQ(presentGrid(state), grid);
    EXPECT_EQ(presentMainWindow(state).fontLabel.text, "Шрифт 16 x 16 горизонтальный 2");
    ASSERT_EQ(platform.asked.size(), 1u);
    EXPECT_EQ(platform.asked[0].text,
              "Для текущего шрифта установлен \rвид  развертки: Горизонтальная 2");
    EXPECT_EQ(platform.asked[0].buttons, Buttons::Ok);
    EXPECT_EQ(platform.asked[0].icon, Icon::Information);
    EXPECT_EQ(platform.asked[0].title, "Информация");

    // A conversion must not pass for a save or a rollback: with the change flags set above,
    // closing and rolling back still ask.
    EXPECT_TRUE(closeAsks(state));
    EXPECT_TRUE(rollbackAsks(state));
    EXPECT_EQ(state.rollbackGlyph, rollback);
    EXPECT_EQ(presentMainWindow(state).characterTable[120].text, kBulletMark);
    EXPECT_TRUE(presentMainWindow(state).characterTable[50].bold);
    EXPECT_EQ(presentMainWindow(state).characterTable[50].fontSize, 12);
}

TEST_F(ConvertCommand, TheCurrentScanLeftSelectedChangesNothing) {
    const FontImage image = state.font.image;
    const GridPicture grid = presentGrid(state);
    const std::string label = presentMainWindow(state).fontLabel.text;
    // Accepts without choosing, so the dialog returns the scan it opened with.
    platform.scanScript.push_back([](ScanDialog& dialog) { dialog.accept(); });
    convertScanMode(state, platform);
    // Proves that the dialog did open, so the missing message comes from the unchanged choice and
    // not from a skipped dialog.
    EXPECT_EQ(platform.scanShown, 1);
    EXPECT_TRUE(platform.asked.empty());
    EXPECT_EQ(state.font.scan, Vertical1);
    EXPECT_EQ(state.font.image, image);
    EXPECT_EQ(presentGrid(state), grid);
    EXPECT_EQ(presentMainWindow(state).fontLabel.text, label);
    EXPECT_EQ(presentMainWindow(state).characterTable[200].background, kRed);
}

TEST(ScanDialog, OffersTheScansOfTheFormatWithTheCurrentOneSelected) {
    // `horizontal` tells whether the horizontal scans are on offer: widths 8, 16 and 24 fill whole
    // bytes in a row, 6 and 12 do not.
    struct Case {
        const char* format;
        ScanMode scan;
        bool horizontal;
    };
    for (const Case c : {Case{"6 x 8", Vertical2, false}, Case{"12 x 16", Vertical1, false},
                         Case{"8 x 8", Horizontal2, true}, Case{"24 x 24", Vertical1, true},
                         Case{"16 x 24", Horizontal1, true}}) {
        ScriptedPlatform platform;
        const Font font{*cellFormatByText(c.format), c.scan, true};
        const ScanDialog dialog(font, platform);
        EXPECT_TRUE(dialog.scanOptions[Vertical1].visible);
        EXPECT_TRUE(dialog.scanOptions[Vertical2].visible);
        EXPECT_EQ(dialog.scanOptions[Horizontal1].visible, c.horizontal) << c.format;
        EXPECT_EQ(dialog.scanOptions[Horizontal2].visible, c.horizontal) << c.format;
        // Options are indexed by scan value. Hidden ones are checked too, so they still need their
        // caption and must be unchecked.
        for (int n = 0; n < 4; ++n) {
            EXPECT_EQ(dialog.scanOptions[n].checked, n == c.scan);
            EXPECT_EQ(dialog.scanOptions[n].text, scanOptionCaption(kByteScans[n]));
        }
        EXPECT_EQ(dialog.chosenScan(), c.scan);
        EXPECT_EQ(dialog.okButton.text, "ОК");
        EXPECT_EQ(dialog.okButton.background, kLightOrange);
        EXPECT_FALSE(dialog.accepted());
    }
}

TEST(ScanDialog, ShowsTheIllustrationOfTheChosenScanAndKeepsThePictureWhenOneIsMissing) {
    ScriptedPlatform platform;
    platform.currentDir = "here";
    platform.bitmaps = [](const std::string& path) -> std::optional<Picture> {
        // Only v2.bmp and v3.bmp exist here, the illustrations of Horizontal1 and Horizontal2; any
        // other path gives no picture. The two colours tell which one was loaded.
        if (path.find("v2.bmp") == std::string::npos && path.find("v3.bmp") == std::string::npos)
            return {};
        return Picture{1, 1, {path.find("v2") != std::string::npos ? 0x222222u : 0x333333u}};
    };
    const Font font{*cellFormatByText("16 x 16"), Horizontal2, true};
    ScanDialog dialog(font, platform);
    ASSERT_TRUE(dialog.picture);
    EXPECT_EQ(dialog.picture->pixels[0], 0x333333u);
    EXPECT_EQ(platform.bitmapsAsked.front(), joinPath("here", "Model/v3.bmp"));

    dialog.chooseOption(Horizontal1);
    EXPECT_EQ(dialog.picture->pixels[0], 0x222222u);
    // Vertical2 has no bitmap here, so the earlier picture stays while the choice itself still
    // changes.
    dialog.chooseOption(Vertical2);
    EXPECT_EQ(dialog.picture->pixels[0], 0x222222u);
    EXPECT_EQ(dialog.chosenScan(), Vertical2);

    // Choosing the selected option again loads its illustration again.
    const auto asked = platform.bitmapsAsked.size();
    dialog.chooseOption(Vertical2);
    EXPECT_GT(platform.bitmapsAsked.size(), asked);
    EXPECT_TRUE(dialog.scanOptions[Vertical2].checked);
    EXPECT_FALSE(dialog.scanOptions[Horizontal2].checked);
}

}  // namespace
}  // namespace tsl
