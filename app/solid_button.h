#pragma once

#include "editor/control.h"

class QPushButton;

namespace tsl {

// Paints a push button's face in one solid colour inside a thin frame: the
// style's own bevel washes a button's colour out into a pale gradient. The
// caption stays black, the focus shows as a thick dark frame and a press as a
// darker face.
void paintSolidButton(QPushButton* button, Rgb colour);

}  // namespace tsl
