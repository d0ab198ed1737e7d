/*
 * Gives tests a scan-free picture of a character and converts it to and from glyph bytes. Both
 * directions take each pixel's place from bitOfPixel, so a picture packed in one scan and unpacked
 * in the same one comes back unchanged. The list of format and scan pairs feeds parameterised
 * tests, with helpers that name and print each case.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "font/font_image.h"

namespace tsl {

// A character as rows of pixels, independent of any scan: [row][column], true = ink.
using Picture2D = std::vector<std::vector<bool>>;

struct FormatAndScan {
    CellFormat format;
    ScanMode scan;
};

inline std::string describe(const FormatAndScan& c) {
    return std::string(c.format.text) + " in " + scanDisplayName(c.scan);
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FormatAndScan.
inline void PrintTo(const FormatAndScan& c, std::ostream* out) {
    *out << describe(c);
}

// A test name of a parameterised case: "W24xH16_scan2".
inline std::string testName(const ::testing::TestParamInfo<FormatAndScan>& info) {
    // Test names may hold only letters, digits and underscores, so the format's own text, such as
    // "8 x 8", cannot be used.
    const FormatAndScan& c = info.param;
    return "W" + std::to_string(c.format.width) + "xH" + std::to_string(c.format.height) + "_scan" +
           std::to_string(c.scan);
}

// Every cell format with every scan it takes.
inline std::vector<FormatAndScan> everyFormatAndScan() {
    std::vector<FormatAndScan> cases;
    for (const CellFormat& format : kCellFormats) {
        for (ScanMode scan : kByteScans) {
            // Relies on the horizontal scans having the higher enum values.
            if (scan >= Horizontal1 && !takesHorizontalScans(format.width)) continue;
            cases.push_back({format, scan});
        }
    }
    return cases;
}

inline Picture2D pictureOf(std::span<const std::uint8_t> glyph, const CellFormat& format,
                           ScanMode scan) {
    Picture2D picture(format.height, std::vector<bool>(format.width));
    for (int row = 0; row < format.height; ++row) {
        for (int column = 0; column < format.width; ++column) {
            const BitAddress a = bitOfPixel(scan, format.width, row, column);
            picture[row][column] = (glyph[a.byte] >> a.bit) & 1;
        }
    }
    return picture;
}

// The inverse of pictureOf. The bytes start at zero, so only ink needs a bit set.
inline std::vector<std::uint8_t> bytesOf(const Picture2D& picture, const CellFormat& format,
                                         ScanMode scan) {
    std::vector<std::uint8_t> glyph(format.bytesPerChar);
    for (int row = 0; row < format.height; ++row) {
        for (int column = 0; column < format.width; ++column) {
            if (!picture[row][column]) continue;
            const BitAddress a = bitOfPixel(scan, format.width, row, column);
            glyph[a.byte] |= static_cast<std::uint8_t>(1u << a.bit);
        }
    }
    return glyph;
}

// Random ink, with the cell's border rows and columns left as paper when asked.
inline Picture2D randomPicture(std::mt19937& random, const CellFormat& format, bool freeBorder) {
    Picture2D picture(format.height, std::vector<bool>(format.width));
    for (int row = 0; row < format.height; ++row) {
        for (int column = 0; column < format.width; ++column) {
            const bool border =
                row == 0 || column == 0 || row == format.height - 1 || column == format.width - 1;
            // A border pixel kept free draws no random number, so the same seed gives different
            // inner pixels with and without freeBorder.
            picture[row][column] = !(freeBorder && border) && random() % 2 == 1;
        }
    }
    return picture;
}

}  // namespace tsl
