/*
 * Turns drawn glyphs into model files and runs model sets and font texts through the program's own
 * loader, parser and recogniser. Glyph pictures are packed by the shared bit-placing helper,
 * printed as model text and written under a program folder, from which the set is then loaded.
 */
#include "support/recognition_support.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <variant>

#include "commands/model_set.h"
#include "font/font_image.h"
#include "fontfile/source_parser.h"
#include "platform/text_files.h"
#include "support/glyph_pictures.h"

namespace tsl {

std::vector<std::uint8_t> encodeGlyph(const GlyphPicture& glyph, ScanMode scan) {
    Picture2D rows(glyph.height, std::vector<bool>(glyph.width));
    for (int row = 0; row < glyph.height; ++row) {
        for (int column = 0; column < glyph.width; ++column) {
            rows[row][column] = glyph.at(row, column);
        }
    }
    // bytesOf reads only the width, height and byte count; the other fields are fillers. A 24 x 24
    // glyph takes 24 * 24 / 8 = 72 bytes.
    const CellFormat cell{"", glyph.width, glyph.height, glyph.width * glyph.height / 8, false, -1};
    return bytesOf(rows, cell, scan);
}

GlyphPicture alignedBottomLeft(const GlyphPicture& glyph) {
    int lowest = -1;
    int leftmost = glyph.width;
    for (int row = 0; row < glyph.height; ++row) {
        for (int column = 0; column < glyph.width; ++column) {
            if (!glyph.at(row, column)) continue;
            lowest = std::max(lowest, row);
            leftmost = std::min(leftmost, column);
        }
    }
    // A blank glyph has no ink to align and comes back as it is.
    if (lowest < 0) return glyph;
    GlyphPicture moved(glyph.width, glyph.height);
    // With height 8 and the lowest ink in row 5, everything moves down 2. The loop then stops
    // after row 5, and the rows it leaves out hold no ink.
    const int down = glyph.height - 1 - lowest;
    for (int row = 0; row + down < glyph.height; ++row) {
        for (int column = leftmost; column < glyph.width; ++column) {
            moved.set(row + down, column - leftmost, glyph.at(row, column));
        }
    }
    return moved;
}

std::string modelFileText(const std::vector<GlyphPicture>& glyphs) {
    std::string text;
    int n = 0;
    for (const GlyphPicture& glyph : glyphs) {
        for (std::uint8_t byte : encodeGlyph(glyph, Vertical1)) {
            char item[8];
            // The count runs on across glyphs: even positions are decimal, odd ones &H.
            std::snprintf(item, sizeof item, n % 2 ? "&H%X" : "%d", byte);
            text += item;
            // Each sixteenth number ends its line with CR LF in place of the comma.
            text += ++n % 16 ? "," : "\r\n";
        }
    }
    return text;
}

std::string modelFileUnder(const std::string& folder, int modelNumber) {
    std::string name = "t";
    name += std::to_string(modelNumber);
    name += ".mod";
    return (std::filesystem::path(folder) / "Model" / name).string();
}

void writeFile(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of the statement, so the content can be read back at
    // once.
    std::ofstream(path, std::ios::binary) << content;
}

ModelSet modelSetUnder(const std::string& folder) {
    DiskTextFiles disk;
    const Outcome<ModelSet> models = loadProgramModels(folder, disk);
    if (const auto* failure = std::get_if<FormatFailure>(&models)) {
        // Throwing ends the test here, before it can work with a set that did not load.
        throw std::runtime_error(failure->description);
    }
    return std::get<ModelSet>(models);
}

Recognition recognizeSourceText(const std::string& text, const ModelSet& models) {
    const ParseResult parsed = parseFontSource(text, "font.fnt");
    if (!std::holds_alternative<ParsedSource>(parsed)) return {};
    return recognizeFont(std::get<ParsedSource>(parsed), models);
}

}  // namespace tsl
