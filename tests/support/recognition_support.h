#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fontfile/model_file.h"
#include "fontfile/recognizer.h"

namespace tsl {

// A character drawn as pixels, row-major, true = ink.
struct GlyphPicture {
    int width = 0;
    int height = 0;
    std::vector<bool> ink;

    GlyphPicture(int w, int h) : width(w), height(h), ink(static_cast<std::size_t>(w * h)) {}
    bool at(int row, int column) const { return ink[row * width + column]; }
    void set(int row, int column, bool value = true) { ink[row * width + column] = value; }
};

// The character's bytes in a byte scan.
std::vector<std::uint8_t> encodeGlyph(const GlyphPicture& glyph, ScanMode scan);

// The picture moved down and left until its ink touches the last row and
// column 0, where the recogniser compares it.
GlyphPicture alignedBottomLeft(const GlyphPicture& glyph);

// Model file text of 64 glyphs (16 references x 4 variants) in Vertical1,
// numbers alternately decimal and &H.
std::string modelFileText(const std::vector<GlyphPicture>& glyphs);

// Model/tN.mod under a program folder.
std::string modelFileUnder(const std::string& folder, int modelNumber);

// The six model files under a program folder; a failure throws its description.
ModelSet modelSetUnder(const std::string& folder);

// A font source text parsed and recognised; a text that does not parse is not
// recognised.
Recognition recognizeSourceText(const std::string& text, const ModelSet& models);

void writeFile(const std::string& path, const std::string& content);

}  // namespace tsl
