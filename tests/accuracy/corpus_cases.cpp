/*
 * Turns stored typefaces into font source texts for recognition runs. readTypeface unpacks each
 * hex line into a picture, casesOf lists the scan, polarity and range combinations that suit the
 * typeface, and sourceText encodes the pictures for one of them. A glyph's index is its character
 * code less 20h.
 */
#include "corpus_cases.h"

#include <algorithm>
#include <fstream>
#include <utility>

#include "fontfile/source_writer.h"

namespace tsl {
namespace {

// Takes whole pairs only: an unpaired last character, such as the carriage return of a CR LF line,
// is dropped.
std::vector<std::uint8_t> fromHex(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

}  // namespace

bool Typeface::hasCyrillic() const {
    // One set pixel from C0h on is enough; with 160 glyphs or fewer the loop never runs.
    for (std::size_t s = 0xC0 - 0x20; s < glyphs.size(); ++s) {
        const GlyphPicture& glyph = glyphs[s];
        for (int row = 0; row < glyph.height; ++row) {
            for (int column = 0; column < glyph.width; ++column) {
                if (glyph.at(row, column)) return true;
            }
        }
    }
    return false;
}

Typeface readTypeface(const std::filesystem::path& file) {
    Typeface face;
    const std::string stem = file.stem().string();
    // The cell format comes from the file name: a stem ending in _8x16 gives width 8 and height
    // 16.
    const std::string format = stem.substr(stem.rfind('_') + 1);
    face.width = std::stoi(format.substr(0, format.find('x')));
    face.height = std::stoi(format.substr(format.find('x') + 1));
    std::ifstream in(file);
    std::getline(in, face.name);
    std::string line;
    while (std::getline(in, line)) {
        const std::vector<std::uint8_t> bytes = fromHex(line);
        GlyphPicture glyph(face.width, face.height);
        for (int row = 0; row < face.height; ++row) {
            for (int column = 0; column < face.width; ++column) {
                // The stored lines are in Vertical1 whatever scan is written later, and each must
                // hold a whole cell.
                const BitAddress a = bitOfPixel(Vertical1, face.width, row, column);
                glyph.set(row, column, (bytes[a.byte] >> a.bit) & 1);
            }
        }
        face.glyphs.push_back(glyph);
    }
    return face;
}

std::vector<std::filesystem::path> typefaceFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".glyphs") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes samples and variation numbers repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<Case> casesOf(const Typeface& face) {
    std::vector<Case> cases;
    const bool cyrillic = face.hasCyrillic();
    // A width that takes horizontal scans gives 4 x 2 x 3 = 24 cases with Cyrillic, 16 without;
    // other widths give 12 or 8.
    for (ScanMode scan : std::span(kByteScans).first(takesHorizontalScans(face.width) ? 4 : 2)) {
        for (bool positive : {true, false}) {
            for (Range range : {FullRange, LatinOnly, CyrillicAlone}) {
                if (range != CyrillicAlone || cyrillic) cases.push_back({scan, positive, range});
            }
        }
    }
    return cases;
}

std::string sourceText(const Typeface& face, const Case& c, int variation) {
    // Latin only is indexes 0 to 95, Cyrillic alone 160 to 223, which makes 64 glyphs.
    const int first = c.range == CyrillicAlone ? 0xC0 - 0x20 : 0;
    const int last = c.range == LatinOnly ? 0x7F - 0x20 : 223;
    std::vector<std::uint8_t> bytes;
    for (int s = first; s <= last; ++s) {
        const std::vector<std::uint8_t> glyph = encodeGlyph(face.glyphs[s], c.scan);
        bytes.insert(bytes.end(), glyph.begin(), glyph.end());
    }
    static const std::pair<const char*, ItemNotation> settings[] = {{"Data ", {"&h", false}},
                                                                    {".db ", {"0x", false}},
                                                                    {"", {"", true}},
                                                                    {".db ", {"$", false}}};
    const auto& setting = settings[variation % 4];
    // encodeGlyph is not told the polarity, so a negative case is asked for here.
    return fontSourceText(bytes, {itemsPerLine(face.width * face.height / 8), setting.first,
                                  setting.second, !c.positive});
}

}  // namespace tsl
