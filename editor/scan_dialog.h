#pragma once

#include <array>
#include <optional>
#include <string>

#include "editor/control.h"
#include "font/font_image.h"
#include "platform/platform.h"

namespace tsl {

// The scan dialog as data and handlers; the widgets only render it. It is made
// afresh for every opening: the constructor is its opening, and OK ends it.
class ScanDialog : public ModalDialog {
  public:
    static constexpr const char* kCaption = "Укажите требуемый вид развертки байтов";

    // Offers the scans the cell format allows and selects the active one.
    ScanDialog(const Font& font, Platform& platform);

    // An option is selected, by a click or by code, also when it already is:
    // shows its illustration and makes it the chosen scan.
    void chooseOption(ScanMode scan);
    // The OK button; chosenScan() then holds the selected option.
    void accept();
    ScanMode chosenScan() const { return chosenScan_; }
    // Only OK closes the dialog: the close box, the window menu and Escape are
    // refused until then.
    bool accepted() const { return accepted_; }

    // The scan option buttons, indexed by ScanMode.
    std::array<Control, 4> scanOptions{};
    Control illustration;
    // The illustration file shown; nothing (the built-in picture) until
    // one could be read, and a missing one leaves the picture shown.
    std::optional<Picture> picture;
    Control okButton;

  private:
    Platform& platform_;
    ScanMode chosenScan_ = Vertical1;
    bool accepted_ = false;
};

}  // namespace tsl
