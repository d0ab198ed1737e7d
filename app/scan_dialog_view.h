#pragma once

#include <QDialog>
#include <array>

#include "editor/scan_dialog.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace tsl {

// The scan dialog's window: renders a ScanDialog and passes it the clicks. Only
// its OK closes it; the close box, Alt+F4 and Escape are refused.
class ScanDialogView : public QDialog {
    Q_OBJECT
  public:
    // An outer size of 394 x 258 less a typical frame.
    static constexpr int kClientWidth = 386;
    static constexpr int kClientHeight = 238;

    explicit ScanDialogView(ScanDialog& dialog);

    void render();

  public slots:
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildWidgets();
    // Without an illustration file the window draws the selected scan itself.

    ScanDialog& dialog_;
    std::array<QRadioButton*, 4> options_{};
    QLabel* image_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace tsl
