#include "fontfile/recognizer.h"

#include <utility>

namespace tsl {

namespace {

struct GroupLayout {
    int firstCharacter;
    int firstReference;
};

// Cyrillic at start scores the file's first four characters against А..Г, for
// a file that holds only the 64 letters from C0h.
constexpr std::array<GroupLayout, 5> kGroups{{{0, 0}, {16, 4}, {33, 8}, {160, 12}, {0, 12}}};

constexpr int kModelGlyphs = kReferenceGlyphs * kModelVariants;

void sortDescending(float* s) {
    for (int pass = 0; pass < 3; ++pass) {
        for (int high = 3; high >= 1; --high) {
            if (s[high] > s[high - 1]) std::swap(s[high], s[high - 1]);
        }
    }
}

// Set bits, without relying on a processor instruction for it.
int bitCount(std::uint64_t v) {
    v = v - ((v >> 1) & 0x5555555555555555ull);
    v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
    v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((v * 0x0101010101010101ull) >> 56);
}

// Two columns of at most 24 cells counted as one word: every cell width is even.
template <class Combine>
int countCells(const GlyphColumns& a, const GlyphColumns& b, int width, Combine combine) {
    int cells = 0;
    for (int x = 0; x < width; x += 2) {
        const std::uint64_t pair = static_cast<std::uint64_t>(combine(a.column[x], b.column[x]))
                                       << 32 |
                                   combine(a.column[x + 1], b.column[x + 1]);
        cells += bitCount(pair);
    }
    return cells;
}

int inkCells(const GlyphColumns& glyph, int width) {
    return countCells(glyph, glyph, width, [](std::uint32_t a, std::uint32_t) { return a; });
}

int differingCells(const GlyphColumns& a, const GlyphColumns& b, int width) {
    return countCells(a, b, width, [](std::uint32_t x, std::uint32_t y) { return x ^ y; });
}

// 3p - 2 for a share p of equal cells, 0 when negative: +1 for each equal
// cell and -2 for each differing one is cells - 3 x differing.
float differingScore(int differing, const CellFormat& format) {
    const int matchSum = format.width * format.height - 3 * differing;
    const float score =
        static_cast<float>(static_cast<double>(matchSum) / format.height / format.width);
    return score < 0.0f ? 0.0f : score;
}

bool emptyOrFull(int ink, const CellFormat& format) {
    return ink == 0 || ink == format.width * format.height;
}

// A glyph with its count of ink cells, counted once.
struct InkedGlyph {
    GlyphColumns glyph;
    int ink = 0;
};

InkedGlyph inked(const GlyphColumns& glyph, const CellFormat& format) {
    return {glyph, inkCells(glyph, format.width)};
}

using ModelGlyphs = std::array<InkedGlyph, kModelGlyphs>;

ModelGlyphs decodeModelGlyphs(const ModelBuffer& buffer, const CellFormat& format) {
    ModelGlyphs glyphs;
    for (int g = 0; g < kModelGlyphs; ++g) {
        glyphs[g] =
            inked(decodeModelGlyph(buffer.data() + g * format.bytesPerChar, format), format);
    }
    return glyphs;
}

// The score falls as the differing cells grow, so the best variant is the one
// with the fewest, among those not scored 0 for an empty or full test glyph.
float bestVariantScore(const InkedGlyph& test, const ModelGlyphs& models, int referenceGlyph,
                       const CellFormat& format) {
    const bool blankTest = emptyOrFull(test.ink, format);
    int fewest = -1;
    for (int variant = 0; variant < kModelVariants; ++variant) {
        const InkedGlyph& model = models[referenceGlyph + kReferenceGlyphs * variant];
        if (blankTest && model.ink > 0) continue;
        const int differing = differingCells(test.glyph, model.glyph, format.width);
        if (fewest < 0 || differing < fewest) fewest = differing;
    }
    return fewest < 0 ? 0.0f : differingScore(fewest, format);
}

// The test characters of the slots 0..19 as they lie in one scan.
using StoredCharacters = std::array<GlyphColumns, kGroupSlot>;

StoredCharacters storedCharacters(const ParsedSource& source, const CellFormat& format, int scan) {
    StoredCharacters characters;
    for (int slot = 0; slot < kGroupSlot; ++slot) {
        const int character = slotPair(slot).testCharacter;
        characters[slot] =
            decodeGlyph(source.bytes.data() + character * format.bytesPerChar, format, scan);
    }
    return characters;
}

void scoreHypothesis(ScoreTable& scores, const StoredCharacters& characters,
                     const ModelGlyphs& models, int modelNumber, int scan, bool positive) {
    const CellFormat format = *cellFormatByNumber(modelNumber);
    const int h = hypothesisNumber(scan, positive);
    auto table = [&](int slot) -> float& { return scores[slot][h][modelNumber]; };
    for (int slot = 0; slot < kGroupSlot; ++slot) {
        // A negative hypothesis inverts each cell as it is stored, before the move.
        const GlyphColumns& stored = characters[slot];
        const InkedGlyph test = inked(
            alignedBottomLeft(positive ? stored : invertedGlyph(stored, format), format), format);
        table(slot) = bestVariantScore(test, models, slotPair(slot).referenceGlyph, format);
    }
    for (int group = 0; group < 5; ++group) {
        float sorted[4] = {table(4 * group), table(4 * group + 1), table(4 * group + 2),
                           table(4 * group + 3)};
        table(kGroupSlot + group) = scoreGroup(sorted);
        for (int i = 0; i < 4; ++i) table(4 * group + i) = sorted[i];
    }
    for (int slot = kGroupSlot; slot < kBestSlot; ++slot) {
        if (table(kBestSlot) < table(slot)) table(kBestSlot) = table(slot);
    }
}

void scoreFormat(ScoreTable& scores, const ParsedSource& source, const ModelBuffer& buffer,
                 int modelNumber) {
    const CellFormat format = *cellFormatByNumber(modelNumber);
    const ModelGlyphs models = decodeModelGlyphs(buffer, format);
    const int scans = takesHorizontalScans(format.width) ? 4 : 2;
    for (int scan = 0; scan < scans; ++scan) {
        const StoredCharacters characters = storedCharacters(source, format, scan);
        for (bool positive : {true, false}) {
            scoreHypothesis(scores, characters, models, modelNumber, scan, positive);
        }
    }
}

}  // namespace

RecognitionWinner chooseWinner(const ScoreTable& scores) {
    RecognitionWinner winner;
    for (int model = 0; model < kModelFormats; ++model) {
        for (int h = 0; h < kHypotheses; ++h) {
            if (scores[kBestSlot][h][model] > winner.bestTotal) {
                winner = {model, h, scores[kBestSlot][h][model]};
            }
        }
    }
    return winner;
}

CharsetFlags charsetFlags(const ScoreTable& scores, const RecognitionWinner& winner) {
    auto passes = [&](int group) {
        return scores[kGroupSlot + group][winner.hypothesis][winner.modelNumber] > kGroupThreshold;
    };
    return {passes(Signs), passes(Digits), passes(Latin), passes(CyrillicInPlace),
            passes(CyrillicAtStart)};
}

CharsetVerdict charsetVerdictOf(const CharsetFlags& flags) {
    const bool beforeCyrillic = flags.signs || flags.digits || flags.latin;
    CharsetVerdict verdict = NotRecognised;
    if (beforeCyrillic) verdict = FullSet;
    if (flags.cyrillicInPlace && !beforeCyrillic) verdict = CyrillicOnly;
    if (flags.cyrillicAtStart) verdict = IncompleteCyrillic;
    return verdict;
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

float variantScore(const GlyphColumns& test, const GlyphColumns& model, const CellFormat& format) {
    if (inkCells(model, format.width) > 0 && emptyOrFull(inkCells(test, format.width), format)) {
        return 0.0f;
    }
    return differingScore(differingCells(test, model, format.width), format);
}

Recognition recognizeFont(const ParsedSource& source, const ModelSet& models) {
    Recognition recognition;
    for (int model = 0; model < kModelFormats; ++model) {
        scoreFormat(recognition.scores, source, models[model], model);
    }
    const RecognitionWinner winner = chooseWinner(recognition.scores);
    if (winner.bestTotal == 0.0f) return recognition;
    recognition.flags = charsetFlags(recognition.scores, winner);
    recognition.verdict = charsetVerdictOf(recognition.flags);
    if (!recognition.recognised()) return recognition;
    recognition.format = *cellFormatByNumber(winner.modelNumber);
    recognition.scan = winner.hypothesis / 2;
    recognition.positive = winner.hypothesis % 2 == 0;
    return recognition;
}

}  // namespace tsl
