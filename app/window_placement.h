#pragma once

class QSize;
class QWidget;

namespace tsl {

// Centres a window of the given size on its parent's screen, or on the primary
// screen when it has no parent, within the area the platform lets a program use.
void centreOnScreen(QWidget& window, const QSize& size);

}  // namespace tsl
