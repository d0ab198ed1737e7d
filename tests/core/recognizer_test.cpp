#include "fontfile/recognizer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <random>

#include "fontfile/model_file.h"
#include "fontfile/source_writer.h"
#include "support/recognition_support.h"
#include "support/scripted_platform.h"
#include "support/temp_folder.h"

namespace tsl {
namespace {

TEST(ScoreGroup, WorkedExamplesAndZeroFactors) {
    struct Case {
        std::array<float, 4> scores;
        std::array<float, 4> sorted;
        float product;
    };
    const Case cases[] = {
        {{1, 0.875f, 0.5f, 0.25f}, {1, 0.875f, 0.5f, 0.25f}, 0.875f},
        {{0.25f, 1, 0.75f, 0.75f}, {1, 0.75f, 0.75f, 0.25f}, 0.5625f},
        {{1, 0.75f, 0.5f, 0.25f}, {1, 0.75f, 0.5f, 0.25f}, 0.09375f},
        {{0, 0.5f, 1, 0}, {1, 0.5f, 0, 0}, 0.0f},
        {{0, 0, 0.875f, 1}, {1, 0.875f, 0, 0}, 0.875f},
        {{0.85f, 1, 0.75f, 0.5f}, {1, 0.85f, 0.75f, 0.5f}, 0.85f * 0.75f},   // 0.85 draws a third
        {{0.5f, 1, 0.7f, 0.5f}, {1, 0.7f, 0.5f, 0.5f}, 0.7f * 0.5f * 0.5f},  // 0.7 draws a fourth
        {{0, 0, 0, 1}, {1, 0, 0, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        std::array<float, 4> s = c.scores;
        EXPECT_EQ(scoreGroup(s.data()), c.product) << c.scores[0] << " " << c.scores[1];
        EXPECT_EQ(s, c.sorted);
    }
}

TEST(ScoreGroup, ConstantsAreTheSinglePrecisionValues) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(kThirdFactorBelow), 0x3F59999Au);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(kFourthFactorBelow), 0x3F333333u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(kGroupThreshold), 0x3E3851ECu);
    // Just above 0.85 in single precision: no third factor.
    std::array<float, 4> s = {1, std::nextafter(0.85f, 1.0f), 0.5f, 0.5f};
    EXPECT_EQ(scoreGroup(s.data()), s[1]);
}

GlyphGrid gridOf(int width, int height, int inkCells) {
    GlyphGrid grid{};
    for (int i = 0; i < inkCells; ++i) grid[i % width][i / width] = 1;
    (void)height;
    return grid;
}

TEST(VariantScore, ShareOfEqualCells) {
    const GlyphGrid empty{};
    const GlyphGrid full = gridOf(6, 8, 48);
    EXPECT_EQ(variantScore(empty, empty, 6, 8), 1.0f);  // a space against an empty model
    EXPECT_EQ(variantScore(full, full, 6, 8), 0.0f);    // full against ink: 0, not 1
    EXPECT_EQ(variantScore(empty, full, 6, 8), 0.0f);
    EXPECT_EQ(variantScore(full, empty, 6, 8), 0.0f);                        // negative share
    EXPECT_EQ(variantScore(gridOf(6, 8, 4), gridOf(6, 8, 8), 6, 8), 0.75f);  // 44 - 8
    // 64 cells, 3 differ: 61 - 6 over 8 over 8 in double, then single.
    EXPECT_EQ(variantScore(gridOf(8, 8, 3), empty, 8, 8), static_cast<float>(55.0 / 8 / 8));
    EXPECT_EQ(variantScore(gridOf(12, 16, 1), empty, 12, 16), static_cast<float>(189.0 / 16 / 12));
}

TEST(Slots, GroupsPairCharactersWithReferences) {
    EXPECT_EQ(slotPair(0).testCharacter, 0);
    EXPECT_EQ(slotPair(7).testCharacter, 19);
    EXPECT_EQ(slotPair(7).referenceGlyph, 7);
    EXPECT_EQ(slotPair(8).testCharacter, 33);
    EXPECT_EQ(slotPair(15).testCharacter, 163);
    EXPECT_EQ(slotPair(17).testCharacter, 1);
    EXPECT_EQ(slotPair(17).referenceGlyph, 13);
}

TEST(WinnerChoice, TiesKeepTheLowerModelThenTheLowerHypothesis) {
    FontFileState files;
    EXPECT_EQ(chooseWinner(files).bestTotal, 0.0f);
    files.scoreTable[kBestSlot][2][3] = 0.5f;  // Vertical2 positive, scored first
    files.scoreTable[kBestSlot][1][3] = 0.5f;  // Vertical1 negative
    files.scoreTable[kBestSlot][0][4] = 0.5f;
    RecognitionWinner w = chooseWinner(files);
    EXPECT_EQ(w.modelNumber, 3);
    EXPECT_EQ(w.hypothesis, 1);
    files.scoreTable[kBestSlot][7][5] = 0.6f;
    w = chooseWinner(files);
    EXPECT_EQ(w.modelNumber, 5);
    EXPECT_EQ(w.hypothesis, 7);
}

TEST(Flags, StrictlyAboveTheThreshold) {
    FontFileState files;
    const RecognitionWinner w{2, 3, 1.0f};
    files.scoreTable[20][3][2] = 0.18f;
    files.scoreTable[21][3][2] = std::nextafter(0.18f, 1.0f);
    files.scoreTable[22][3][2] = 0.18f;
    files.scoreTable[23][3][2] = 1.0f;
    files.scoreTable[24][3][2] = 0.0f;
    files.scoreTable[20][0][2] = 1.0f;  // another hypothesis: not read
    setRecognitionFlags(files, w);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(files.groupThreshold), 0x3E3851ECu);
    EXPECT_FALSE(files.hasSigns);
    EXPECT_TRUE(files.hasDigits);
    EXPECT_FALSE(files.hasLatin);
    EXPECT_TRUE(files.hasCyrillicInPlace);
    EXPECT_FALSE(files.hasCyrillicAtStart);
}

TEST(Verdict, LaterRulesOverrideEarlierOnes) {
    struct Case {
        bool signs, digits, latin, inPlace, atStart;
        int verdict;
    };
    const Case cases[] = {
        {false, false, false, false, false, NotRecognised},
        {true, false, false, true, false, FullSet},
        {false, false, true, false, false, FullSet},
        {false, false, false, true, false, CyrillicOnly},
        {false, true, false, false, true, IncompleteCyrillic},
        {true, true, true, true, true, IncompleteCyrillic},
    };
    for (const Case& c : cases) {
        FontFileState files;
        files.hasSigns = c.signs;
        files.hasDigits = c.digits;
        files.hasLatin = c.latin;
        files.hasCyrillicInPlace = c.inPlace;
        files.hasCyrillicAtStart = c.atStart;
        EXPECT_EQ(charsetVerdictOf(files), c.verdict);
    }
}

// Recognitions against model files of known drawings: random glyphs, which
// every wrong hypothesis scores at about half the cells, that is 0.
struct Recognition : ::testing::Test {
    ScriptedPlatform platform;
    EditorState editor;
    FontFileState files;
    TempFolder temp;
    std::filesystem::path folder = temp.path();
    std::mt19937 random{6};
    std::vector<std::vector<GlyphPicture>> models;  // per format, 64 glyphs

    void SetUp() override {
        platform.programDir = folder.string();
        files.importPathCopy = (folder / "font.txt").string();
        for (int model = 0; model < kModelFormats; ++model) {
            const CellFormat format = *cellFormatByNumber(model);
            std::vector<GlyphPicture> glyphs;
            for (int m = 0; m < 64; ++m) glyphs.push_back(randomGlyph(format.width, format.height));
            models.push_back(glyphs);
        }
        writeModels();
    }
    void TearDown() override { platform.files().closeAll(); }

    GlyphPicture randomGlyph(int width, int height) {
        GlyphPicture glyph(width, height);
        for (int i = 0; i < width * height; ++i) glyph.ink[i] = random() % 2;
        glyph.set(height - 1, 0);
        return glyph;
    }
    void writeModels() {
        for (int model = 0; model < kModelFormats; ++model) {
            writeFile(modelFileUnder(folder.string(), model), modelFileText(models[model]));
        }
    }

    // A font of 224 characters whose test characters are variant `variant` of
    // the references, written in a scan and polarity; the rest are empty.
    std::vector<std::uint8_t> font(int model, int scan, int variant,
                                   const std::vector<int>& characters) {
        const CellFormat format = *cellFormatByNumber(model);
        std::vector<std::uint8_t> bytes(224 * format.bytesPerChar);
        for (int slot = 0; slot < 16; ++slot) {
            const SlotPair pair = slotPair(slot);
            if (std::find(characters.begin(), characters.end(), pair.testCharacter) ==
                characters.end()) {
                continue;
            }
            const auto glyph = encodeGlyph(models[model][pair.referenceGlyph + 16 * variant], scan);
            std::copy(glyph.begin(), glyph.end(),
                      bytes.begin() + pair.testCharacter * format.bytesPerChar);
        }
        return bytes;
    }
    void writeFont(const std::vector<std::uint8_t>& bytes, int bytesPerChar, bool positive) {
        writeFile(files.importPathCopy,
                  fontSourceText(bytes.data(), static_cast<int>(bytes.size()),
                                 itemsPerLine(bytesPerChar), "Data ", {"&h", false}, !positive));
    }
    void recognize() { recognizeFontParameters(editor, files, platform); }
    void expectFormat(int width, int height, int bytesPerChar, int scan, bool positive) {
        EXPECT_EQ(editor.font.cellWidth, width);
        EXPECT_EQ(editor.font.cellHeight, height);
        EXPECT_EQ(editor.font.bytesPerChar, bytesPerChar);
        EXPECT_EQ(editor.font.chosenScan, scan);
        EXPECT_EQ(editor.font.positiveFont, positive);
    }
    void expectFlags(bool signs, bool digits, bool latin, bool inPlace, bool atStart) {
        EXPECT_EQ(files.hasSigns, signs);
        EXPECT_EQ(files.hasDigits, digits);
        EXPECT_EQ(files.hasLatin, latin);
        EXPECT_EQ(files.hasCyrillicInPlace, inPlace);
        EXPECT_EQ(files.hasCyrillicAtStart, atStart);
    }
    void expectCommonState() {
        EXPECT_EQ(editor.font.formatText, "Авто...");
        EXPECT_EQ(files.importState, ImportReplace);
        EXPECT_FALSE(platform.files().isOpen(1));
    }
    void setAllFlags() {
        files.hasSigns = files.hasDigits = files.hasLatin = true;
        files.hasCyrillicInPlace = files.hasCyrillicAtStart = true;
    }
};

TEST_F(Recognition, FindsFormatScanPolarityAndSets) {
    struct Case {
        int model, scan;
        bool positive;
    };
    for (const Case& c :
         {Case{0, Vertical2, false}, Case{1, Horizontal2, true}, Case{2, Vertical1, true},
          Case{3, Horizontal1, false}, Case{4, Vertical2, true}, Case{5, Horizontal2, false}}) {
        const CellFormat format = *cellFormatByNumber(c.model);
        writeFont(font(c.model, c.scan, 2, {0, 1, 2, 3, 16, 17, 18, 19, 160, 161, 162, 163}),
                  format.bytesPerChar, c.positive);
        recognize();
        SCOPED_TRACE(format.text);
        EXPECT_TRUE(editor.paramsKnown);
        EXPECT_EQ(files.charsetVerdict, FullSet);
        expectFlags(true, true, false, true, false);
        expectFormat(format.width, format.height, format.bytesPerChar, c.scan, c.positive);
        EXPECT_EQ(files.scoreTable[20][hypothesisNumber(c.scan, c.positive)][c.model], 1.0f);
        expectCommonState();
        EXPECT_EQ(files.lastDataIndex, 224 * format.bytesPerChar - 1);
    }
}

TEST_F(Recognition, CyrillicOnlyAndCyrillicAtStart) {
    writeFont(font(3, Vertical1, 0, {160, 161, 162, 163}), 32, true);
    recognize();
    EXPECT_EQ(files.charsetVerdict, CyrillicOnly);
    expectFlags(false, false, false, true, false);

    // The 64 letters alone: А..Г are the file's first four characters.
    std::vector<std::uint8_t> letters = font(3, Vertical1, 1, {160, 161, 162, 163});
    letters.erase(letters.begin(), letters.begin() + 160 * 32);
    writeFont(letters, 32, true);
    recognize();
    EXPECT_TRUE(editor.paramsKnown);
    EXPECT_EQ(files.charsetVerdict, IncompleteCyrillic);
    expectFlags(false, false, false, false, true);
    EXPECT_EQ(files.lastDataIndex, 64 * 32 - 1);
    // A shorter file after a longer one: the buffer was cleared before the parse.
    EXPECT_EQ(files.importBytes[64 * 32], 0);
}

TEST_F(Recognition, CharacterSlotsAreLeftSortedDescending) {
    writeFont(font(1, Vertical1, 0, {0, 2}), 8, true);  // signs 0 and 2 only
    recognize();
    const int h = hypothesisNumber(Vertical1, true);
    EXPECT_EQ(files.scoreTable[0][h][1], 1.0f);
    EXPECT_EQ(files.scoreTable[1][h][1], 1.0f);
    EXPECT_LT(files.scoreTable[2][h][1], 0.5f);
    EXPECT_GE(files.scoreTable[2][h][1], files.scoreTable[3][h][1]);
    for (int h = 4; h < 8; ++h) {
        for (int slot = 0; slot < 27; ++slot) EXPECT_EQ(files.scoreTable[slot][h][0], 0.0f);
    }
}

// Glyphs whose every column byte has bit 7 - b = not bit b: the file read as
// Vertical1 negative and as Vertical2 positive gives one picture, scored
// first as Vertical2 positive, but Vertical1 negative is the lower hypothesis.
TEST_F(Recognition, TieBetweenHypothesesKeepsTheLowerNumber) {
    for (GlyphPicture& glyph : models[1]) {
        for (int column = 0; column < 8; ++column) {
            for (int row = 0; row < 4; ++row) glyph.set(7 - row, column, !glyph.at(row, column));
        }
    }
    std::vector<std::uint8_t> bytes = font(1, Vertical1, 0, {0, 1, 2, 3, 16, 17, 18, 19});
    for (GlyphPicture& glyph : models[1]) glyph = alignedBottomLeft(glyph);
    writeModels();
    writeFont(bytes, 8, false);  // the image, complemented
    recognize();
    EXPECT_EQ(files.scoreTable[kBestSlot][hypothesisNumber(Vertical2, true)][1], 1.0f);
    EXPECT_EQ(files.scoreTable[kBestSlot][hypothesisNumber(Vertical1, false)][1], 1.0f);
    expectFormat(8, 8, 8, Vertical1, false);
    EXPECT_EQ(files.charsetVerdict, FullSet);
}

TEST_F(Recognition, NoWinnerLeavesTheLastHypothesisAndTheFlags) {
    writeFile(files.importPathCopy, "; nothing but a comment\r\n");
    setAllFlags();
    files.charsetVerdict = FullSet;
    recognize();
    EXPECT_FALSE(editor.paramsKnown);
    EXPECT_EQ(files.charsetVerdict, NotRecognised);
    expectFlags(true, true, true, true, true);
    expectFormat(24, 24, 72, Horizontal2, false);
    EXPECT_EQ(files.lastDataIndex, -1);
    expectCommonState();
}

TEST_F(Recognition, WinnerWithoutAFlag) {
    // 6 x 8 signs that agree with their models in 48, 44, 40 and 36 of 48
    // cells: 1, 0.75, 0.5, 0.25, a group of 0.09375.
    std::vector<std::uint8_t> bytes = font(0, Vertical1, 0, {0, 1, 2, 3});
    for (int k = 1; k < 4; ++k) {
        for (int d = 0; d < 4 * k; ++d)
            bytes[k * 6 + 1 + d % 5] ^= static_cast<std::uint8_t>(1 << (d / 5));
    }
    writeFont(bytes, 6, true);
    setAllFlags();
    recognize();
    EXPECT_EQ(files.scoreTable[20][0][0], 0.09375f);
    EXPECT_FALSE(editor.paramsKnown);
    EXPECT_EQ(files.charsetVerdict, NotRecognised);
    expectFlags(false, false, false, false, false);
    expectFormat(24, 24, 72, Horizontal2, false);
}

TEST_F(Recognition, SyntaxErrorReturnsBeforeAnyModelFile) {
    writeFile(files.importPathCopy, "Data &h01,&h02\r\nData 1,2\r\n");
    platform.programDir = (folder / "no model folder").string();
    setAllFlags();
    files.charsetVerdict = CyrillicOnly;
    files.lastDataIndex = 41;
    editor.font = {12, 16, 24, 0, Horizontal1, false, "", ""};
    recognize();
    ASSERT_EQ(platform.asked.size(), 1u);  // the parser's message alone
    EXPECT_EQ(files.importAbort, 1);
    EXPECT_FALSE(editor.paramsKnown);
    EXPECT_EQ(files.charsetVerdict, CyrillicOnly);
    expectFlags(true, true, true, true, true);
    expectFormat(12, 16, 24, Horizontal1, true);
    EXPECT_EQ(files.lastDataIndex, 41);
    EXPECT_EQ(files.importBytes[1], 2);
    expectCommonState();
}

TEST_F(Recognition, FailuresReachTheCaller) {
    writeFile(files.importPathCopy, "Data &h01\r\n");
    std::filesystem::remove(modelFileUnder(folder.string(), 3));
    try {
        recognize();
        ADD_FAILURE() << "no failure";
    } catch (const FileFailure& failure) {
        EXPECT_NE(std::string(failure.what()).find("t3.mod"), std::string::npos);
    }
    expectFormat(12, 16, 24, Vertical2, false);  // the last hypothesis scored before it
    EXPECT_FALSE(editor.paramsKnown);
    platform.files().closeAll();

    std::filesystem::remove(files.importPathCopy);
    EXPECT_THROW(recognize(), FileFailure);
}

}  // namespace
}  // namespace tsl
