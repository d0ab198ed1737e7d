#pragma once

#include <array>

#include "editor/editor_state.h"
#include "fontfile/fontfile_state.h"
#include "platform/platform.h"

namespace tsl {

// Slots of scoreTable (first index): 0..19 one test character each, 20..24 the
// group scores, 25 the hypothesis's best group score.
inline constexpr int kGroupSlot = 20;
inline constexpr int kBestSlot = 25;

// The single-precision constants of the scoring, exact bit patterns 3F59999A,
// 3F333333 and 3E3851EC.
inline constexpr float kThirdFactorBelow = 0.85f;
inline constexpr float kFourthFactorBelow = 0.7f;
inline constexpr float kGroupThreshold = 0.18f;

enum TestGroup : int { Signs, Digits, Latin, CyrillicInPlace, CyrillicAtStart };

// Hypothesis number: 2 x scan, + 1 for a negative font.
inline int hypothesisNumber(int scan, bool positive) {
    return 2 * scan + (positive ? 0 : 1);
}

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

// Score of a test grid against a model grid: 3p - 2 for a share p of equal
// cells, 0 when negative, and 0 for an empty or full test glyph against a model
// with ink.
float variantScore(const GlyphGrid& testGrid, const GlyphGrid& modelGrid, int cellWidth,
                   int cellHeight);

// The best of the four variants of reference glyph `referenceGlyph` against file
// character `testCharacter`, under the hypothesis the editor's parameters hold.
float scoreReferenceGlyph(EditorState& editor, FontFileState& files, int testCharacter,
                          int referenceGlyph);

// Scores the hypothesis of editor.font.chosenScan and positiveFont in format
// `modelNumber` into scoreTable, setting the cell parameters to the format's.
void scoreHypothesis(EditorState& editor, FontFileState& files, int modelNumber);

struct RecognitionWinner {
    int modelNumber = 0;
    int hypothesis = 0;
    float bestTotal = 0.0f;  // 0: no winner
};

// The first hypothesis with the highest best group score, by model number and
// then hypothesis number (not in scoring order: Vertical1 negative comes before
// Vertical2 positive).
RecognitionWinner chooseWinner(const FontFileState& files);

// Sets groupThreshold and each flag to whether the winner's group score is
// strictly above it.
void setRecognitionFlags(FontFileState& files, const RecognitionWinner& winner);

// The verdict from the flags; Cyrillic at start overrides everything.
int charsetVerdictOf(const FontFileState& files);

// Parses the file files.importPathCopy into importBytes and finds its cell
// format, byte scan, polarity and character sets against the six model files.
// Failures of the file or a model file propagate as FileFailure.
void recognizeFontParameters(EditorState& editor, FontFileState& files, Platform& platform);

}  // namespace tsl
