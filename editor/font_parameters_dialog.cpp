/*
 * Runs the dialog that chooses a new font's cell format, byte scan and polarity. Opening resets
 * the controls and then applies the editor's preset; picking a format reveals the remaining
 * choices. The choices stay in the dialog's own members until OK writes them to the font, so
 * Cancel leaves the font as it was. The caller learns the outcome from two flags: closed for
 * either button, accepted for OK alone.
 */
#include "editor/font_parameters_dialog.h"

#include "editor/scan_illustration.h"

namespace tsl {

namespace {

constexpr int kListedFormats = 6;

std::vector<std::string> formatList() {
    std::vector<std::string> list;
    for (int number = 0; number < kListedFormats; ++number) {
        // Dereferenced unchecked, so each number below kListedFormats must have a format.
        list.emplace_back(cellFormatByNumber(number)->text);
    }
    return list;
}

}  // namespace

FontParametersDialog::FontParametersDialog(EditorState& editor, Platform& platform)
    : editor_(editor), platform_(platform) {
    // The reset has to run first, since it would otherwise wipe the scan and polarity taken from
    // the preset.
    openFontParameters();
    selectPreset(editor.parametersPreset);
}

void FontParametersDialog::openFontParameters() {
    // The two letters before the Y are Cyrillic, the Y is Latin.
    controls_.formatLabel.text = "Формат знакоместа (Х х Y): ";
    controls_.formatBox.text.clear();
    controls_.formatItems = formatList();
    controls_.negativeBox.text = "негативный шрифт";
    controls_.negativeBox.visible = false;
    controls_.negativeBox.checked = false;
    controls_.scanLabel.text = "Развертка байта: ";
    controls_.scanLabel.visible = false;
    for (ScanMode scan : kByteScans) {
        controls_.scanOptions[scan].text = scanOptionCaption(scan);
        controls_.scanOptions[scan].visible = false;
        controls_.scanOptions[scan].checked = scan == Vertical1;
    }
    controls_.illustration.visible = false;
    controls_.picture.reset();
    controls_.okButton.text = "ОК";  // both letters Cyrillic
    controls_.okButton.visible = false;
    controls_.okButton.background = kLightOrange;
    controls_.cancelButton.text = "Отмена";
    controls_.cancelButton.background = kRed;
    chosenFormat_.reset();
    chosenScan_ = Vertical1;
}

void FontParametersDialog::selectPreset(const FontParametersPreset& preset) {
    if (preset.scan) chooseScanOption(*preset.scan);
    if (preset.negative) toggleNegativeChoice(true);
}

void FontParametersDialog::pickFormatItem(int index) {
    if (index < 0 || index >= static_cast<int>(controls_.formatItems.size())) return;
    controls_.formatBox.text = controls_.formatItems[index];
    chooseCellFormat();
}

void FontParametersDialog::chooseCellFormat() {
    controls_.illustration.visible = true;
    // A text that names no format keeps the format chosen before, or none if there was none; the
    // horizontal options then follow that older choice.
    if (auto format = cellFormatByText(controls_.formatBox.text)) chosenFormat_ = format;
    controls_.scanLabel.visible = true;
    controls_.scanOptions[0].visible = true;
    controls_.scanOptions[1].visible = true;
    const bool horizontal = chosenFormat_ && takesHorizontalScans(chosenFormat_->width);
    controls_.scanOptions[2].visible = horizontal;
    controls_.scanOptions[3].visible = horizontal;
    // Going back to Vertical1 on each pick keeps a horizontal scan from staying selected when the
    // new width hides its option.
    chooseScanOption(Vertical1);
    controls_.okButton.visible = true;
    controls_.negativeBox.visible = true;
}

void FontParametersDialog::toggleNegativeChoice(bool ticked) {
    controls_.negativeBox.checked = ticked;
}

void FontParametersDialog::chooseScanOption(ScanMode scan) {
    if (!isByteScan(scan)) return;
    for (ScanMode option : kByteScans) controls_.scanOptions[option].checked = option == scan;
    // A missing or unreadable file leaves the built-in picture, without a word.
    controls_.picture = loadScanIllustration(platform_, scan);
    chosenScan_ = scan;
}

void FontParametersDialog::acceptFontParameters() {
    controls_.pointer = Pointer::Hourglass;
    // Both checks are needed: typing runs no handler, so text can be present with no format
    // chosen, and it can be emptied after a format was picked.
    if (controls_.formatBox.text.empty() || !chosenFormat_) {
        platform_.ask("Укажите формат знакоместа!", Buttons::Ok, Icon::None);
        controls_.pointer = Pointer::Normal;
        return;
    }
    Font& font = editor_.font;
    // The image still holds the old font's bytes at this point; createNewFont empties it once the
    // dialog reports acceptance.
    font.format = *chosenFormat_;
    font.positive = !controls_.negativeBox.checked;
    // Only the first acceptance moves the stage; with a font already open it stays FontOpen and
    // the table stays unlocked.
    if (editor_.stage == WindowStage::NoFont) editor_.stage = WindowStage::ParametersChosen;
    editor_.selected = 0;
    font.scan = chosenScan_;
    controls_.pointer = Pointer::Normal;
    closed_ = true;
    accepted_ = true;
}

void FontParametersDialog::cancelFontParameters() {
    closed_ = true;
}

bool showFontParameters(EditorState& editor, Platform& platform) {
    FontParametersDialog dialog(editor, platform);
    platform.showModal(dialog);
    // The preset is dropped after Cancel too, but kept if the modal call returns without either
    // button having closed the dialog.
    if (dialog.closed()) editor.parametersPreset = {};
    return dialog.accepted();
}

}  // namespace tsl
