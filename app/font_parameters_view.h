#pragma once

#include <QDialog>
#include <functional>

#include "editor/font_parameters_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tsl {

// The font parameters dialog "Параметры знакогенератора": renders the dialog's
// state and passes each widget event to its handler, then renders again. Only
// OK and Cancel close it; the close box, Alt+F4 and Escape are refused.
class FontParametersView : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kClientWidth = 363;
    static constexpr int kClientHeight = 330;

    explicit FontParametersView(FontParametersDialog& dialog, QWidget* parent = nullptr);

    void render();

  public slots:
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildWidgets();
    // Runs a handler of the dialog, then shows what it changed; closes the
    // window when OK or Cancel has closed the dialog.
    void handle(const std::function<void()>& event);

    FontParametersDialog& dialog_;
    QLabel* formatLabel_ = nullptr;
    QComboBox* formatBox_ = nullptr;
    QCheckBox* negativeBox_ = nullptr;
    QLabel* scanLabel_ = nullptr;
    QRadioButton* scanOptions_[4] = {};
    QLabel* illustration_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    bool leavingText_ = false;
};

}  // namespace tsl
