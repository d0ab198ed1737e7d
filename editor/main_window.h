#pragma once

#include "editor/editor_state.h"
#include "platform/platform.h"

namespace tsl {

// Zeroes the image (16128 bytes and one more), clears every pixel state and
// the bullets of the blank-range cells.
void clearFontImage(EditorState& state);

// The load handler: the no-font state, table locked, grid hidden, only create
// and import offered.
void initMainWindow(EditorState& state, Platform& platform);

enum class CloseReason { ProgramCode, User };

// Returns true when the close is to be cancelled.
bool confirmMainWindowClose(EditorState& state, Platform& platform, CloseReason reason);

}  // namespace tsl
