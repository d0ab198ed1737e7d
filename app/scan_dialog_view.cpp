/*
 * Builds the scan dialog's widgets once, then copies texts, checks, visibility and picture from
 * the `ScanDialog` into them on each render. A click on an option changes that object first and
 * renders afterwards, so the widgets follow its state. Closing depends on the same object, which
 * must report acceptance before a close event is let through.
 */
#include "app/scan_dialog_view.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/qt_platform.h"
#include "app/scan_picture.h"
#include "app/solid_button.h"
#include "app/window_placement.h"

namespace tsl {

ScanDialogView::ScanDialogView(ScanDialog& dialog)
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      dialog_(dialog) {
    setObjectName(QStringLiteral("scanDialog"));
    setWindowTitle(QString::fromUtf8(ScanDialog::kCaption));
    setModal(true);
    resize(kClientWidth, kClientHeight);
    // The widgets must exist before the first render, which dereferences their pointers.
    buildWidgets();
    render();
    centreOnScreen(*this, {kClientWidth, kClientHeight});
}

void ScanDialogView::buildWidgets() {
    // Fixed places, in pixels of the client area; a resize leaves them.
    const int optionTops[] = {50, 79, 107, 136};
    const int optionWidths[] = {101, 101, 115, 115};
    auto* group = new QButtonGroup(this);
    // One index ties together the button id, `options_`, `kByteScans` and `dialog_.scanOptions`,
    // so their orders must agree.
    for (int n = 0; n < 4; ++n) {
        auto* option = new QRadioButton(this);
        option->setObjectName(QStringLiteral("scanOption_%1").arg(n));
        option->setGeometry(24, optionTops[n], optionWidths[n], 17);
        group->addButton(option, n);
        options_[n] = option;
    }
    // Clicked also reports a click on the option that is already selected.
    connect(group, &QButtonGroup::idClicked, this, [this](int n) {
        dialog_.chooseOption(kByteScans[n]);
        render();
    });

    image_ = new QLabel(this);
    image_->setObjectName(QStringLiteral("illustration"));
    image_->setGeometry(156, 24, 213, 214);
    // A picture is not scaled: a larger one is cut off at the right and bottom.
    image_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    ok_ = new QPushButton(this);
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setGeometry(24, 200, 97, 33);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] {
        // The state is told first because `closeEvent` asks it whether the dialog was accepted.
        dialog_.accept();
        accept();
    });
}

void ScanDialogView::render() {
    for (int n = 0; n < 4; ++n) {
        const Control& control = dialog_.scanOptions[n];
        options_[n]->setText(toQt(control.text));
        // Setting the check from code does not emit `idClicked`, so rendering cannot call itself.
        // Qt won't uncheck an exclusive group's selected button directly; checking another one
        // clears it.
        options_[n]->setChecked(control.checked);
        options_[n]->setVisible(control.visible);
    }
    image_->setPixmap(scanPicture(dialog_.picture));
    image_->setVisible(dialog_.illustration.visible);
    ok_->setText(toQt(dialog_.okButton.text));
    paintSolidButton(ok_, dialog_.okButton.background);
    ok_->setVisible(dialog_.okButton.visible);
}

// QDialog sends Escape here, so an empty body keeps the window open.
void ScanDialogView::reject() {}

void ScanDialogView::closeEvent(QCloseEvent* event) {
    if (dialog_.accepted()) {
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace tsl
