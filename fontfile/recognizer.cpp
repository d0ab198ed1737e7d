#include "fontfile/recognizer.h"

#include <algorithm>
#include <utility>

#include "fontfile/glyph_decoders.h"
#include "fontfile/model_file.h"
#include "fontfile/source_parser.h"

namespace tsl {

namespace {

struct GroupLayout {
    int firstCharacter;
    int firstReference;
};

// Cyrillic at start scores the file's first four characters against А..Г, for
// a file that holds only the 64 letters from C0h.
constexpr std::array<GroupLayout, 5> kGroups{{{0, 0}, {16, 4}, {33, 8}, {160, 12}, {0, 12}}};

// Scoring order per format; the winner choice runs by hypothesis number instead.
struct Hypothesis {
    int scan;
    bool positive;
};
constexpr std::array<Hypothesis, 4> kVerticalHypotheses{
    {{Vertical1, true}, {Vertical2, true}, {Vertical1, false}, {Vertical2, false}}};
constexpr std::array<Hypothesis, 8> kAllHypotheses{{{Vertical1, true},
                                                    {Vertical2, true},
                                                    {Horizontal1, true},
                                                    {Horizontal2, true},
                                                    {Vertical1, false},
                                                    {Vertical2, false},
                                                    {Horizontal1, false},
                                                    {Horizontal2, false}}};

void sortDescending(float* s) {
    for (int pass = 0; pass < 3; ++pass) {
        for (int high = 3; high >= 1; --high) {
            if (s[high] > s[high - 1]) std::swap(s[high], s[high - 1]);
        }
    }
}

void scoreFormat(EditorState& editor, FontFileState& files, int modelNumber) {
    const bool horizontal = takesHorizontalScans(cellFormatByNumber(modelNumber)->width);
    auto score = [&](const Hypothesis& h) {
        editor.font.chosenScan = h.scan;
        editor.font.positiveFont = h.positive;
        scoreHypothesis(editor, files, modelNumber);
    };
    if (horizontal) {
        for (const Hypothesis& h : kAllHypotheses) score(h);
    } else {
        for (const Hypothesis& h : kVerticalHypotheses) score(h);
    }
}

void setCellFormat(Font& font, int modelNumber) {
    const CellFormat format = *cellFormatByNumber(modelNumber);
    font.cellWidth = format.width;
    font.cellHeight = format.height;
    font.bytesPerChar = format.bytesPerChar;
}

// Returns the file number, which the model files are read under afterwards.
int parseFile(EditorState& editor, FontFileState& files, Platform& platform) {
    TextFiles& textFiles = platform.files();
    const int file = textFiles.freeFile();
    editor.font.positiveFont = true;
    textFiles.openInput(file, files.importPathCopy);
    int count = 0;
    parseDataLines(files.importAbort, files.importPathCopy, count, file, editor.font.positiveFont,
                   editor.font.formatText,
                   {files.importBytes, editor.font.image, files.lastDataIndex}, platform);
    textFiles.closeAll();
    return file;
}

}  // namespace

RecognitionWinner chooseWinner(const FontFileState& files) {
    RecognitionWinner winner;
    for (int model = 0; model < kModelFormats; ++model) {
        for (int h = 0; h < 8; ++h) {
            if (files.scoreTable[kBestSlot][h][model] > winner.bestTotal) {
                winner = {model, h, files.scoreTable[kBestSlot][h][model]};
            }
        }
    }
    return winner;
}

int charsetVerdictOf(const FontFileState& files) {
    int verdict = NotRecognised;
    if (files.hasSigns || files.hasDigits || files.hasLatin) verdict = FullSet;
    if (files.hasCyrillicInPlace && !(files.hasSigns || files.hasDigits || files.hasLatin)) {
        verdict = CyrillicOnly;
    }
    if (files.hasCyrillicAtStart) verdict = IncompleteCyrillic;
    return verdict;
}

void setRecognitionFlags(FontFileState& files, const RecognitionWinner& winner) {
    files.groupThreshold = kGroupThreshold;
    auto passes = [&](int group) {
        return files.scoreTable[kGroupSlot + group][winner.hypothesis][winner.modelNumber] >
               files.groupThreshold;
    };
    files.hasSigns = passes(Signs);
    files.hasDigits = passes(Digits);
    files.hasLatin = passes(Latin);
    files.hasCyrillicInPlace = passes(CyrillicInPlace);
    files.hasCyrillicAtStart = passes(CyrillicAtStart);
}

SlotPair slotPair(int slot) {
    const GroupLayout& group = kGroups[slot / 4];
    return {group.firstCharacter + slot % 4, group.firstReference + slot % 4};
}

float scoreGroup(float* s) {
    sortDescending(s);
    int factors = 2;
    if (s[1] <= kThirdFactorBelow) {
        factors = 3;
        if (s[2] <= kFourthFactorBelow) factors = 4;
    }
    float product = 1.0f * s[0];
    for (int i = 1; i < factors; ++i) product = product * s[i];
    return product;
}

float variantScore(const GlyphGrid& testGrid, const GlyphGrid& modelGrid, int cellWidth,
                   int cellHeight) {
    // Cells hold 0 or 1 only, so sums count ink and a XOR marks a difference:
    // +1 for each equal cell and -2 for each differing one is cells - 3 x differing.
    int differing = 0;
    int modelInk = 0;
    int testInk = 0;
    for (int x = 0; x < cellWidth; ++x) {
        const std::uint8_t* model = modelGrid[x].data();
        const std::uint8_t* test = testGrid[x].data();
        for (int y = 0; y < cellHeight; ++y) {
            modelInk += model[y];
            testInk += test[y];
            differing += model[y] ^ test[y];
        }
    }
    const int cellPixels = cellWidth * cellHeight;
    if (modelInk > 0 && (testInk == 0 || testInk == cellPixels)) return 0.0f;
    const int matchSum = cellPixels - 3 * differing;
    const float score = static_cast<float>(static_cast<double>(matchSum) / cellHeight / cellWidth);
    return score < 0.0f ? 0.0f : score;
}

float scoreReferenceGlyph(EditorState& editor, FontFileState& files, int testCharacter,
                          int referenceGlyph) {
    const Font& font = editor.font;
    decodeTestGlyph(files.testGrid, testCharacter, font.bytesPerChar, font.cellWidth,
                    font.cellHeight, font.chosenScan, font.positiveFont, font.formatText,
                    {files.importBytes, editor.font.image});
    float bestGlyphScore = 0.0f;
    for (int variant = 0; variant < kModelVariants; ++variant) {
        const int modelGlyphIndex = referenceGlyph + kReferenceGlyphs * variant;
        decodeModelGlyph(files.modelGrid, modelGlyphIndex, font.bytesPerChar, font.cellWidth,
                         files.modelBuffer);
        const float score =
            variantScore(files.testGrid, files.modelGrid, font.cellWidth, font.cellHeight);
        if (bestGlyphScore < score) bestGlyphScore = score;
    }
    return bestGlyphScore;
}

void scoreHypothesis(EditorState& editor, FontFileState& files, int modelNumber) {
    setCellFormat(editor.font, modelNumber);
    const int h = hypothesisNumber(editor.font.chosenScan, editor.font.positiveFont);
    auto table = [&](int slot) -> float& { return files.scoreTable[slot][h][modelNumber]; };
    for (int slot = 0; slot < kGroupSlot; ++slot) {
        const SlotPair pair = slotPair(slot);
        table(slot) = scoreReferenceGlyph(editor, files, pair.testCharacter, pair.referenceGlyph);
    }
    for (int group = 0; group < 5; ++group) {
        float scores[4] = {table(4 * group), table(4 * group + 1), table(4 * group + 2),
                           table(4 * group + 3)};
        table(kGroupSlot + group) = scoreGroup(scores);
        for (int i = 0; i < 4; ++i) table(4 * group + i) = scores[i];
    }
    for (int slot = kGroupSlot; slot < kBestSlot; ++slot) {
        if (table(kBestSlot) < table(slot)) table(kBestSlot) = table(slot);
    }
}

void recognizeFontParameters(EditorState& editor, FontFileState& files, Platform& platform) {
    for (auto& slot : files.scoreTable) {
        for (auto& hypothesis : slot) {
            for (float& score : hypothesis) score = 0.0f;
        }
    }
    editor.font.formatText = kAutoMode;
    editor.paramsKnown = false;
    std::fill(files.importBytes.begin(), files.importBytes.begin() + kLargestFontBytes + 1, 0);
    files.importState = ImportReplace;
    const int file = parseFile(editor, files, platform);
    if (files.importAbort == 1) return;

    for (int model = 0; model < kModelFormats; ++model) {
        loadModelFile(model, file, files.modelBuffer, platform);
        scoreFormat(editor, files, model);
    }

    const RecognitionWinner winner = chooseWinner(files);
    files.charsetVerdict = NotRecognised;
    if (winner.bestTotal == 0.0f) return;
    setRecognitionFlags(files, winner);
    files.charsetVerdict = charsetVerdictOf(files);
    if (files.charsetVerdict == NotRecognised) return;
    editor.paramsKnown = true;
    editor.font.chosenScan = winner.hypothesis / 2;
    editor.font.positiveFont = winner.hypothesis % 2 == 0;
    setCellFormat(editor.font, winner.modelNumber);
}

}  // namespace tsl
