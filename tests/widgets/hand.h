#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace tsl {

// A hand on the mouse: its presses and releases enter through the window system
// with times of their own, so Qt itself decides, from their times and places,
// what it reports as a double-click, as it does for a person.
class Hand {
  public:
    // Milliseconds between two events of one quick gesture: well inside the
    // double-click interval.
    static constexpr int kQuick = 60;

    explicit Hand(QWidget* widget) : widget_(widget) {}
    // The next gesture of anyone starts long after this hand's last one.
    ~Hand() { QTest::lastMouseTimestamp += 2 * QApplication::doubleClickInterval(); }
    Hand(const Hand&) = delete;
    Hand& operator=(const Hand&) = delete;

    void press(QPoint point) { send(QEvent::MouseButtonPress, point, Qt::LeftButton); }
    void release(QPoint point) { send(QEvent::MouseButtonRelease, point, Qt::NoButton); }
    void click(QPoint point) {
        press(point);
        release(point);
    }
    // Two quick clicks, the second at `second`.
    void twoQuickClicks(QPoint first, QPoint second) {
        click(first);
        click(second);
    }

  private:
    void send(QEvent::Type type, QPoint point, Qt::MouseButtons buttons) {
        QWindow* window = widget_->window()->windowHandle();
        QTest::lastMouseTimestamp += kQuick;
        const QPoint inWindow = widget_->mapTo(widget_->window(), point);
        qt_handleMouseEvent(window, QPointF(inWindow), QPointF(widget_->mapToGlobal(point)),
                            buttons, Qt::LeftButton, type, Qt::NoModifier,
                            QTest::lastMouseTimestamp);
        QApplication::processEvents();
    }

    QWidget* widget_;
};

}  // namespace tsl
