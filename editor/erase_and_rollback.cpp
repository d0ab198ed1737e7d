/*
 * Empties the selected character or restores it from the rollback copy, each after a confirmation.
 * Erasing leaves that copy untouched and sets selectedChanged, which is what lets a later rollback
 * undo the erasure.
 */
#include "editor/erase_and_rollback.h"

#include <span>

#include "editor/cell_look.h"
#include "editor/confirmation.h"
#include "editor/edit_grid.h"
#include "editor/scan_conversion.h"

namespace tsl {

namespace {

// The rollback copy in the active scan: a scan conversion since the selection
// re-encoded the character but not its copy.
GlyphBytes rollbackInActiveScan(const EditorState& state) {
    const Font& font = state.font;
    // With equal scans the copy already fits; without a byte scan on both sides there is no bit
    // layout to convert between.
    if (state.rollbackScan == font.scan || !isByteScan(state.rollbackScan) ||
        !isByteScan(font.scan)) {
        return state.rollbackGlyph;
    }
    GlyphBytes bytes{};
    const auto count = static_cast<std::size_t>(font.format.bytesPerChar);
    // Both buffers have the fixed GlyphBytes size, so they are cut to the bytes the current format
    // uses.
    transcodeGlyph(std::span(state.rollbackGlyph).first(count), std::span(bytes).first(count),
                   {font.format, state.rollbackScan}, font.scan);
    return bytes;
}

}  // namespace

void eraseGlyph(EditorState& state, Platform& platform) {
    if (!confirmed(platform, "Информация о символе будет удалена. Продолжить?")) return;
    clearBulletMark(state, state.selected);
    clearSelectedGlyph(state);
    markSelectedChanged(state);
}

void rollBackGlyph(EditorState& state, Platform& platform) {
    if (!state.selectedChanged) return;
    if (!confirmed(platform, "Будет восстановлено исходное начертание символа. Продолжить?")) {
        return;
    }
    const GlyphBytes restored = rollbackInActiveScan(state);
    std::span<std::uint8_t> glyph = selectedBytes(state);
    for (std::size_t n = 0; n < glyph.size(); ++n) {
        glyph[n] = restored[n];
        // One nonzero byte is enough for the bullet, and setBulletMark itself ignores cells
        // outside the blank range.
        if (restored[n] != 0) setBulletMark(state, state.selected);
    }
    drawSelectedGlyph(state);
    state.marks[state.selected].changed = false;
    state.selectedChanged = false;
}

}  // namespace tsl
