#pragma once

#include <string>
#include <variant>

namespace tsl {

// Why a file could not be read as its format, in words for the user.
struct FormatFailure {
    std::string description;
};

// A value read from a file, or why it could not be.
template <class T>
using Outcome = std::variant<T, FormatFailure>;

}  // namespace tsl
