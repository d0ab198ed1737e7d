#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "platform/platform.h"

namespace tsl {

// The controls of the dialog, by their names.
struct FontParametersControls {
    Control formatLabel, formatBox, negativeBox, scanLabel, illustration, okButton, cancelButton;
    std::array<Control, 4> scanOptions{};  // index = the scan; `checked` = selected
    std::vector<std::string> formatItems;
    // The scan illustration shown; nothing: the built-in picture.
    std::optional<Picture> picture;
    Pointer pointer = Pointer::Normal;
};

// The font parameters dialog as data and handlers; the widgets only render it.
// It collects the choices while open and applies them to the font only on OK.
class FontParametersDialog : public ModalDialog {
  public:
    // A new dialog offers the format list with nothing chosen, Vertical 1
    // selected and the negative box unticked, then selects what the editor's
    // preset holds.
    FontParametersDialog(EditorState& editor, Platform& platform);

    const FontParametersControls& controls() const { return controls_; }
    // OK or Cancel has closed the dialog, which ends its existence.
    bool closed() const { return closed_; }
    // OK has closed the dialog: the font took the chosen parameters.
    bool accepted() const { return accepted_; }

    // Typing into the combo's text runs no handler.
    void typeFormatText(const std::string& text) { controls_.formatBox.text = text; }
    // An item of the combo's list is picked, by the mouse or by the arrow keys.
    void pickFormatItem(int index);

    void chooseCellFormat();
    // The negative box is ticked or unticked.
    void toggleNegativeChoice(bool ticked);
    // The scan's option is selected, also when it already is.
    void chooseScanOption(ScanMode scan);
    // The scan of the option selected last.
    ScanMode chosenScan() const { return chosenScan_; }
    void acceptFontParameters();
    void cancelFontParameters();
    // Every close but OK and Cancel is refused: returns true, the close is cancelled.
    bool refuseFontParametersClose() { return true; }

  private:
    void openFontParameters();
    void selectPreset(const FontParametersPreset& preset);

    EditorState& editor_;
    Platform& platform_;
    FontParametersControls controls_;
    std::optional<CellFormat> chosenFormat_;
    ScanMode chosenScan_ = Vertical1;
    bool closed_ = false;
    bool accepted_ = false;
};

// Shows the dialog modally, built from the editor's preset; OK or Cancel ends
// the preset with the dialog. Returns true when OK closed it.
bool showFontParameters(EditorState& editor, Platform& platform);

}  // namespace tsl
