/*
 * Builds test fonts from the numbers in a model file and writes fonts out as source text. Model
 * numbers are read into one flat list, whose bits are then moved pixel by pixel into the requested
 * scan at the reference characters' codes. Writing is separate: it cuts a range of characters out
 * of an image and formats it.
 */
#include "support/font_files.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "fontfile/source_writer.h"

namespace tsl {

namespace {

// Fields end at a comma or a line break. A field is hexadecimal after &H, decimal when it starts
// with a digit, and is dropped otherwise, so " &H1F" gives 31 and the empty field inside a CR LF
// pair gives nothing.
std::vector<int> readModelNumbers(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<int> numbers;
    std::string field;
    auto flush = [&] {
        const auto first = field.find_first_not_of(' ');
        if (first != std::string::npos) {
            const std::string f = field.substr(first);
            if (f.rfind("&H", 0) == 0) {
                numbers.push_back(std::stoi(f.substr(2), nullptr, 16));
            } else if (!f.empty() && (std::isdigit(static_cast<unsigned char>(f[0])) != 0)) {
                numbers.push_back(std::stoi(f));
            }
        }
        field.clear();
    };
    for (char c : text.str()) {
        if (c == ',' || c == '\r' || c == '\n') {
            flush();
        } else {
            field.push_back(c);
        }
    }
    // The last number may have no separator after it.
    flush();
    return numbers;
}

// The order matters: entry n is the code of the n-th drawing within each variant.
constexpr int kReferenceCodes[16] = {0x20, 0x21, 0x22, 0x23, 0x30, 0x31, 0x32, 0x33,
                                     0x41, 0x42, 0x43, 0x44, 0xC0, 0xC1, 0xC2, 0xC3};

}  // namespace

FontImage modelDrawnFont(const std::string& modelFolder, const CellFormat& format, ScanMode scan,
                         int variant) {
    const std::vector<int> model =
        readModelNumbers(modelFolder + "/t" + std::to_string(format.formatNumber) + ".mod");
    FontImage image{};
    const int bytes = format.bytesPerChar;
    for (int glyph = 0; glyph < 16; ++glyph) {
        const int character = kReferenceCodes[glyph] - kFirstCode;
        for (int row = 0; row < format.height; ++row) {
            for (int column = 0; column < format.width; ++column) {
                // Model bytes hold eight rows of one column, top row in bit 0. With 8 bytes a
                // character, variant 1, glyph 2, row 3, column 5 is number (2 + 16) * 8 + 5 = 149,
                // bit 3.
                const std::size_t source = static_cast<std::size_t>(
                    (glyph + 16 * variant) * bytes + (row / 8) * format.width + column);
                // Numbers past the end count as paper, so an unreadable file gives a blank image.
                if (source >= model.size() || ((model[source] >> (row % 8)) & 1) == 0) continue;
                const BitAddress a = bitOfPixel(scan, format.width, row, column);
                image[character * bytes + a.byte] |= static_cast<std::uint8_t>(1 << a.bit);
            }
        }
    }
    return image;
}

void writeFontFile(const std::string& path, const FontImage& image, const CellFormat& format,
                   bool positive, FileRange range, const std::string& linePrefix) {
    int first = 0;
    int last = kCharacterCount - 1;
    if (range == FileRange::LatinOnly) last = 127 - kFirstCode;
    if (range == FileRange::CyrillicOnly) first = 0xC0 - kFirstCode;
    const int bytes = format.bytesPerChar;
    // Both ends are inclusive, hence the + 1 in the length.
    const std::string text =
        fontSourceText(std::span(image).subspan(first * bytes, (last - first + 1) * bytes),
                       {itemsPerLine(bytes), linePrefix, ItemNotation{"&h", false}, !positive});
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace tsl
