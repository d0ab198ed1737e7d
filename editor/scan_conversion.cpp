/*
 * Re-encodes glyphs from one byte scan to another by way of a pixel picture that belongs to
 * neither. The command takes the target from a modal dialog, converts each character in place, and
 * only then switches the font's scan and redraws the selected glyph.
 */
#include "editor/scan_conversion.h"

#include <algorithm>

#include "editor/character_table.h"
#include "editor/edit_grid.h"
#include "editor/scan_dialog.h"

namespace tsl {

void encodeGlyph(const GlyphPixels& pixels, const GlyphLayout& layout,
                 std::span<std::uint8_t> glyph) {
    const int width = layout.format.width;
    for (int row = 0; row < layout.format.height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (!pixels[boxIndex(row, column)]) continue;
            const BitAddress address = bitOfPixel(layout.scan, width, row, column);
            // Bits are only ever set, so the caller must pass zeroed bytes to get exactly this
            // picture.
            glyph[address.byte] |= static_cast<std::uint8_t>(1u << address.bit);
        }
    }
}

void transcodeGlyph(std::span<const std::uint8_t> from, std::span<std::uint8_t> to,
                    const GlyphLayout& layout, ScanMode toScan) {
    const int width = layout.format.width;
    GlyphPixels pixels{};
    for (int row = 0; row < layout.format.height; ++row) {
        for (int column = 0; column < width; ++column) {
            const BitAddress address = bitOfPixel(layout.scan, width, row, column);
            // All pixels are read before the output is cleared. Example, 8 x 8 from Vertical1 to
            // Horizontal2: the pixel at row 2, column 5 moves from byte 5 = 04h to byte 2 = 20h.
            pixels[boxIndex(row, column)] = (from[address.byte] >> address.bit) & 1;
        }
    }
    std::fill(to.begin(), to.end(), std::uint8_t{0});
    encodeGlyph(pixels, {layout.format, toScan}, to);
}

namespace {

// Reads the character in the active scan and writes it back in the target scan.
void reencodeCharacter(EditorState& state, int character, ScanMode targetScan) {
    const std::span<std::uint8_t> glyph = characterBytes(state, character);
    GlyphBytes original{};
    std::copy(glyph.begin(), glyph.end(), original.begin());
    transcodeGlyph(std::span(original).first(glyph.size()), glyph, glyphLayout(state.font),
                   targetScan);
}

}  // namespace

void convertScanMode(EditorState& state, Platform& platform) {
    Font& font = state.font;
    ScanDialog dialog(font, platform);
    platform.showModal(dialog);
    const ScanMode target = dialog.chosenScan();
    // The dialog opens with the active scan selected, so OK without another choice ends here.
    if (target == font.scan) return;
    // font.scan must keep its old value throughout this loop, since reencodeCharacter reads the
    // source layout from it.
    for (int character = 0; character < kCharacterCount; ++character) {
        reencodeCharacter(state, character, target);
    }
    endPendingCopy(state);
    font.scan = target;
    drawSelectedGlyph(state);
    platform.ask("Для текущего шрифта установлен \rвид  развертки: " + scanDisplayName(target),
                 Buttons::Ok, Icon::Information, "Информация");
}

}  // namespace tsl
