/*
 * Checks how a font's format, scan, polarity and character sets are found by scoring its glyphs
 * against model glyphs. The first tests take the steps singly: variantScore compares two glyphs,
 * scoreGroup joins four scores, chooseWinner picks a model and a hypothesis, and charsetFlags and
 * charsetVerdictOf turn the winner's groups into a verdict. The Recognise tests run the whole
 * path: drawings pass through parseModelFile into modelSet, font bytes pass through source text
 * into source, and the result lands in found. A ScoreTable is indexed by slot, then hypothesis,
 * then model.
 */
#include "fontfile/recognizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <variant>

#include "fontfile/model_file.h"
#include "fontfile/source_parser.h"
#include "fontfile/source_writer.h"
#include "support/recognition_support.h"

namespace tsl {
namespace {

// The scores are sorted in place, highest first, and the product takes in lower ones only while
// they are weak. With a best of 1, a second of 0.75 is under 0.85 and draws the third; a third of
// 0.5 is under 0.7 and draws the fourth: 0.75 * 0.5 * 0.25 = 0.09375. For 1, 0.75, 0.75, 0.25 the
// third is above 0.7, so the product stops at 0.5625.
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

// The patterns are those of 0.85f, 0.7f and 0.18f. The bit_cast compiles only for a four-byte
// type, so it also holds the constants to single precision, where scores that equal a limit
// compare as the other tests expect.
TEST(ScoreGroup, ConstantsAreTheSinglePrecisionValues) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(kThirdFactorBelow), 0x3F59999Au);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(kFourthFactorBelow), 0x3F333333u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(kGroupThreshold), 0x3E3851ECu);
    // Just above 0.85 in single precision: no third factor.
    std::array<float, 4> s = {1, std::nextafter(0.85f, 1.0f), 0.5f, 0.5f};
    EXPECT_EQ(scoreGroup(s.data()), s[1]);
}

// The first `inkCells` cells in reading order.
GlyphColumns glyphOf(int width, int inkCells) {
    // Each column is a mask with row 0 in bit 0. With width 6 and 8 cells, row 0 is full and row 1
    // has columns 0 and 1, so column[0] is 0b11 and column[2] is 0b01.
    GlyphColumns glyph;
    for (int i = 0; i < inkCells; ++i) glyph.column[i % width] |= 1u << (i / width);
    return glyph;
}

// The share is the equal cells less twice the differing ones, over the number of cells. Four of 48
// differing give (44 - 8) / 48 = 0.75, one of 192 gives 191 - 2 = 189. At a third of the cells
// differing it reaches 0, and anything below is held at 0.
TEST(VariantScore, ShareOfEqualCells) {
    const CellFormat f6x8 = *cellFormatByText("6 x 8");
    const CellFormat f8x8 = *cellFormatByText("8 x 8");
    const CellFormat f12x16 = *cellFormatByText("12 x 16");
    const GlyphColumns empty{};
    const GlyphColumns full = glyphOf(6, 48);
    EXPECT_EQ(variantScore(empty, empty, f6x8), 1.0f);  // a space against an empty model
    EXPECT_EQ(variantScore(full, full, f6x8), 0.0f);    // full against ink: 0, not 1
    EXPECT_EQ(variantScore(empty, full, f6x8), 0.0f);
    EXPECT_EQ(variantScore(full, empty, f6x8), 0.0f);                    // negative share
    EXPECT_EQ(variantScore(glyphOf(6, 4), glyphOf(6, 8), f6x8), 0.75f);  // 44 - 8
    // 64 cells, 3 differ: 61 - 6 over 8 over 8 in double, then single.
    EXPECT_EQ(variantScore(glyphOf(8, 3), empty, f8x8), static_cast<float>(55.0 / 8 / 8));
    EXPECT_EQ(variantScore(glyphOf(12, 1), empty, f12x16), static_cast<float>(189.0 / 16 / 12));
}

// Slots go four to a group. Slot 17 is the second of the fifth group: it tests character 1, which
// the signs test too, but against reference 13, a letter's, so that letters placed at the start of
// a file can be found.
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
    ScoreTable scores{};
    EXPECT_EQ(chooseWinner(scores).bestTotal, 0.0f);
    scores[kBestSlot][2][3] = 0.5f;  // Vertical2 positive, scored first
    scores[kBestSlot][1][3] = 0.5f;  // Vertical1 negative
    // This one has the lowest hypothesis of the three equal scores but a higher model, so it
    // loses: the model number is compared before the hypothesis.
    scores[kBestSlot][0][4] = 0.5f;
    RecognitionWinner w = chooseWinner(scores);
    EXPECT_EQ(w.modelNumber, 3);
    EXPECT_EQ(w.hypothesis, 1);
    // A higher score wins whatever its numbers are; the order of models and hypotheses matters
    // only between equals.
    scores[kBestSlot][7][5] = 0.6f;
    w = chooseWinner(scores);
    EXPECT_EQ(w.modelNumber, 5);
    EXPECT_EQ(w.hypothesis, 7);
}

TEST(Flags, StrictlyAboveTheThreshold) {
    ScoreTable scores{};
    // Model 2 under hypothesis 3, set by hand, so the flags are read from the entries [3][2] of
    // the group slots.
    const RecognitionWinner w{2, 3, 1.0f};
    scores[groupSlot(Signs)][3][2] = 0.18f;
    scores[groupSlot(Digits)][3][2] = std::nextafter(0.18f, 1.0f);
    scores[groupSlot(Latin)][3][2] = 0.18f;
    scores[groupSlot(CyrillicInPlace)][3][2] = 1.0f;
    scores[groupSlot(CyrillicAtStart)][3][2] = 0.0f;
    scores[groupSlot(Signs)][0][2] = 1.0f;  // another hypothesis: not read
    const CharsetFlags flags = charsetFlags(scores, w);
    EXPECT_FALSE(flags.signs);
    EXPECT_TRUE(flags.digits);
    EXPECT_FALSE(flags.latin);
    EXPECT_TRUE(flags.cyrillicInPlace);
    EXPECT_FALSE(flags.cyrillicAtStart);
}

// Letters in place alone give CyrillicOnly, signs or Latin beside them make it FullSet, and
// letters at the start give IncompleteCyrillic whatever else is set.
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
        EXPECT_EQ(charsetVerdictOf({c.signs, c.digits, c.latin, c.inPlace, c.atStart}), c.verdict);
    }
}

// Recognitions against model files of known drawings: random glyphs, which
// every wrong hypothesis scores at about half the cells, that is 0.
struct Recognise : ::testing::Test {
    // The seed is fixed, so the drawings are the same in every run. One more draw anywhere would
    // change each glyph after it.
    std::mt19937 random{6};
    std::vector<std::vector<GlyphPicture>> models;  // per format, 64 glyphs

    void SetUp() override {
        for (int model = 0; model < kModelFormats; ++model) {
            const CellFormat format = *cellFormatByNumber(model);
            std::vector<GlyphPicture> glyphs;
            for (int m = 0; m < 64; ++m) glyphs.push_back(randomGlyph(format.width, format.height));
            models.push_back(glyphs);
        }
        writeModels();
    }

    GlyphPicture randomGlyph(int width, int height) {
        GlyphPicture glyph(width, height);
        for (int i = 0; i < width * height; ++i) glyph.ink[i] = random() % 2;
        // Ink in the bottom row and the left column means the glyph already sits at the bottom
        // left, so aligning it there cannot shift it away from the bytes the font gets.
        glyph.set(height - 1, 0);
        return glyph;
    }
    // The model files' texts as the loader reads them.
    void writeModels() {
        // Has to run again after a test changes models, since modelSet holds the buffers parsed
        // before.
        for (int model = 0; model < kModelFormats; ++model) {
            const Outcome<ModelBuffer> parsed =
                parseModelFile(modelFileText(models[model]), model, "t.mod");
            ASSERT_TRUE(std::holds_alternative<ModelBuffer>(parsed));
            modelSet[model] = std::get<ModelBuffer>(parsed);
        }
    }

    // A font of 224 characters whose test characters are variant `variant` of
    // the references, written in a scan and polarity; the rest are empty.
    std::vector<std::uint8_t> font(int model, ScanMode scan, int variant,
                                   const std::vector<int>& characters) {
        const CellFormat format = *cellFormatByNumber(model);
        std::vector<std::uint8_t> bytes(224 * format.bytesPerChar);
        // Stops at 16 because the slots after that test characters 0 to 3 again with letters,
        // which would overwrite the signs.
        for (int slot = 0; slot < 16; ++slot) {
            const SlotPair pair = slotPair(slot);
            if (std::find(characters.begin(), characters.end(), pair.testCharacter) ==
                characters.end()) {
                continue;
            }
            // The 64 glyphs are four variants of 16 references: reference 7 in variant 2 is glyph
            // 7 + 32 = 39.
            const auto glyph = encodeGlyph(models[model][pair.referenceGlyph + 16 * variant], scan);
            std::copy(glyph.begin(), glyph.end(),
                      bytes.begin() + pair.testCharacter * format.bytesPerChar);
        }
        return bytes;
    }
    // The font written as source text, parsed and recognised.
    void recognizeFont(const std::vector<std::uint8_t>& bytes, int bytesPerChar, bool positive) {
        // A negative font is written with its bytes complemented, hence !positive; the caller
        // passes the bytes of the positive picture either way.
        const ParseResult parsed = parseFontSource(
            fontSourceText(bytes, {itemsPerLine(bytesPerChar), "Data ", {"&h", false}, !positive}),
            "font.txt");
        ASSERT_TRUE(std::holds_alternative<ParsedSource>(parsed));
        source = std::get<ParsedSource>(parsed);
        // The qualifier is needed: without it the name would find this member function, which
        // hides the one of the namespace.
        found = tsl::recognizeFont(source, modelSet);
    }
    void expectFormat(int model, ScanMode scan, bool positive) {
        EXPECT_TRUE(found.recognised());
        EXPECT_EQ(found.format.formatNumber, model);
        EXPECT_EQ(found.scan, scan);
        EXPECT_EQ(found.positive, positive);
    }
    void expectFlags(bool signs, bool digits, bool latin, bool inPlace, bool atStart) {
        EXPECT_EQ(found.flags.signs, signs);
        EXPECT_EQ(found.flags.digits, digits);
        EXPECT_EQ(found.flags.latin, latin);
        EXPECT_EQ(found.flags.cyrillicInPlace, inPlace);
        EXPECT_EQ(found.flags.cyrillicAtStart, atStart);
    }

    ModelSet modelSet{};
    ParsedSource source;
    Recognition found;
};

TEST_F(Recognise, FindsFormatScanPolarityAndSets) {
    struct Case {
        int model;
        ScanMode scan;
        bool positive;
    };
    for (const Case& c :
         {Case{0, Vertical2, false}, Case{1, Horizontal2, true}, Case{2, Vertical1, true},
          Case{3, Horizontal1, false}, Case{4, Vertical2, true}, Case{5, Horizontal2, false}}) {
        const CellFormat format = *cellFormatByNumber(c.model);
        // Variant 2 makes the match depend on trying more than the first variant. No Latin test
        // character is drawn, so that flag stays off while signs and digits still give FullSet.
        recognizeFont(font(c.model, c.scan, 2, {0, 1, 2, 3, 16, 17, 18, 19, 160, 161, 162, 163}),
                      format.bytesPerChar, c.positive);
        SCOPED_TRACE(format.text);
        EXPECT_EQ(found.verdict, FullSet);
        expectFlags(true, true, false, true, false);
        expectFormat(c.model, c.scan, c.positive);
        EXPECT_EQ(found.scores[groupSlot(Signs)][hypothesisNumber(c.scan, c.positive)][c.model],
                  1.0f);
    }
}

TEST_F(Recognise, CyrillicOnlyAndCyrillicAtStart) {
    recognizeFont(font(3, Vertical1, 0, {160, 161, 162, 163}), 32, true);
    EXPECT_EQ(found.verdict, CyrillicOnly);
    expectFlags(false, false, false, true, false);

    // The 64 letters alone: А..Г are the file's first four characters.
    std::vector<std::uint8_t> letters = font(3, Vertical1, 1, {160, 161, 162, 163});
    // Dropping 160 characters of 32 bytes moves character 160 to 0 and leaves 64, so the in-place
    // test characters now lie past the end of the data.
    letters.erase(letters.begin(), letters.begin() + 160 * 32);
    recognizeFont(letters, 32, true);
    expectFormat(3, Vertical1, true);
    EXPECT_EQ(found.verdict, IncompleteCyrillic);
    expectFlags(false, false, false, false, true);
}

TEST_F(Recognise, CharacterSlotsAreLeftSortedDescending) {
    recognizeFont(font(1, Vertical1, 0, {0, 2}), 8, true);  // signs 0 and 2 only
    const int h = hypothesisNumber(Vertical1, true);
    EXPECT_EQ(found.scores[characterSlot(Signs, 0)][h][1], 1.0f);
    // Place 1 holds the score of character 2, moved up by the sort; the blank characters 1 and 3
    // fall to places 2 and 3.
    EXPECT_EQ(found.scores[characterSlot(Signs, 1)][h][1], 1.0f);
    EXPECT_LT(found.scores[characterSlot(Signs, 2)][h][1], 0.5f);
    EXPECT_GE(found.scores[characterSlot(Signs, 2)][h][1],
              found.scores[characterSlot(Signs, 3)][h][1]);
    // 6 x 8 takes no horizontal scan.
    for (int h = 4; h < 8; ++h) {
        for (int slot = 0; slot <= kBestSlot; ++slot) EXPECT_EQ(found.scores[slot][h][0], 0.0f);
    }
}

// Glyphs whose every column byte has bit 7 - b = not bit b: the file read as
// Vertical1 negative and as Vertical2 positive gives one picture, scored
// first as Vertical2 positive, but Vertical1 negative is the lower hypothesis.
TEST_F(Recognise, TieBetweenHypothesesKeepsTheLowerNumber) {
    for (GlyphPicture& glyph : models[1]) {
        for (int column = 0; column < 8; ++column) {
            // Rows 7 to 4 become the inverse of rows 0 to 3. With ink in rows 0 and 1 only of the
            // upper half, the column byte is 0x33; reversed it is 0xCC, and the complement of that
            // is 0x33 again.
            for (int row = 0; row < 4; ++row) glyph.set(7 - row, column, !glyph.at(row, column));
        }
    }
    // The bytes are taken before the glyphs are aligned, as a shift would break the symmetry
    // within a byte. The models need the alignment because the rewrite may have emptied the bottom
    // row.
    std::vector<std::uint8_t> bytes = font(1, Vertical1, 0, {0, 1, 2, 3, 16, 17, 18, 19});
    for (GlyphPicture& glyph : models[1]) glyph = alignedBottomLeft(glyph);
    writeModels();
    recognizeFont(bytes, 8, false);  // the image, complemented
    EXPECT_EQ(found.scores[kBestSlot][hypothesisNumber(Vertical2, true)][1], 1.0f);
    EXPECT_EQ(found.scores[kBestSlot][hypothesisNumber(Vertical1, false)][1], 1.0f);
    expectFormat(1, Vertical1, false);
    EXPECT_EQ(found.verdict, FullSet);
}

TEST_F(Recognise, NoDataNoWinner) {
    // An empty font still goes through the writer and the parser, and gives a source without
    // bytes, not a failure.
    recognizeFont({}, 8, true);
    EXPECT_EQ(source.lastDataIndex(), -1);
    EXPECT_FALSE(found.recognised());
    EXPECT_EQ(chooseWinner(found.scores).bestTotal, 0.0f);
}

TEST_F(Recognise, WinnerWithoutAFlag) {
    // 6 x 8 signs that agree with their models in 48, 44, 40 and 36 of 48
    // cells: 1, 0.75, 0.5, 0.25, a group of 0.09375.
    std::vector<std::uint8_t> bytes = font(0, Vertical1, 0, {0, 1, 2, 3});
    for (int k = 1; k < 4; ++k) {
        // Flips 4 * k different cells of character k, in columns 1 to 5 and the top three rows.
        // Column 0 and the bottom row stay as drawn, so the glyph keeps its alignment and only
        // these cells differ.
        for (int d = 0; d < 4 * k; ++d)
            bytes[k * 6 + 1 + d % 5] ^= static_cast<std::uint8_t>(1 << (d / 5));
    }
    recognizeFont(bytes, 6, true);
    // The group scores above 0 but under the 0.18 a flag needs, so the verdict stays NotRecognised
    // although the signs were matched.
    EXPECT_EQ(found.scores[groupSlot(Signs)][0][0], 0.09375f);
    EXPECT_EQ(found.verdict, NotRecognised);
    expectFlags(false, false, false, false, false);
}

}  // namespace
}  // namespace tsl
