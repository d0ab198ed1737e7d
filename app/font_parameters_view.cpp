#include "app/font_parameters_view.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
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
    const int room = box.width() - box.style()->pixelMetric(QStyle::PM_IndicatorWidth) -
                     box.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) - 4;
    const QFontMetrics metrics(box.font());
    QString wrapped;
    QString line;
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
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Параметры знакогенератора"));
    setFixedSize(kClientWidth, kClientHeight);
    setModal(true);
    // The dialog's places are tight: its texts take the small size.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    buildWidgets();
    render();
}

void FontParametersView::buildWidgets() {
    label3_ = new QLabel(this);
    label3_->setObjectName(QStringLiteral("Label3"));
    label3_->setGeometry(12, 24, 106, 31);
    label3_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label3_->setWordWrap(true);

    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setGeometry(127, 32, 97, 21);
    // When the user leaves the text (Tab, a click elsewhere, Enter) holding the
    // text of a list item, Qt's combo reports a pick of that item; it is typing,
    // and typing runs nothing. The text's slots around the combo's own (slots run
    // in the order they were connected) mark that moment.
    auto* text = new QLineEdit(combo1_);
    connect(text, &QLineEdit::editingFinished, this, [this] { leavingText_ = true; });
    combo1_->setLineEdit(text);
    connect(text, &QLineEdit::editingFinished, this, [this] { leavingText_ = false; });
    combo1_->setInsertPolicy(QComboBox::NoInsert);
    // Typing runs no handler, so the text must not complete itself into an item.
    combo1_->setCompleter(nullptr);
    for (const std::string& item : dialog_.controls().combo1List) combo1_->addItem(toQt(item));
    combo1_->setCurrentIndex(-1);
    connect(combo1_, &QComboBox::activated, this, [this](int index) {
        if (leavingText_) return;
        handle([&] { dialog_.pickFormatItem(index); });
    });
    connect(combo1_, &QComboBox::editTextChanged, this,
            [this](const QString& text) { handle([&] { dialog_.typeFormatText(fromQt(text)); }); });

    check1_ = new QCheckBox(this);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setGeometry(242, 19, 89, 37);
    connect(check1_, &QCheckBox::toggled, this,
            [this](bool on) { handle([&] { dialog_.toggleNegativeChoice(on); }); });

    label19_ = new QLabel(this);
    label19_->setObjectName(QStringLiteral("Label19"));
    label19_->setGeometry(14, 67, 96, 25);
    label19_->setAlignment(Qt::AlignRight | Qt::AlignTop);

    auto* group = new QButtonGroup(this);
    const int tops[4] = {101, 130, 158, 187};
    for (int i = 0; i < 4; ++i) {
        option1_[i] = new QRadioButton(this);
        option1_[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        option1_[i]->setGeometry(12, tops[i], i < 2 ? 101 : 115, 17);
        group->addButton(option1_[i], i);
        // Clicked, not toggled: selecting the selected option runs its handler too.
        connect(option1_[i], &QRadioButton::clicked, this,
                [this, i] { handle([&] { dialog_.chooseScanOption(i); }); });
    }

    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(144, 67, kScanPictureWidth, kScanPictureHeight);
    image1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    command1_ = new QPushButton(this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(134, 296, 97, 33);
    paintButton(command1_, dialog_.controls().command1.background);
    connect(command1_, &QPushButton::clicked, this,
            [this] { handle([&] { dialog_.acceptFontParameters(); }); });

    command2_ = new QPushButton(this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command2_->setGeometry(24, 304, 57, 25);
    paintButton(command2_, dialog_.controls().command2.background);
    connect(command2_, &QPushButton::clicked, this,
            [this] { handle([&] { dialog_.cancelFontParameters(); }); });
}

void FontParametersView::handle(const std::function<void()>& event) {
    event();
    if (dialog_.closed()) {
        done(QDialog::Accepted);
        return;
    }
    render();
}

void FontParametersView::render() {
    const FontParametersControls& form = dialog_.controls();
    const QSignalBlocker blockCombo(combo1_);
    const QSignalBlocker blockCheck(check1_);
    label3_->setText(toQt(form.label3.text));
    label3_->setVisible(form.label3.visible);
    if (combo1_->currentText() != toQt(form.combo1.text))
        combo1_->setEditText(toQt(form.combo1.text));
    combo1_->setVisible(form.combo1.visible);
    check1_->setText(wrappedCaption(*check1_, toQt(form.check1.text)));
    check1_->setChecked(form.check1.checked);
    check1_->setVisible(form.check1.visible);
    label19_->setText(toQt(form.label19.text));
    label19_->setVisible(form.label19.visible);
    for (int i = 0; i < 4; ++i) {
        option1_[i]->setText(toQt(form.option1[i].text));
        option1_[i]->setChecked(form.option1[i].checked);
        option1_[i]->setVisible(form.option1[i].visible);
    }
    image1_->setPixmap(scanPicture(form.picture));
    image1_->setVisible(form.image1.visible);
    command1_->setText(toQt(form.command1.text));
    command1_->setVisible(form.command1.visible);
    command2_->setText(toQt(form.command2.text));
    command2_->setVisible(form.command2.visible);
    setCursor(cursorOf(form.pointer));
}

void FontParametersView::centreOnScreen() {
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect available = screen->availableGeometry();
    move(available.center() - QPoint(kClientWidth / 2, kClientHeight / 2));
}

// Escape lands here; only Cancel cancels.
void FontParametersView::reject() {
    dialog_.refuseFontParametersClose();
}

void FontParametersView::closeEvent(QCloseEvent* event) {
    if (!dialog_.closed() && dialog_.refuseFontParametersClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace tsl
