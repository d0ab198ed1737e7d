#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tsl {

inline constexpr int kCharacterCount = 224;
inline constexpr int kFirstCode = 32;
// A character of the largest cell format, 24 x 24.
inline constexpr int kLargestGlyphBytes = 72;
inline constexpr int kLargestFontBytes = kCharacterCount * kLargestGlyphBytes;  // 16128
// The image has room for the largest font and more; the upper part is never
// used by a character.
inline constexpr int kFontImageSize = 28676;

using FontImage = std::array<std::uint8_t, kFontImageSize>;
// Room for the bytes of any one character.
using GlyphBytes = std::array<std::uint8_t, kLargestGlyphBytes>;

enum ScanMode : int {
    Vertical1 = 0,
    Vertical2 = 1,
    Horizontal1 = 2,
    Horizontal2 = 3,
    NoFont = 255
};

// The four byte scans, in the order of their numbers and of the scan options.
inline constexpr std::array<ScanMode, 4> kByteScans{Vertical1, Vertical2, Horizontal1, Horizontal2};

struct CellFormat {
    std::string_view text;
    int width = 0;
    int height = 0;
    int bytesPerChar = 0;
    bool offered = false;   // in the font parameters dialog's list
    int formatNumber = -1;  // order of the recogniser and its model files; -1 for none
};

// In the order the format choice compares them.
inline constexpr std::array<CellFormat, 7> kCellFormats{{
    {"6 x 8", 6, 8, 6, true, 0},
    {"8 x 8", 8, 8, 8, true, 1},
    {"12 x 16", 12, 16, 24, true, 2},
    {"16 x 16", 16, 16, 32, true, 3},
    {"24 x 16", 24, 16, 48, false, -1},
    {"16 x 24", 16, 24, 48, true, 4},
    {"24 x 24", 24, 24, 72, true, 5},
}};
static_assert(kCellFormats.back().bytesPerChar == kLargestGlyphBytes);

std::optional<CellFormat> cellFormatByText(std::string_view text);
std::optional<CellFormat> cellFormatByNumber(int formatNumber);

inline bool takesHorizontalScans(int cellWidth) {
    return cellWidth % 8 == 0;
}

// The scans a cell format takes: the vertical two, and the horizontal two when
// its rows are whole bytes.
inline std::span<const ScanMode> scansOf(const CellFormat& format) {
    return std::span(kByteScans).first(takesHorizontalScans(format.width) ? 4 : 2);
}

// One of the four layouts; NoFont and other values select none.
inline bool isByteScan(ScanMode scan) {
    return scan >= Vertical1 && scan <= Horizontal2;
}
inline bool isVerticalScan(ScanMode scan) {
    return scan == Vertical1 || scan == Vertical2;
}

// What the program calls each byte scan, indexed by ScanMode.
struct ScanNames {
    std::string_view display;    // as the dialogs set it and the conversion reports it
    std::string_view option;     // the caption of the scan's option button
    std::string_view fontLabel;  // in the font label; the trailing blanks are part of it
    std::string_view report;     // in the recognition report
};
inline constexpr std::array<ScanNames, 4> kScanNames{{
    {"Вертикальная 1", "вертикально 1", "вертикальный 1  ", "вертикальная 1"},
    {"Вертикальная 2", "вертикально 2", "вертикальный 2 ", "вертикальная 2"},
    {"Горизонтальная 1", "горизонтально 1", "горизонтальный 1", "горизонтальная 1"},
    {"Горизонтальная 2", "горизонтально 2", "горизонтальный 2", "горизонтальная 2"},
}};

// The names of a scan; NoFont and other values have empty names.
ScanNames scanNames(ScanMode scan);
inline std::string scanDisplayName(ScanMode scan) {
    return std::string(scanNames(scan).display);
}
inline std::string scanOptionCaption(ScanMode scan) {
    return std::string(scanNames(scan).option);
}

// Where a pixel lives in a character's bytes.
struct BitAddress {
    int byte;  // counted from the character's first byte
    int bit;   // 0 = least significant
};

struct PixelPosition {
    int row;
    int column;
};

// Byte-scan layouts. Example, an 8 x 8 cell and the pixel in row 2, column 5:
//   Vertical1   byte 5, bit 2     (a byte is a column of an 8-row band, top pixel = bit 0)
//   Vertical2   byte 5, bit 5     (the same column byte, top pixel = bit 7)
//   Horizontal1 byte 2, bit 2     (a byte is 8 pixels of a row, leftmost = bit 7)
//   Horizontal2 byte 2, bit 5     (the same row byte, leftmost = bit 0)
// Vertical bands run top to bottom, `width` bytes each; horizontal rows are
// width / 8 bytes, left to right.
BitAddress bitOfPixel(ScanMode scan, int width, int row, int column);
PixelPosition pixelOfBit(ScanMode scan, int width, int byte, int bit);

// The font being edited: its cell format, its byte scan, its polarity and the
// image of its characters' bytes, which is kept positive whatever the polarity.
struct Font {
    CellFormat format{};
    ScanMode scan = Vertical1;
    // False for a negative font: its bytes are written and read inverted.
    bool positive = false;
    FontImage image{};
};

// How a character's pixels lie in its bytes: its cell format and its byte scan.
struct GlyphLayout {
    CellFormat format{};
    ScanMode scan = Vertical1;
};

inline GlyphLayout glyphLayout(const Font& font) {
    return {font.format, font.scan};
}

}  // namespace tsl
