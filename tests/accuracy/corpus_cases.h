#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/recognition_support.h"

namespace tsl {

// One typeface file of the corpus: a name, a cell format and the pictures of
// codes 20h..FFh.
struct Typeface {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<GlyphPicture> glyphs;

    // A typeface without Cyrillic letters gives no file of the Cyrillic letters alone.
    bool hasCyrillic() const;
};

Typeface readTypeface(const std::filesystem::path& file);

// The .glyphs files of a corpus folder in name order.
std::vector<std::filesystem::path> typefaceFiles(const std::filesystem::path& folder);

enum Range { FullRange, LatinOnly, CyrillicAlone };
inline const char* const kRangeNames[] = {"full", "latin", "cyrillic"};

// One file written from a typeface: its scan, polarity and range of codes.
struct Case {
    ScanMode scan;
    bool positive;
    Range range;
};

// Every file a typeface is written as, by scan, then polarity (positive
// first), then range.
std::vector<Case> casesOf(const Typeface& face);

// The font source text of a case; `variation` picks the line format and
// notation, so that the corpus reads like files saved with every setting.
std::string sourceText(const Typeface& face, const Case& c, int variation);

}  // namespace tsl
