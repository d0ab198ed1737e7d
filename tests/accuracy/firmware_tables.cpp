/*
 * Reads the expected reports of a folder of tables and converts those tables between source text
 * and pictures. tableGlyphs uses an expected entry's format, scan and polarity to decode a text,
 * and rewritten encodes the resulting pictures in another scan or polarity.
 */
#include "firmware_tables.h"

#include <fstream>
#include <sstream>
#include <variant>

#include "fontfile/source_parser.h"
#include "fontfile/source_writer.h"

namespace tsl {

std::vector<Expected> readExpected(const std::filesystem::path& folder) {
    std::vector<Expected> tables;
    std::ifstream in(folder / "expected.txt");
    std::string line;
    while (std::getline(in, line)) {
        // Without a '#', find gives npos and the whole line stays. Blank and comment lines then
        // fail the extraction below and are skipped.
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        Expected e;
        std::string format;
        int positive = 1;
        int scan = 0;
        if (!(fields >> e.file >> format >> scan >> positive >> e.verdict >> e.flags)) continue;
        // Checked before the number is used as an index into kByteScans.
        if (scan < 0 || scan >= static_cast<int>(kByteScans.size())) continue;
        e.scan = kByteScans[scan];
        const std::size_t x = format.find('x');
        // "8x16" becomes "8 x 16" for the lookup, which must know the format because its result is
        // dereferenced at once.
        e.format = *cellFormatByText(format.substr(0, x) + " x " + format.substr(x + 1));
        e.positive = positive == 1;
        tables.push_back(e);
    }
    return tables;
}

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<GlyphPicture> tableGlyphs(const std::string& text, const Expected& e) {
    std::vector<GlyphPicture> glyphs;
    const ParseResult parsed = parseFontSource(text, e.file);
    if (!std::holds_alternative<ParsedSource>(parsed)) return glyphs;
    const ParsedSource& source = std::get<ParsedSource>(parsed);
    // An incomplete last character is left out: 40 bytes at 16 per character give two glyphs.
    for (int start = 0; start + e.format.bytesPerChar <= source.count;
         start += e.format.bytesPerChar) {
        GlyphPicture glyph(e.format.width, e.format.height);
        for (int row = 0; row < e.format.height; ++row) {
            for (int column = 0; column < e.format.width; ++column) {
                const BitAddress a = bitOfPixel(e.scan, e.format.width, row, column);
                const bool bit = (source.bytes[start + a.byte] >> a.bit) & 1;
                // In a negative table a 0 bit is ink, so equality with the polarity gives ink
                // either way.
                glyph.set(row, column, bit == e.positive);
            }
        }
        glyphs.push_back(glyph);
    }
    return glyphs;
}

std::string rewritten(const std::vector<GlyphPicture>& glyphs, ScanMode scan, bool positive,
                      int bytesPerChar) {
    std::vector<std::uint8_t> bytes;
    for (const GlyphPicture& glyph : glyphs) {
        const std::vector<std::uint8_t> b = encodeGlyph(glyph, scan);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    // The bytes hold ink as encodeGlyph writes it; the last setting carries the polarity.
    return fontSourceText(bytes, {itemsPerLine(bytesPerChar), "", {"0x", false}, !positive});
}

}  // namespace tsl
