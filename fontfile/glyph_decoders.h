#pragma once

#include <cstdint>
#include <string>

#include "editor/font_image.h"
#include "fontfile/fontfile_state.h"
#include "fontfile/model_file.h"

namespace tsl {

// The two byte buffers a file character may come from: the mode word "Авто..."
// selects the import buffer, any other text the font image.
struct GlyphSources {
    const FontImage& importBytes;
    const FontImage& fontImage;
};

const FontImage& selectedBuffer(const GlyphSources& sources, const std::string& mode);

// Byte start + byteIndex of the selected buffer as eight "0"/"1" digits.
// Example, C4h: "11000100" most significant bit first, "00100011" least
// significant bit first.
std::string byteToBitsMsbFirst(int byteIndex, int start, const std::string& mode,
                               const GlyphSources& sources);
std::string byteToBitsLsbFirst(int byteIndex, int start, const std::string& mode,
                               const GlyphSources& sources);

// Grids are indexed grid[x][y]: column x from the left, row y from the top.
// Only the window x < cellWidth, y < cellHeight is written.

// File character `charIndex` decoded under a scan and polarity, then moved down
// and left until its ink touches the bottom row and column 0. Example, 8 x 8,
// byte 0 = 0Bh, the rest 0: Vertical1 gives ink at (0,0) (0,1) (0,3), moved to
// (0,4) (0,5) (0,7); Vertical2 gives (0,7) (0,6) (0,4) and moves nothing.
// The inversion of a negative hypothesis comes before the move.
void decodeTestGlyph(GlyphGrid& testGrid, int charIndex, int bytesPerChar, int cellWidth,
                     int cellHeight, int scan, bool positive, const std::string& mode,
                     const GlyphSources& sources);

// Model glyph `glyph` as stored: Vertical1, positive, not moved.
void decodeModelGlyph(GlyphGrid& modelGrid, int glyph, int bytesPerChar, int cellWidth,
                      const ModelBuffer& modelBuffer);

}  // namespace tsl
