#pragma once

#include "editor/editor_state.h"

namespace tsl {

// A click on cell i: selects the character, or completes a pending copy into it,
// or cancels the copy when i is the copy source itself. Locked cells do nothing.
void selectCharacter(EditorState& state, int cell);

// A double-click on cell i marks it as the copy source. The click that came
// first has already selected it, so only the look and the copy mode change.
void markCopySource(EditorState& state, int cell);

// A pending copy ends: the next click selects. Create, clear, a completed
// import and a scan conversion end it as they repaint the table, which would
// leave a copy pending with its source no longer blue.
void endPendingCopy(EditorState& state);

// Copies the selected character's bytes into the rollback copy, remembering
// the scan they are laid out in.
void takeRollbackCopy(EditorState& state);

}  // namespace tsl
