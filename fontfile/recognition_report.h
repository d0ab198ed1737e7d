#pragma once

#include <string>

#include "fontfile/recognizer.h"

namespace tsl {

// What was found in a file, as the questions show it before their question part.
std::string recognitionReport(const Recognition& recognition);

}  // namespace tsl
