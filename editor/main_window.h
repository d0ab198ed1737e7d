#pragma once

#include "editor/editor_state.h"
#include "platform/platform.h"

namespace tsl {

// The bytes a clear zeroes: the largest font's and the one byte after them, as
// the earlier program's inclusive loop did; the rest of the image keeps its bytes.
inline constexpr int kClearedImageBytes = kLargestFontBytes + 1;
static_assert(kClearedImageBytes <= kFontImageSize);

// Zeroes the image's first kClearedImageBytes, clears every pixel state and the
// bullets of the blank-range cells.
void clearFontImage(EditorState& state);

// The start-up state: no font, table locked, grid hidden, only create
// and import offered.
void initMainWindow(EditorState& state, Platform& platform);

enum class CloseReason { ProgramCode, User };

// Returns true when the close is to be cancelled.
bool confirmMainWindowClose(EditorState& state, Platform& platform, CloseReason reason);

}  // namespace tsl
