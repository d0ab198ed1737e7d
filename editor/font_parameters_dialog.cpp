#include "editor/font_parameters_dialog.h"

#include "editor/negative_font.h"
#include "editor/scan_illustration.h"

namespace tsl {

namespace {

constexpr int kListedFormats = 6;

std::vector<std::string> formatList() {
    std::vector<std::string> list;
    for (int number = 0; number < kListedFormats; ++number) {
        list.emplace_back(cellFormatByNumber(number)->text);
    }
    return list;
}

}  // namespace

FontParametersDialog::FontParametersDialog(EditorState& editor, Platform& platform)
    : editor_(editor), platform_(platform) {
    openFontParameters();
}

void FontParametersDialog::openFontParameters() {
    // The two letters before the Y are Cyrillic, the Y is Latin.
    form_.formatLabel.text = "Формат знакоместа (Х х Y): ";
    form_.formatBox.text.clear();
    form_.formatItems = formatList();
    form_.negativeBox.text = "негативный шрифт";
    form_.negativeBox.visible = false;
    form_.negativeBox.checked = false;
    form_.scanLabel.text = "Развертка байта: ";
    form_.scanLabel.visible = false;
    for (ScanMode scan : kByteScans) {
        form_.scanOptions[scan].text = scanOptionCaption(scan);
        form_.scanOptions[scan].visible = false;
        form_.scanOptions[scan].checked = scan == Vertical1;
    }
    form_.illustration.visible = false;
    form_.picture.reset();
    form_.okButton.text = "ОК";  // both letters Cyrillic
    form_.okButton.visible = false;
    form_.okButton.background = kLightOrange;
    form_.cancelButton.text = "Отмена";
    form_.cancelButton.background = kRed;
    negative_ = false;
    chosenFormat_.reset();
    chosenScan_ = Vertical1;
}

void FontParametersDialog::pickFormatItem(int index) {
    if (index < 0 || index >= static_cast<int>(form_.formatItems.size())) return;
    form_.formatBox.text = form_.formatItems[index];
    chooseCellFormat();
}

void FontParametersDialog::chooseCellFormat() {
    form_.illustration.visible = true;
    if (auto format = cellFormatByText(form_.formatBox.text)) chosenFormat_ = format;
    form_.scanLabel.visible = true;
    form_.scanOptions[0].visible = true;
    form_.scanOptions[1].visible = true;
    const bool horizontal = chosenFormat_ && takesHorizontalScans(chosenFormat_->width);
    form_.scanOptions[2].visible = horizontal;
    form_.scanOptions[3].visible = horizontal;
    chooseScanOption(Vertical1);
    form_.okButton.visible = true;
    form_.negativeBox.visible = true;
}

void FontParametersDialog::toggleNegativeChoice(bool ticked) {
    form_.negativeBox.checked = ticked;
    negative_ = ticked;
}

void FontParametersDialog::chooseScanOption(ScanMode scan) {
    if (!isByteScan(scan)) return;
    for (ScanMode option : kByteScans) form_.scanOptions[option].checked = option == scan;
    // A missing or unreadable file leaves the built-in picture, without a word.
    form_.picture = loadScanIllustration(platform_, scan);
    chosenScan_ = scan;
}

void FontParametersDialog::acceptFontParameters() {
    form_.pointer = Pointer::Hourglass;
    if (form_.formatBox.text.empty() || !chosenFormat_) {
        platform_.ask("Укажите формат знакоместа!", Buttons::Ok, Icon::None);
        form_.pointer = Pointer::Normal;
        return;
    }
    Font& font = editor_.font;
    font.format = *chosenFormat_;
    font.positive = !negative_;
    setNegativeFontBox(editor_, form_.negativeBox.checked);
    if (editor_.stage == WindowStage::NoFont) editor_.stage = WindowStage::ParametersChosen;
    editor_.selected = 0;
    font.scan = chosenScan_;
    form_.pointer = Pointer::Normal;
    closed_ = true;
    accepted_ = true;
}

void FontParametersDialog::cancelFontParameters() {
    closed_ = true;
}

FontParametersDialog& fontParametersDialog(std::unique_ptr<FontParametersDialog>& form2,
                                           EditorState& editor, Platform& platform) {
    if (!form2) form2 = std::make_unique<FontParametersDialog>(editor, platform);
    return *form2;
}

bool showFontParameters(std::unique_ptr<FontParametersDialog>& form2, EditorState& editor,
                        Platform& platform) {
    FontParametersDialog& dialog = fontParametersDialog(form2, editor, platform);
    platform.showModal(dialog);
    const bool accepted = dialog.accepted();
    if (dialog.closed()) form2.reset();
    return accepted;
}

}  // namespace tsl
