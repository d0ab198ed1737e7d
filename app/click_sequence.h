#pragma once

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QStyleHints>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace tsl {

// What a press starts on a widget of indexed places (cells, boxes).
enum class PressKind { Ordinary, SecondOfDoubleClick };

// How close in time and space two presses must be to make a double-click.
struct DoubleClickLimits {
    std::uint64_t interval;  // milliseconds
    int distance;            // pixels, across and down
};

// Makes clicks and double-clicks of the mouse events on a widget of indexed
// places. A click is a press and a release on the same place. A double-click is
// a second press on the same place as the first, within the double-click time
// and distance: Qt reports one also when the two presses straddle the border of
// two neighbouring places, and that is two clicks, one on each. The release that
// ends a double-click is no click, so a double-click gives one click, then one
// double-click; a third quick press starts anew.
class ClickSequence {
  public:
    PressKind press(int place, QPoint point, std::uint64_t time, DoubleClickLimits limits) {
        const bool second = first_ && place >= 0 && place == first_->place &&
                            time - first_->time < limits.interval &&
                            std::abs(point.x() - first_->point.x()) <= limits.distance &&
                            std::abs(point.y() - first_->point.y()) <= limits.distance;
        if (second) {
            first_.reset();
            pressed_.reset();
            return PressKind::SecondOfDoubleClick;
        }
        first_ = Press{place, point, time};
        pressed_ = place;
        return PressKind::Ordinary;
    }
    // A press of the left button, with the platform's double-click time and distance.
    PressKind press(int place, const QMouseEvent& event) {
        const QStyleHints* hints = QGuiApplication::styleHints();
        const DoubleClickLimits limits{
            static_cast<std::uint64_t>(hints->mouseDoubleClickInterval()),
            hints->mouseDoubleClickDistance()};
        return press(place, event.globalPosition().toPoint(), event.timestamp(), limits);
    }
    // True when this release completes a click on `place`.
    bool release(int place) {
        const std::optional<int> pressed = pressed_;
        pressed_.reset();
        return place >= 0 && pressed == place;
    }

  private:
    struct Press {
        int place;
        QPoint point;
        std::uint64_t time;
    };
    std::optional<Press> first_;
    std::optional<int> pressed_;
};

}  // namespace tsl
