/*
 * Sets the option buttons up once, in the constructor, then leaves it to chooseOption to keep the
 * check marks, the picture and the chosen scan in step; accept only raises the flag that ends the
 * dialog.
 */
#include "editor/scan_dialog.h"

#include "editor/scan_illustration.h"

namespace tsl {

ScanDialog::ScanDialog(const Font& font, Platform& platform) : platform_(platform) {
    for (int option = 0; option < static_cast<int>(scanOptions.size()); ++option) {
        scanOptions[option].text = scanOptionCaption(option);
    }
    const bool horizontal = takesHorizontalScans(font.format.width);
    scanOptions[Horizontal1].visible = horizontal;
    scanOptions[Horizontal2].visible = horizontal;
    okButton.text = "ОК";
    okButton.background = kLightOrange;
    // The opening selection takes the same path as a click, so check mark, picture and chosenScan_
    // agree from the start.
    chooseOption(font.scan);
}

void ScanDialog::chooseOption(int option) {
    for (int n = 0; n < static_cast<int>(scanOptions.size()); ++n)
        scanOptions[n].checked = n == option;
    // A missing illustration leaves the picture that is shown.
    if (auto loaded = loadScanIllustration(platform_, option)) picture = std::move(loaded);
    chosenScan_ = static_cast<ScanMode>(option);
}

void ScanDialog::accept() {
    accepted_ = true;
}

}  // namespace tsl
