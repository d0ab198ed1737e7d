#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "font/font_image.h"
#include "support/recognition_support.h"

namespace tsl {

// One line of a firmware folder's expected.txt: the file and its whole report.
struct Expected {
    std::string file;
    CellFormat format;
    ScanMode scan = Vertical1;
    bool positive = true;
    int verdict = 0;
    std::string flags;  // as flagsText writes them
};

// The lines of FOLDER/expected.txt in their order.
std::vector<Expected> readExpected(const std::filesystem::path& folder);

std::string readText(const std::filesystem::path& file);

// The table's characters under its own layout, ink as ink.
std::vector<GlyphPicture> tableGlyphs(const std::string& text, const Expected& e);

// The characters written again by our own writer in a scan and polarity.
std::string rewritten(const std::vector<GlyphPicture>& glyphs, ScanMode scan, bool positive,
                      int bytesPerChar);

}  // namespace tsl
