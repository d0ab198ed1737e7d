#include "commands/output_range.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "text/blanks.h"

namespace tsl {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Sign, digits, and a fraction after a point; at least one digit in all.
bool isDecimalNumber(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    int digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    return digits > 0 && i == text.size();
}

// The value of a decimal number, read with a point whatever the locale: the
// users' Russian locale writes a comma, where strtod would stop at the point.
double decimalValue(std::string_view number) {
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    double value = 0;
    const std::errc error = std::from_chars(number.data(), number.data() + number.size(), value).ec;
    if (error == std::errc::result_out_of_range) {
        // Beyond a double's reach: huge, or so close to 0 that it is 0 here.
        const std::string_view whole = number.substr(0, number.find('.'));
        const double magnitude =
            whole.find_first_not_of("-0") == std::string_view::npos ? 0.0 : HUGE_VAL;
        return number.front() == '-' ? -magnitude : magnitude;
    }
    return value;
}

}  // namespace

std::optional<double> rangeNumber(std::string_view text) {
    const std::string_view number = withoutBlanks(text);
    if (!isDecimalNumber(number)) return std::nullopt;
    // The default rounding mode of the floating-point unit is to nearest, ties to even.
    return std::nearbyint(decimalValue(number));
}

std::optional<OutputRange> outputRange(std::string_view firstText, std::string_view lastText) {
    const std::optional<double> first = rangeNumber(firstText);
    const std::optional<double> last = rangeNumber(lastText);
    if (!first || !last) return std::nullopt;
    if (!(*first >= kFirstCode && *first < *last && *last <= 255)) return std::nullopt;
    return OutputRange{static_cast<int>(*first) - kFirstCode, static_cast<int>(*last) - kFirstCode};
}

void fillRangeFirst(EditorState& state) {
    state.output.firstCode = std::to_string(state.selected + kFirstCode);
}

void fillRangeLast(EditorState& state) {
    state.output.lastCode = std::to_string(state.selected + kFirstCode);
}

}  // namespace tsl
