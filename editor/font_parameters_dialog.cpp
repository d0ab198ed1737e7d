#include "editor/font_parameters_dialog.h"

#include "editor/font_commands.h"
#include "editor/main_window.h"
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
    form_.label3.text = "Формат знакоместа (Х х Y): ";
    form_.combo1.text.clear();
    form_.combo1List = formatList();
    form_.check1.text = "негативный шрифт";
    form_.check1.visible = false;
    form_.check1.checked = false;
    form_.label19.text = "Развертка байта: ";
    form_.label19.visible = false;
    for (int i = 0; i < 4; ++i) {
        form_.option1[i].text = scanOptionCaption(i);
        form_.option1[i].visible = false;
        form_.option1[i].checked = i == Vertical1;
    }
    form_.image1.visible = false;
    form_.picture.reset();
    form_.command1.text = "ОК";  // both letters Cyrillic
    form_.command1.visible = false;
    form_.command1.background = kLightOrange;
    form_.command2.text = "Отмена";
    form_.command2.background = kRed;
    negative_ = false;
    chosenFormat_.reset();
    editor_.font.chosenScan = Vertical1;
    editor_.font.scanName = scanDisplayName(Vertical1);
}

void FontParametersDialog::pickFormatItem(int index) {
    if (index < 0 || index >= static_cast<int>(form_.combo1List.size())) return;
    form_.combo1.text = form_.combo1List[index];
    chooseCellFormat();
}

void FontParametersDialog::chooseCellFormat() {
    form_.image1.visible = true;
    if (auto format = cellFormatByText(form_.combo1.text)) chosenFormat_ = format;
    form_.label19.visible = true;
    form_.option1[0].visible = true;
    form_.option1[1].visible = true;
    const bool horizontal = chosenFormat_ && takesHorizontalScans(chosenFormat_->width);
    form_.option1[2].visible = horizontal;
    form_.option1[3].visible = horizontal;
    chooseScanOption(Vertical1);
    form_.command1.visible = true;
    form_.check1.visible = true;
}

void FontParametersDialog::toggleNegativeChoice(bool ticked) {
    form_.check1.checked = ticked;
    negative_ = ticked;
}

void FontParametersDialog::chooseScanOption(int option) {
    if (!isByteScan(option)) return;
    for (int i = 0; i < 4; ++i) form_.option1[i].checked = i == option;
    // A missing or unreadable file leaves the built-in picture, without a word.
    form_.picture = loadScanIllustration(platform_, option);
    editor_.font.chosenScan = option;
    editor_.font.scanName = scanDisplayName(option);
}

void FontParametersDialog::acceptFontParameters() {
    form_.pointer = Pointer::Hourglass;
    if (form_.combo1.text.empty() || !chosenFormat_) {
        platform_.ask("Укажите формат знакоместа!", Buttons::Ok, Icon::None);
        form_.pointer = Pointer::Normal;
        return;
    }
    FontParameters& font = editor_.font;
    font.formatText = form_.combo1.text;
    font.cellWidth = chosenFormat_->width;
    font.cellHeight = chosenFormat_->height;
    font.bytesPerChar = chosenFormat_->bytesPerChar;
    editor_.paramsKnown = true;
    font.positiveFont = !negative_;
    setNegativeFontBox(editor_, form_.check1.checked);
    showMainWindowControls();
    editor_.charOffset = 0;
    editor_.oldsimb = 0;
    editor_.simb = 0;
    font.scanMode = font.chosenScan;
    form_.pointer = Pointer::Normal;
    closed_ = true;
}

void FontParametersDialog::showMainWindowControls() {
    MainWindowControls& w = editor_.form1;
    for (int n : {3, 4, 5}) w.command[n].visible = true;
    showOutputGroup(w);
}

void FontParametersDialog::cancelFontParameters() {
    editor_.dialogState = "end";
    closed_ = true;
}

FontParametersDialog& fontParametersDialog(std::unique_ptr<FontParametersDialog>& form2,
                                           EditorState& editor, Platform& platform) {
    if (!form2) form2 = std::make_unique<FontParametersDialog>(editor, platform);
    return *form2;
}

void showFontParameters(std::unique_ptr<FontParametersDialog>& form2, EditorState& editor,
                        Platform& platform) {
    FontParametersDialog& dialog = fontParametersDialog(form2, editor, platform);
    platform.showModal(dialog);
    if (dialog.closed()) form2.reset();
}

}  // namespace tsl
