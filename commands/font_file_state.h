#pragma once

#include <string>

namespace tsl {

// The import's decision, in the answer codes of the question that makes it.
enum ImportDecision : int {
    ImportNone = 0,
    ImportCancel = 2,
    ImportOverlay = 6,
    ImportReplace = 7
};

// What the save and import commands keep from one run to the next.
struct FontFileState {
    // The number prefix of the last save that chose a prefix notation.
    std::string numberPrefix;
    // The last import's decision.
    ImportDecision importState = ImportNone;
};

}  // namespace tsl
