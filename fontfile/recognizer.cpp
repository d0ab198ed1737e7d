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
constexpr std::array<GroupLayout, kTestGroups> kGroups{
    {{0, 0}, {16, 4}, {33, 8}, {160, 12}, {0, 12}}};

constexpr int kModelGlyphs = kReferenceGlyphs * kModelVariants;
constexpr int kLargestCellCount = 24 * 24;

void sortDescending(float* s) {
    for (int pass = 0; pass < 3; ++pass) {
        for (int high = 3; high >= 1; --high) {
            if (s[high] > s[high - 1]) std::swap(s[high], s[high - 1]);
        }
    }
}

// 3p - 2 for a share p of equal cells, 0 when negative: +1 for each equal
// cell and -2 for each differing one is cells - 3 x differing.
constexpr float differingScore(int differing, int width, int height) {
    const int matchSum = width * height - 3 * differing;
    const float score = static_cast<float>(static_cast<double>(matchSum) / height / width);
    return score < 0.0f ? 0.0f : score;
}

// The score of every count of differing cells, by model number: the same
// operations in double precision, done once by the compiler.
using ScoresByDiffering = std::array<float, kLargestCellCount + 1>;
constexpr std::array<ScoresByDiffering, kModelFormats> kScoresByDiffering = [] {
    std::array<ScoresByDiffering, kModelFormats> tables{};
    for (const CellFormat& format : kCellFormats) {
        if (format.formatNumber < 0) continue;
        for (int differing = 0; differing <= kLargestCellCount; ++differing) {
            tables[format.formatNumber][differing] =
                differingScore(differing, format.width, format.height);
        }
    }
    return tables;
}();

bool isEmpty(const GlyphColumns& glyph) {
    std::uint32_t rows = 0;
    for (std::uint32_t column : glyph.column) rows |= column;
    return rows == 0;
}

// No cell of the format without ink; the columns beyond it are empty.
bool isFull(const GlyphColumns& glyph, const CellFormat& format) {
    const std::uint32_t cells = (1u << format.height) - 1;
    std::uint32_t rows = cells;
    for (int x = 0; x < format.width; ++x) rows &= glyph.column[x];
    return rows == cells;
}

// A glyph with no ink or no cell without it: its score is 0 against every
// model with ink.
bool isBlank(const GlyphColumns& glyph, const CellFormat& format) {
    return isEmpty(glyph) || isFull(glyph, format);
}

// The four variants of one reference glyph column by column, side by side,
// so that a test glyph is compared with all four at once.
struct ReferenceVariants {
    std::array<std::array<std::uint32_t, kModelVariants>, 24> column{};
    std::array<bool, kModelVariants> inked{};
};

using ModelGlyphs = std::array<ReferenceVariants, kReferenceGlyphs>;

// The variants of one reference glyph lie kReferenceGlyphs apart in the file.
ModelGlyphs decodeModelGlyphs(const ModelBuffer& buffer, const CellFormat& format) {
    ModelGlyphs glyphs;
    for (int g = 0; g < kModelGlyphs; ++g) {
        const GlyphColumns glyph =
            decodeModelGlyph(buffer.data() + g * format.bytesPerChar, format);
        ReferenceVariants& reference = glyphs[g % kReferenceGlyphs];
        const int variant = g / kReferenceGlyphs;
        for (int x = 0; x < 24; ++x) reference.column[x][variant] = glyph.column[x];
        reference.inked[variant] = !isEmpty(glyph);
    }
    return glyphs;
}

// Cells that differ between a test glyph of `Width` columns and each variant.
// The set bits are counted per byte, without relying on a processor
// instruction for it; a byte's count grows by at most 8 a column and stays
// below 256 over 24 columns, and the bytes are summed at the end.
template <int Width>
std::array<int, kModelVariants> differingCells(const GlyphColumns& test,
                                               const ReferenceVariants& variants) {
    std::array<std::uint32_t, kModelVariants> byteCounts{};
    for (int x = 0; x < Width; ++x) {
        for (int v = 0; v < kModelVariants; ++v) {
            std::uint32_t d = test.column[x] ^ variants.column[x][v];
            d = d - ((d >> 1) & 0x55555555u);
            d = (d & 0x33333333u) + ((d >> 2) & 0x33333333u);
            byteCounts[v] += (d + (d >> 4)) & 0x0F0F0F0Fu;
        }
    }
    std::array<int, kModelVariants> cells;
    for (int v = 0; v < kModelVariants; ++v) {
        const std::uint32_t b = byteCounts[v];
        cells[v] =
            static_cast<int>((b & 0xFF) + ((b >> 8) & 0xFF) + ((b >> 16) & 0xFF) + (b >> 24));
    }
    return cells;
}

// The score falls as the differing cells grow, so the best variant is the one
// with the fewest, among those not scored 0 for a blank test glyph.
template <int Width>
float bestVariantScore(const GlyphColumns& test, bool blankTest, const ReferenceVariants& variants,
                       int modelNumber) {
    const std::array<int, kModelVariants> differing = differingCells<Width>(test, variants);
    int fewest = kLargestCellCount + 1;
    for (int variant = 0; variant < kModelVariants; ++variant) {
        if (blankTest && variants.inked[variant]) continue;
        if (differing[variant] < fewest) fewest = differing[variant];
    }
    return fewest > kLargestCellCount ? 0.0f : kScoresByDiffering[modelNumber][fewest];
}

// The test characters of the slots 0..19 as they lie in one layout, and which
// of them are blank, in either polarity alike.
struct StoredCharacters {
    GlyphLayout layout;
    std::array<GlyphColumns, kCharacterSlots> glyph;
    std::array<bool, kCharacterSlots> blank;
};

StoredCharacters storedCharacters(const ParsedSource& source, const CellFormat& format,
                                  ScanMode scan) {
    StoredCharacters characters;
    characters.layout = {format, scan};
    for (int slot = 0; slot < kCharacterSlots; ++slot) {
        const int character = slotPair(slot).testCharacter;
        characters.glyph[slot] =
            decodeGlyph(source.bytes.data() + character * format.bytesPerChar, format, scan);
        characters.blank[slot] = isBlank(characters.glyph[slot], format);
    }
    return characters;
}

template <int Width>
void scoreHypothesis(ScoreTable& scores, const StoredCharacters& characters,
                     const ModelGlyphs& models, bool positive) {
    const CellFormat& format = characters.layout.format;
    const int modelNumber = format.formatNumber;
    const int h = hypothesisNumber(characters.layout.scan, positive);
    auto table = [&](int slot) -> float& { return scores[slot][h][modelNumber]; };
    for (int slot = 0; slot < kCharacterSlots; ++slot) {
        // A negative hypothesis inverts each cell as it is stored, before the move.
        const GlyphColumns& stored = characters.glyph[slot];
        const GlyphColumns test = alignedBottomLeft<Width>(
            positive ? stored : invertedGlyph<Width>(stored, format.height), format.height);
        const ReferenceVariants& variants = models[slotPair(slot).referenceGlyph];
        table(slot) = bestVariantScore<Width>(test, characters.blank[slot], variants, modelNumber);
    }
    for (int group = 0; group < kTestGroups; ++group) {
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
                 const CellFormat& format) {
    const ModelGlyphs models = decodeModelGlyphs(buffer, format);
    withFixedWidth(format.width, [&](auto width) {
        for (ScanMode scan : scansOf(format)) {
            const StoredCharacters characters = storedCharacters(source, format, scan);
            for (bool positive : {true, false}) {
                scoreHypothesis<width>(scores, characters, models, positive);
            }
        }
    });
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
    auto passes = [&](TestGroup group) {
        return scores[groupSlot(group)][winner.hypothesis][winner.modelNumber] > kGroupThreshold;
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
    const GroupLayout& group = kGroups[slot / kGroupCharacters];
    const int n = slot % kGroupCharacters;
    return {group.firstCharacter + n, group.firstReference + n};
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
    if (!isEmpty(model) && isBlank(test, format)) return 0.0f;
    ReferenceVariants alike;
    for (int x = 0; x < 24; ++x) alike.column[x].fill(model.column[x]);
    const int differing = withFixedWidth(
        format.width, [&](auto width) { return differingCells<width>(test, alike)[0]; });
    return differingScore(differing, format.width, format.height);
}

Recognition recognizeFont(const ParsedSource& source, const ModelSet& models) {
    Recognition recognition;
    for (int model = 0; model < kModelFormats; ++model) {
        scoreFormat(recognition.scores, source, models[model], *cellFormatByNumber(model));
    }
    const RecognitionWinner winner = chooseWinner(recognition.scores);
    if (winner.bestTotal == 0.0f) return recognition;
    recognition.flags = charsetFlags(recognition.scores, winner);
    recognition.verdict = charsetVerdictOf(recognition.flags);
    if (!recognition.recognised()) return recognition;
    recognition.format = *cellFormatByNumber(winner.modelNumber);
    recognition.scan = kByteScans[winner.hypothesis / 2];
    recognition.positive = winner.hypothesis % 2 == 0;
    return recognition;
}

}  // namespace tsl
