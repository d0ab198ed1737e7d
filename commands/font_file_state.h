#pragma once

#include <string>

namespace tsl {

// What the save command keeps from one run to the next.
struct FontFileState {
    // The number prefix of the last save that chose a prefix notation.
    std::string numberPrefix;
};

}  // namespace tsl
