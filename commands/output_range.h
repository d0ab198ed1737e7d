#pragma once

#include <optional>
#include <string_view>

#include "editor/editor_state.h"

namespace tsl {

// A range field's number: decimal digits with an optional sign and fractional
// part, blanks around it allowed, brought to the nearest whole number with a
// half going to the even neighbour (32.5 gives 32, 33.5 gives 34).
std::optional<double> rangeNumber(std::string_view text);

// Character indices (code - 32) of a range save.
struct OutputRange {
    int first;
    int last;
};

// The codes in the two fields when they satisfy 32 <= first < last <= 255.
std::optional<OutputRange> outputRange(std::string_view firstText, std::string_view lastText);

// A double-click on the first or the last code field puts the selected
// character's decimal code into it.
void fillRangeFirst(EditorState& state);
void fillRangeLast(EditorState& state);

}  // namespace tsl
