#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "editor/editor_state.h"
#include "platform/platform.h"

namespace tsl {

// A character's pixels, one per grid box (24 x row + column): true = ink.
using GlyphPixels = std::array<bool, kGridBoxes>;

// Sets, in glyph, the bit of every ink pixel of the layout's cell where its scan
// puts it; the other bits are left as they are. Example, an 8 x 8 cell
// whose left column alone is inked:
//   Vertical1    FF 00 00 00 00 00 00 00   (column 0 is byte 0)
//   Horizontal1  80 80 80 80 80 80 80 80   (each row's leftmost pixel is bit 7)
//   Horizontal2  01 01 01 01 01 01 01 01   (each row's leftmost pixel is bit 0)
void encodeGlyph(const GlyphPixels& pixels, const GlyphLayout& layout,
                 std::span<std::uint8_t> glyph);

// The same picture in another scan: `to` gets the bytes of `from`, which lie as
// `layout` says, re-encoded into toScan. Both spans hold the cell's bytes.
void transcodeGlyph(std::span<const std::uint8_t> from, std::span<std::uint8_t> to,
                    const GlyphLayout& layout, ScanMode toScan);

// The "Изменить вид развертки" command: asks for the target scan in the scan
// dialog and re-encodes all 224 characters into it.
void convertScanMode(EditorState& state, Platform& platform);

}  // namespace tsl
