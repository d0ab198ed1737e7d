/*
 * Looks up cell formats and scan names in the constant tables and maps pixels to bits and back.
 */
#include "font/font_image.h"

namespace tsl {

// The text must match exactly, blanks included; "8x8" finds nothing.
std::optional<CellFormat> cellFormatByText(std::string_view text) {
    for (const CellFormat& format : kCellFormats) {
        if (format.text == text) return format;
    }
    return std::nullopt;
}

std::optional<CellFormat> cellFormatByNumber(int formatNumber) {
    for (const CellFormat& format : kCellFormats) {
        if (format.formatNumber == formatNumber) return format;
    }
    return std::nullopt;
}

ScanNames scanNames(ScanMode scan) {
    // The check keeps NoFont (255) from indexing the four-entry table.
    if (!isByteScan(scan)) return {};
    return kScanNames[static_cast<std::size_t>(scan)];
}

// Example, width 16 in Vertical1: row 10, column 3 gives byte 1 * 16 + 3 = 19, bit 2.
BitAddress bitOfPixel(ScanMode scan, int width, int row, int column) {
    switch (scan) {
        case Vertical1: return {(row / 8) * width + column, row % 8};
        case Vertical2: return {(row / 8) * width + column, 7 - row % 8};
        case Horizontal1: return {row * (width / 8) + column / 8, 7 - column % 8};
        case Horizontal2: return {row * (width / 8) + column / 8, column % 8};
        default: return {-1, -1};
    }
}

// Inverse of bitOfPixel for the same scan and width. The horizontal cases divide by width / 8, so
// they need a width of at least 8.
PixelPosition pixelOfBit(ScanMode scan, int width, int byte, int bit) {
    switch (scan) {
        case Vertical1: return {8 * (byte / width) + bit, byte % width};
        case Vertical2: return {8 * (byte / width) + 7 - bit, byte % width};
        case Horizontal1: return {byte / (width / 8), 8 * (byte % (width / 8)) + 7 - bit};
        case Horizontal2: return {byte / (width / 8), 8 * (byte % (width / 8)) + bit};
        default: return {-1, -1};
    }
}

}  // namespace tsl
