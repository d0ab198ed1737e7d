/*
 * Positions a window from a size the caller passes, not the window's own, and leaves it where it
 * is when no screen is found.
 */
#include "app/window_placement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace tsl {

void centreOnScreen(QWidget& window, const QSize& size) {
    QWidget* parent = window.parentWidget();
    QScreen* screen = parent != nullptr ? parent->screen() : QApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect available = screen->availableGeometry();
    window.move(available.center() - QPoint(size.width() / 2, size.height() / 2));
}

}  // namespace tsl
