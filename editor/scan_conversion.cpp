#include "editor/scan_conversion.h"

#include <algorithm>

#include "editor/edit_grid.h"
#include "editor/font_commands.h"
#include "editor/main_window.h"
#include "editor/scan_dialog.h"

namespace tsl {

void encodeGlyph(const GlyphPixels& pixels, int width, int height, int scan,
                 std::span<std::uint8_t> glyph) {
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (!pixels[boxIndex(row, column)]) continue;
            const BitAddress address = bitOfPixel(scan, width, row, column);
            glyph[address.byte] |= static_cast<std::uint8_t>(1u << address.bit);
        }
    }
}

void transcodeGlyph(std::span<const std::uint8_t> from, std::span<std::uint8_t> to, int width,
                    int height, int fromScan, int toScan) {
    GlyphPixels pixels{};
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const BitAddress address = bitOfPixel(fromScan, width, row, column);
            pixels[boxIndex(row, column)] = (from[address.byte] >> address.bit) & 1;
        }
    }
    std::fill(to.begin(), to.end(), std::uint8_t{0});
    encodeGlyph(pixels, width, height, toScan, to);
}

namespace {

// Decodes the character into the grid in the active scan, then writes it back
// from the grid's pixel states in the target scan.
void reencodeCharacter(EditorState& state, int character, int targetScan) {
    const Font& font = state.font;
    state.charOffset = character * font.bytesPerChar;
    drawSelectedGlyph(state);
    const std::span<std::uint8_t> glyph = selectedBytes(state);
    std::fill(glyph.begin(), glyph.end(), std::uint8_t{0});
    encodeGlyph(state.grid.pixelState, font.cellWidth, font.cellHeight, targetScan, glyph);
}

void reselectAfterConversion(EditorState& state) {
    state.selected = state.selectionToRestore;
    // The table is repainted with the selection red, a pending copy source too.
    state.copySourceHighlighted = false;
}

}  // namespace

void convertScanMode(EditorState& state, Platform& platform) {
    Font& font = state.font;
    state.selectionToRestore = state.selected;
    {
        ScanDialog form3(font, platform);
        platform.showModal(form3);
    }
    if (font.chosenScan == font.scanMode) return;
    for (int character = 0; character < kCharacterCount; ++character) {
        reencodeCharacter(state, character, font.chosenScan);
    }
    reselectAfterConversion(state);
    font.scanMode = font.chosenScan;
    state.charOffset = state.selected * font.bytesPerChar;
    drawSelectedGlyph(state);
    platform.ask("Для текущего шрифта установлен \rвид  развертки: " + font.scanName, Buttons::Ok,
                 Icon::Information, "Информация");
}

}  // namespace tsl
