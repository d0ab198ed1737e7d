#include "editor/pixel_editing.h"

#include "editor/cell_look.h"
#include "editor/edit_grid.h"

namespace tsl {

namespace {

// Sets or clears the box's bit in the selected character so that the image
// holds what the grid shows; the other bits of the byte keep their values.
void updateBit(EditorState& state, int box) {
    const BitAddress address =
        bitOfPixel(state.font.scan, state.font.format.width, box / kGridSide, box % kGridSide);
    if (address.byte < 0) return;
    std::uint8_t& byte = selectedBytes(state)[address.byte];
    const auto mask = static_cast<std::uint8_t>(1u << address.bit);
    if (state.grid.pixelState[box]) {
        byte |= mask;
    } else {
        byte &= static_cast<std::uint8_t>(~mask);
    }
}

}  // namespace

void togglePixel(EditorState& state, int box) {
    if (!boxInCell(state, box)) return;
    setBulletMark(state, state.selected);
    markSelectedChanged(state);
    state.grid.pixelState[box] = !state.grid.pixelState[box];
    updateBit(state, box);
}

void strokePixel(EditorState& state, int box, Stroke stroke) {
    if (!boxInCell(state, box)) return;
    if (stroke == Stroke::Ink) {
        if (state.grid.pixelState[box]) return;
        state.grid.pixelState[box] = true;
    } else if (stroke == Stroke::Erase) {
        if (!state.grid.pixelState[box]) return;
        state.grid.pixelState[box] = false;
    } else {
        return;
    }
    updateBit(state, box);
    markSelectedChanged(state);
}

}  // namespace tsl
