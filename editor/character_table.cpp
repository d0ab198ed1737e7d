/*
 * Handles clicks on the character table, where copySource decides whether a click selects or
 * pastes. Both paths refresh the rollback copy for the newly selected cell, but only a paste
 * leaves selectedChanged set.
 */
#include "editor/character_table.h"

#include <algorithm>

#include "editor/cell_look.h"
#include "editor/edit_grid.h"

namespace tsl {

namespace {

void copySourceIntoSelected(EditorState& state) {
    // Must come before the overwrite, so that a rollback brings back the target's own bytes and
    // not the pasted ones.
    takeRollbackCopy(state);
    const std::span<const std::uint8_t> source = characterBytes(state, *state.copySource);
    std::copy(source.begin(), source.end(), selectedBytes(state).begin());
    markSelectedChanged(state);
    state.imageCleared = false;
    drawSelectedGlyph(state);
    state.copySource.reset();
}

void selectPlainly(EditorState& state) {
    takeRollbackCopy(state);
    drawSelectedGlyph(state);
    state.selectedChanged = false;
}

}  // namespace

void endPendingCopy(EditorState& state) {
    state.copySource.reset();
}

void takeRollbackCopy(EditorState& state) {
    const std::span<const std::uint8_t> glyph = selectedBytes(state);
    // Fills only the first bytesPerChar bytes of the buffer; the rest may be left from a larger
    // format, so readers must keep to that count.
    std::copy(glyph.begin(), glyph.end(), state.rollbackGlyph.begin());
    state.rollbackScan = state.font.scan;
}

void selectCharacter(EditorState& state, int cell) {
    if (tableLocked(state)) return;
    state.selected = cell;
    if (state.copySource) {
        if (state.selected != *state.copySource) {
            copySourceIntoSelected(state);
            return;
        }
        // A click on the source itself cancels the copy and selects it again.
        state.copySource.reset();
    }
    selectPlainly(state);
}

void markCopySource(EditorState& state, int cell) {
    if (tableLocked(state)) return;
    state.selected = cell;
    state.copySource = cell;
}

}  // namespace tsl
