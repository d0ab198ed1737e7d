#pragma once

#include <cstdio>
#include <string>

#include "fontfile/recognizer.h"

namespace tsl {

// Files counted and files right.
struct Tally {
    int files = 0;
    int recognised = 0;
    void add(bool ok) {
        ++files;
        recognised += ok ? 1 : 0;
    }
    std::string percent() const {
        if (files == 0) return "    -";
        char text[16];
        std::snprintf(text, sizeof text, "%5.1f", 100.0 * recognised / files);
        return text;
    }
    bool below(double minimum) const { return 100.0 * recognised < minimum * files; }
};

inline std::string formatName(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

inline const char* scanShort(int scan) {
    static const char* const names[] = {"V1", "V2", "H1", "H2"};
    return names[scan];
}

// The five flags as the report's order has them: signs, digits, Latin,
// Cyrillic in place, Cyrillic at start.
inline std::string flagsText(const CharsetFlags& flags) {
    std::string text;
    for (bool flag :
         {flags.signs, flags.digits, flags.latin, flags.cyrillicInPlace, flags.cyrillicAtStart}) {
        text += text.empty() ? "" : ",";
        text += flag ? "1" : "0";
    }
    return text;
}

// Whether a hypothesis other than the true one scores exactly what the true one
// scores: a right answer then won by the tie order, a miss lost to it when the
// other came first.
inline bool tiedWithTruth(const ScoreTable& scores, int modelNumber, int hypothesis) {
    const float truth = scores[kBestSlot][hypothesis][modelNumber];
    if (truth <= 0) return false;
    for (int m = 0; m < kModelFormats; ++m) {
        for (int h = 0; h < kHypotheses; ++h) {
            if ((m != modelNumber || h != hypothesis) && scores[kBestSlot][h][m] == truth) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace tsl
