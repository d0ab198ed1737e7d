#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace tsl {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kLightOrange{255, 192, 128};
inline constexpr Rgb kButtonFace{240, 240, 240};

// The state of one control as data; the widgets only render it.
struct Control {
    std::string text;
    bool visible = true;
    bool checked = false;
    bool locked = false;
    Rgb background = kWhite;
    int fontSize = 10;
    bool bold = false;
};

}  // namespace tsl
