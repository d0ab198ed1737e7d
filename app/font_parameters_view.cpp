/*
 * Shows the state of a FontParametersDialog in Qt widgets and sends user events back to it. The
 * constructor builds the widgets once and renders them; after that an event goes through handle,
 * which runs the dialog's handler and then either ends the window or renders again. The state
 * lives in the dialog object, and render overwrites the widgets from it, with signals blocked
 * where setting a value would look like user input. Other attempts to close the window are put to
 * the dialog, which may refuse them.
 */
#include "app/font_parameters_view.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "app/qt_platform.h"
#include "app/scan_picture.h"
#include "app/solid_button.h"

namespace tsl {

namespace {

void paintButton(QPushButton* button, Rgb colour) {
    paintSolidButton(button, colour);
    // Enter in the combo's text must not press a button behind the user's back.
    button->setAutoDefault(false);
    button->setDefault(false);
}

// A check box does not wrap its caption: the breaks go in at the blanks where
// a line would run past the box's width.
QString wrappedCaption(const QCheckBox& box, const QString& text) {
    // The box's width must be set before this is called, as buildWidgets does ahead of the first
    // render.
    const int room = box.width() - box.style()->pixelMetric(QStyle::PM_IndicatorWidth) -
                     box.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) - 4;
    const QFontMetrics metrics(box.font());
    QString wrapped;
    QString line;
    // Words fill a line as long as they fit. With room for 10 units, words of 4, 4 and 6 units and
    // a blank of 1 give 9 for the first two, then 16, so the third starts a new line. A word wider
    // than the room gets a line of its own.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > room) {
            wrapped += line + QLatin1Char('\n');
            line = word;
        } else {
            line = longer;
        }
    }
    return wrapped + line;
}

Qt::CursorShape cursorOf(Pointer pointer) {
    return pointer == Pointer::Hourglass ? Qt::WaitCursor : Qt::ArrowCursor;
}

}  // namespace

FontParametersView::FontParametersView(FontParametersDialog& dialog, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      dialog_(dialog) {
    setObjectName(QStringLiteral("fontParametersDialog"));
    setWindowTitle(QStringLiteral("Параметры знакогенератора"));
    setFixedSize(kClientWidth, kClientHeight);
    setModal(true);
    // The dialog's places are tight: its texts take the small size.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    // render uses the widgets, so they must be built first.
    buildWidgets();
    render();
}

void FontParametersView::buildWidgets() {
    formatLabel_ = new QLabel(this);
    formatLabel_->setObjectName(QStringLiteral("formatLabel"));
    formatLabel_->setGeometry(12, 24, 106, 31);
    formatLabel_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    formatLabel_->setWordWrap(true);

    formatBox_ = new QComboBox(this);
    formatBox_->setObjectName(QStringLiteral("formatBox"));
    formatBox_->setGeometry(127, 32, 97, 21);
    // When the user leaves the text (Tab, a click elsewhere, Enter) holding the
    // text of a list item, Qt's combo reports a pick of that item; it is typing,
    // and typing runs nothing. The text's slots around the combo's own (slots run
    // in the order they were connected) mark that moment.
    auto* text = new QLineEdit(formatBox_);
    connect(text, &QLineEdit::editingFinished, this, [this] { leavingText_ = true; });
    // setLineEdit makes the combo editable and connects the combo's own slot, so it has to stand
    // between the two connects.
    formatBox_->setLineEdit(text);
    connect(text, &QLineEdit::editingFinished, this, [this] { leavingText_ = false; });
    formatBox_->setInsertPolicy(QComboBox::NoInsert);
    // Typing runs no handler, so the text must not complete itself into an item.
    formatBox_->setCompleter(nullptr);
    for (const std::string& item : dialog_.controls().formatItems) formatBox_->addItem(toQt(item));
    // Adding to an empty combo selects its first item. This clears the selection before the
    // handlers are connected, so nothing reaches the dialog.
    formatBox_->setCurrentIndex(-1);
    // activated comes only from the user, also for the item already current. A pick that changes
    // the text reports the new text first, so typeFormatText runs before pickFormatItem.
    connect(formatBox_, &QComboBox::activated, this, [this](int index) {
        if (leavingText_) return;
        handle([&] { dialog_.pickFormatItem(index); });
    });
    connect(formatBox_, &QComboBox::editTextChanged, this,
            [this](const QString& text) { handle([&] { dialog_.typeFormatText(fromQt(text)); }); });

    negativeBox_ = new QCheckBox(this);
    negativeBox_->setObjectName(QStringLiteral("negativeBox"));
    negativeBox_->setGeometry(242, 19, 89, 37);
    connect(negativeBox_, &QCheckBox::toggled, this,
            [this](bool on) { handle([&] { dialog_.toggleNegativeChoice(on); }); });

    scanLabel_ = new QLabel(this);
    scanLabel_->setObjectName(QStringLiteral("scanLabel"));
    scanLabel_->setGeometry(14, 67, 96, 25);
    scanLabel_->setAlignment(Qt::AlignRight | Qt::AlignTop);

    auto* group = new QButtonGroup(this);
    const int tops[4] = {101, 130, 158, 187};
    // The index ties the lists together: button i shows form.scanOptions[i] and chooses
    // kByteScans[i], so their order must agree.
    for (int i = 0; i < 4; ++i) {
        scanOptions_[i] = new QRadioButton(this);
        scanOptions_[i]->setObjectName(QStringLiteral("scanOption_%1").arg(i));
        scanOptions_[i]->setGeometry(12, tops[i], i < 2 ? 101 : 115, 17);
        group->addButton(scanOptions_[i], i);
        // Clicked, not toggled: a click on the option already selected chooses it again.
        connect(scanOptions_[i], &QRadioButton::clicked, this,
                [this, i] { handle([&] { dialog_.chooseScanOption(kByteScans[i]); }); });
    }

    illustration_ = new QLabel(this);
    illustration_->setObjectName(QStringLiteral("illustration"));
    illustration_->setGeometry(144, 67, kScanPictureWidth, kScanPictureHeight);
    illustration_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    okButton_ = new QPushButton(this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setGeometry(134, 296, 97, 33);
    // The button colours are read once, here and for Cancel below; render later sets only text and
    // visibility.
    paintButton(okButton_, dialog_.controls().okButton.background);
    connect(okButton_, &QPushButton::clicked, this,
            [this] { handle([&] { dialog_.acceptFontParameters(); }); });

    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    cancelButton_->setGeometry(24, 304, 57, 25);
    paintButton(cancelButton_, dialog_.controls().cancelButton.background);
    connect(cancelButton_, &QPushButton::clicked, this,
            [this] { handle([&] { dialog_.cancelFontParameters(); }); });
}

void FontParametersView::handle(const std::function<void()>& event) {
    event();
    if (dialog_.closed()) {
        // The result is Accepted after Cancel as well, so it does not tell which button was
        // pressed.
        done(QDialog::Accepted);
        return;
    }
    render();
}

void FontParametersView::render() {
    const FontParametersControls& form = dialog_.controls();
    // setEditText and setChecked would otherwise emit the signals that run handle, which would
    // render again from within this render. The radio buttons need no blocker, as setChecked does
    // not emit clicked.
    const QSignalBlocker blockCombo(formatBox_);
    const QSignalBlocker blockCheck(negativeBox_);
    formatLabel_->setText(toQt(form.formatLabel.text));
    formatLabel_->setVisible(form.formatLabel.visible);
    // Setting the text moves the cursor to its end, so equal text is left alone while the user
    // types.
    if (formatBox_->currentText() != toQt(form.formatBox.text))
        formatBox_->setEditText(toQt(form.formatBox.text));
    formatBox_->setVisible(form.formatBox.visible);
    negativeBox_->setText(wrappedCaption(*negativeBox_, toQt(form.negativeBox.text)));
    negativeBox_->setChecked(form.negativeBox.checked);
    negativeBox_->setVisible(form.negativeBox.visible);
    scanLabel_->setText(toQt(form.scanLabel.text));
    scanLabel_->setVisible(form.scanLabel.visible);
    for (int i = 0; i < 4; ++i) {
        scanOptions_[i]->setText(toQt(form.scanOptions[i].text));
        // The buttons are exclusive: checking the chosen one unchecks the former one, whichever
        // comes first in the loop.
        scanOptions_[i]->setChecked(form.scanOptions[i].checked);
        scanOptions_[i]->setVisible(form.scanOptions[i].visible);
    }
    illustration_->setPixmap(scanPicture(form.picture));
    illustration_->setVisible(form.illustration.visible);
    okButton_->setText(toQt(form.okButton.text));
    okButton_->setVisible(form.okButton.visible);
    cancelButton_->setText(toQt(form.cancelButton.text));
    cancelButton_->setVisible(form.cancelButton.visible);
    setCursor(cursorOf(form.pointer));
}

// Escape lands here; only Cancel cancels.
void FontParametersView::reject() {
    // QDialog::reject is not called, so the window stays open whatever the dialog answers.
    dialog_.refuseFontParametersClose();
}

void FontParametersView::closeEvent(QCloseEvent* event) {
    // Once the dialog is closed it is not asked again, and the event goes on to QDialog.
    if (!dialog_.closed() && dialog_.refuseFontParametersClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace tsl
