#pragma once

namespace tsl {

// Makes clicks of Qt's mouse events on a widget of indexed places (cells,
// boxes): a click is a press and a release on the same place. A double-click
// arrives as press, release, press, double-click, release; the release that
// ends it is no click, so a double-click gives one click, then one double-click.
class ClickSequence {
public:
    void press(int place) {
        releaseEndsDoubleClick_ = false;
        pressed_ = place;
    }
    // True when this release completes a click on `place`.
    bool release(int place) {
        const bool endsDoubleClick = releaseEndsDoubleClick_;
        const int pressed = pressed_;
        releaseEndsDoubleClick_ = false;
        pressed_ = -1;
        return !endsDoubleClick && place >= 0 && place == pressed;
    }
    void doubleClick() {
        releaseEndsDoubleClick_ = true;
        pressed_ = -1;
    }

private:
    int pressed_ = -1;
    bool releaseEndsDoubleClick_ = false;
};

}  // namespace tsl
