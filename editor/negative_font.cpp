/*
 * Records the polarity as a flag, inverted from the checkbox.
 */
#include "editor/negative_font.h"

namespace tsl {

void setNegativeFont(EditorState& state, bool negative) {
    state.font.positive = !negative;
}

}  // namespace tsl
