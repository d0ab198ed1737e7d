#pragma once

#include <array>

#include "font/font_image.h"
#include "fontfile/glyph_decoders.h"
#include "fontfile/model_file.h"
#include "fontfile/source_parser.h"

namespace tsl {

enum TestGroup : int { Signs, Digits, Latin, CyrillicInPlace, CyrillicAtStart };
inline constexpr int kTestGroups = 5;
inline constexpr int kGroupCharacters = 4;

// Slots of a score table (first index): 0..19 one test character each, four a
// group in the order of the groups, 20..24 the group scores, 25 the
// hypothesis's best group score.
inline constexpr int kCharacterSlots = kTestGroups * kGroupCharacters;
inline constexpr int kGroupSlot = kCharacterSlots;
inline constexpr int kBestSlot = kGroupSlot + kTestGroups;
inline constexpr int kHypotheses = 8;

// The slot of the n-th test character (0..3) of a group.
constexpr int characterSlot(TestGroup group, int n) {
    return kGroupCharacters * group + n;
}
// The slot of a group's score.
constexpr int groupSlot(TestGroup group) {
    return kGroupSlot + group;
}

// The single-precision constants of the scoring, exact bit patterns 3F59999A,
// 3F333333 and 3E3851EC.
inline constexpr float kThirdFactorBelow = 0.85f;
inline constexpr float kFourthFactorBelow = 0.7f;
inline constexpr float kGroupThreshold = 0.18f;

enum CharsetVerdict : int {
    NotRecognised = 0,
    FullSet = 1,
    CyrillicOnly = 2,
    IncompleteCyrillic = 3,
};

// Hypothesis number: 2 x scan, + 1 for a negative font.
inline int hypothesisNumber(ScanMode scan, bool positive) {
    return 2 * scan + (positive ? 0 : 1);
}

// Scores by slot, hypothesis number and model number.
using ScoreTable =
    std::array<std::array<std::array<float, kModelFormats>, kHypotheses>, kBestSlot + 1>;

// The file character and the reference glyph that score into a slot 0..19.
struct SlotPair {
    int testCharacter;
    int referenceGlyph;
};
SlotPair slotPair(int slot);

// Sorts the group's four scores in descending order in place and returns their
// product: the two best always, the third when the second is at most 0.85, the
// fourth when the third is at most 0.7 as well. Example: 0.25, 1, 0.75, 0.75
// sort to 1, 0.75, 0.75, 0.25 and give 0.5625.
float scoreGroup(float* scores);

// Score of a test glyph against a model glyph: 3p - 2 for a share p of equal
// cells, 0 when negative, and 0 for an empty or full test glyph against a model
// with ink.
float variantScore(const GlyphColumns& test, const GlyphColumns& model, const CellFormat& format);

struct RecognitionWinner {
    int modelNumber = 0;
    int hypothesis = 0;
    float bestTotal = 0.0f;  // 0: no winner
};

// The first hypothesis with the highest best group score, by model number and
// then hypothesis number (not in scoring order: Vertical1 negative comes before
// Vertical2 positive).
RecognitionWinner chooseWinner(const ScoreTable& scores);

// Which groups of characters the winner's group scores are strictly above the
// threshold for.
struct CharsetFlags {
    bool signs = false;
    bool digits = false;
    bool latin = false;
    bool cyrillicInPlace = false;
    bool cyrillicAtStart = false;
};

// What a file was found to hold: its cell format, byte scan and polarity are
// meaningful only when it is recognised.
struct Recognition {
    CellFormat format = kCellFormats[0];
    ScanMode scan = Vertical1;
    bool positive = true;
    CharsetFlags flags;
    CharsetVerdict verdict = NotRecognised;
    ScoreTable scores{};
    bool recognised() const { return verdict != NotRecognised; }
};

// The winner's group scores against the threshold.
CharsetFlags charsetFlags(const ScoreTable& scores, const RecognitionWinner& winner);

// The verdict from the flags; Cyrillic at start overrides everything.
CharsetVerdict charsetVerdictOf(const CharsetFlags& flags);

// Scores every hypothesis of every cell format against the model set and
// takes the best.
Recognition recognizeFont(const ParsedSource& source, const ModelSet& models);

}  // namespace tsl
