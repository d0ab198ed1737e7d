#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "editor/font_image.h"

namespace tsl {

// Cell (x, y) is column x from the left, row y from the top; 1 = ink.
using GlyphGrid = std::array<std::array<std::uint8_t, 33>, 33>;

inline constexpr int kModelBufferSize = 4681;

enum ImportDecision : int {
    ImportNone = 0,
    ImportCancel = 2,
    ImportOverlay = 6,
    ImportReplace = 7
};

enum CharsetVerdict : int {
    NotRecognised = 0,
    FullSet = 1,
    CyrillicOnly = 2,
    IncompleteCyrillic = 3,
};

// Program-wide state of the font source files: save, parse, recognition, import.
struct FontFileState {
    // Save.
    std::string tex3;  // number prefix, kept from one save to the next
    int rangeFirst = 0;
    int rangeLast = 0;

    // Parse.
    FontImage importBytes{};
    int lastDataIndex = 0;
    std::uint8_t importAbort = 0;

    // Recognition.
    std::array<std::uint8_t, kModelBufferSize> modelBuffer{};
    GlyphGrid testGrid{};
    GlyphGrid modelGrid{};
    float scoreTable[27][9][7] = {};
    bool hasSigns = false;
    bool hasDigits = false;
    bool hasLatin = false;
    bool hasCyrillicInPlace = false;
    bool hasCyrillicAtStart = false;
    int charsetVerdict = NotRecognised;
    float groupThreshold = 0.0f;

    // Import.
    int importState = ImportNone;
    std::string importPath;
    std::string importPathCopy;
    int prevWidth = 0;
    int prevHeight = 0;
    bool prevPositive = false;
};

}  // namespace tsl
