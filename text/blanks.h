#pragma once

#include <cstddef>
#include <string_view>

namespace tsl {

// What counts as a blank around an item: the space alone (a tab is then part of
// the item), or the space and the tab.
enum class Blanks { Spaces, SpacesAndTabs };

// The text without the blanks at either end.
inline std::string_view withoutBlanks(std::string_view text, Blanks blanks = Blanks::Spaces) {
    const auto blank = [blanks](char c) {
        return c == ' ' || (blanks == Blanks::SpacesAndTabs && c == '\t');
    };
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && blank(text[first])) ++first;
    while (last > first && blank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

}  // namespace tsl
