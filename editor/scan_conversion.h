#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "editor/editor_state.h"
#include "platform/platform.h"

namespace tsl {

// A character's pixels, one per grid box (24 x row + column): true = ink.
using GlyphPixels = std::array<bool, kGridBoxes>;

// Sets, in glyph, the bit of every ink pixel of the width x height cell in the
// layout of scan; the other bits are left as they are. Example, an 8 x 8 cell
// whose left column alone is inked:
//   Vertical1    FF 00 00 00 00 00 00 00   (column 0 is byte 0)
//   Horizontal1  80 80 80 80 80 80 80 80   (each row's leftmost pixel is bit 7)
//   Horizontal2  01 01 01 01 01 01 01 01   (each row's leftmost pixel is bit 0)
void encodeGlyph(const GlyphPixels& pixels, int width, int height, int scan,
                 std::span<std::uint8_t> glyph);

// The same picture in another scan: `to` gets the bytes of `from` re-encoded
// from fromScan into toScan. Both spans hold width x height / 8 bytes.
void transcodeGlyph(std::span<const std::uint8_t> from, std::span<std::uint8_t> to, int width,
                    int height, int fromScan, int toScan);

// The "Изменить вид развертки" command: asks for the target scan in the scan
// dialog and re-encodes all 224 characters into it.
void convertScanMode(EditorState& state, Platform& platform);

}  // namespace tsl
