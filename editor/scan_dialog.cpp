/*
 * Holds the scan choice while the dialog is open; construction and clicks share chooseOption,
 * which keeps check marks, picture and chosen scan in step.
 */
#include "editor/scan_dialog.h"

#include "editor/scan_illustration.h"

namespace tsl {

ScanDialog::ScanDialog(const Font& font, Platform& platform) : platform_(platform) {
    for (ScanMode scan : kByteScans) scanOptions[scan].text = scanOptionCaption(scan);
    // A width of 12 leaves 12 % 8 = 4, so its horizontal options are hidden; 16 shows them.
    const bool horizontal = takesHorizontalScans(font.format.width);
    scanOptions[Horizontal1].visible = horizontal;
    scanOptions[Horizontal2].visible = horizontal;
    okButton.text = "ОК";
    okButton.background = kLightOrange;
    chooseOption(font.scan);
}

void ScanDialog::chooseOption(ScanMode scan) {
    for (ScanMode option : kByteScans) scanOptions[option].checked = option == scan;
    // A missing illustration leaves the picture that is shown.
    if (auto loaded = loadScanIllustration(platform_, scan)) picture = std::move(loaded);
    chosenScan_ = scan;
}

void ScanDialog::accept() {
    accepted_ = true;
}

}  // namespace tsl
