#pragma once

#include <filesystem>
#include <iterator>

namespace tsl {

// How many descriptors this process holds open: what must leave no file open
// leaves this count as it found it.
inline long openDescriptors() {
    return static_cast<long>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                           std::filesystem::directory_iterator()));
}

}  // namespace tsl
