#include "editor/glyph_shift.h"

#include <algorithm>

#include "editor/cell_look.h"
#include "editor/edit_grid.h"

namespace tsl {

namespace {

bool inkAt(std::span<const std::uint8_t> glyph, const GlyphLayout& layout, int row, int column) {
    const BitAddress address = bitOfPixel(layout.scan, layout.format.width, row, column);
    return (glyph[address.byte] >> address.bit) & 1;
}

// Whole bytes, `step` at a time, towards the start of `bytes`; the last step becomes 0.
void moveBytesTowardsStart(std::span<std::uint8_t> bytes, std::size_t step) {
    std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(step), bytes.end(), bytes.begin());
    std::fill(bytes.end() - static_cast<std::ptrdiff_t>(step), bytes.end(), std::uint8_t{0});
}

void moveBytesTowardsEnd(std::span<std::uint8_t> bytes, std::size_t step) {
    std::copy_backward(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(step), bytes.end());
    std::fill(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(step), std::uint8_t{0});
}

// One chain of bytes: a column across the bands, or a row across its bytes.
struct ByteChain {
    int first;
    int stride;
    int count;
};

// Works the chain from `first` by `stride`: each byte is halved or doubled, then
// takes the bit that leaves its still unchanged neighbour later in the order. The
// last byte has no neighbour, so its vacated bit is the line that becomes paper.
void shiftChain(std::span<std::uint8_t> glyph, ByteChain chain, bool halve) {
    const std::uint8_t leaving = halve ? 0x01 : 0x80;
    const std::uint8_t arriving = halve ? 0x80 : 0x01;
    for (int n = 0; n < chain.count; ++n) {
        const int index = chain.first + n * chain.stride;
        const int value = glyph[index];
        int moved = halve ? value >> 1 : (value & 0x7F) << 1;
        if (n + 1 < chain.count && (glyph[index + chain.stride] & leaving)) moved |= arriving;
        glyph[index] = static_cast<std::uint8_t>(moved);
    }
}

void moveColumns(std::span<std::uint8_t> glyph, int width, int height, ShiftDirection direction) {
    for (int band = 0; band < height / 8; ++band) {
        const auto bandStart = static_cast<std::size_t>(band * width);
        auto bytes = glyph.subspan(bandStart, static_cast<std::size_t>(width));
        if (direction == ShiftDirection::Left) {
            moveBytesTowardsStart(bytes, 1);
        } else {
            moveBytesTowardsEnd(bytes, 1);
        }
    }
}

void moveRows(std::span<std::uint8_t> glyph, int width, ShiftDirection direction) {
    const auto rowBytes = static_cast<std::size_t>(width / 8);
    if (direction == ShiftDirection::Up) {
        moveBytesTowardsStart(glyph, rowBytes);
    } else {
        moveBytesTowardsEnd(glyph, rowBytes);
    }
}

// Up and down in a vertical scan: each column is a chain across the bands,
// from the band the pixels move towards.
void shiftColumnChains(std::span<std::uint8_t> glyph, const GlyphLayout& layout,
                       ShiftDirection direction) {
    const int width = layout.format.width;
    const int bands = layout.format.height / 8;
    const bool up = direction == ShiftDirection::Up;
    const bool halve = up == (layout.scan == Vertical1);
    for (int column = 0; column < width; ++column) {
        const int first = up ? column : (bands - 1) * width + column;
        shiftChain(glyph, {first, up ? width : -width, bands}, halve);
    }
}

// Left and right in a horizontal scan: each row is a chain across its bytes,
// from the byte the pixels move towards.
void shiftRowChains(std::span<std::uint8_t> glyph, const GlyphLayout& layout,
                    ShiftDirection direction) {
    const int rowBytes = layout.format.width / 8;
    const bool left = direction == ShiftDirection::Left;
    const bool halve = left == (layout.scan == Horizontal2);
    for (int row = 0; row < layout.format.height; ++row) {
        const int first = row * rowBytes + (left ? 0 : rowBytes - 1);
        shiftChain(glyph, {first, left ? 1 : -1, rowBytes}, halve);
    }
}

}  // namespace

bool edgeHasInk(std::span<const std::uint8_t> glyph, const GlyphLayout& layout,
                ShiftDirection direction) {
    const int width = layout.format.width;
    const int height = layout.format.height;
    const bool acrossRow = direction == ShiftDirection::Up || direction == ShiftDirection::Down;
    const int length = acrossRow ? width : height;
    for (int n = 0; n < length; ++n) {
        int row = n;
        int column = n;
        switch (direction) {
            case ShiftDirection::Up: row = 0; break;
            case ShiftDirection::Down: row = height - 1; break;
            case ShiftDirection::Left: column = 0; break;
            case ShiftDirection::Right: column = width - 1; break;
        }
        if (inkAt(glyph, layout, row, column)) return true;
    }
    return false;
}

void moveGlyph(std::span<std::uint8_t> glyph, const GlyphLayout& layout, ShiftDirection direction) {
    const bool vertical = isVerticalScan(layout.scan);
    const bool acrossRow = direction == ShiftDirection::Up || direction == ShiftDirection::Down;
    if (vertical && acrossRow) {
        shiftColumnChains(glyph, layout, direction);
    } else if (vertical) {
        moveColumns(glyph, layout.format.width, layout.format.height, direction);
    } else if (acrossRow) {
        moveRows(glyph, layout.format.width, direction);
    } else {
        shiftRowChains(glyph, layout, direction);
    }
}

void shiftGlyph(EditorState& state, ShiftDirection direction) {
    const Font& font = state.font;
    if (!isByteScan(font.scan)) return;
    const std::span<std::uint8_t> glyph = selectedBytes(state);
    const GlyphLayout layout = glyphLayout(font);
    if (edgeHasInk(glyph, layout, direction)) return;
    moveGlyph(glyph, layout, direction);
    markSelectedChanged(state);
    drawSelectedGlyph(state);
}

}  // namespace tsl
