#include "app/main_window_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "app/char_table_widget.h"
#include "app/edit_grid_widget.h"
#include "app/logo_widget.h"
#include "app/qt_platform.h"

namespace tsl {

namespace {

// A text box that reports double-clicks: the output range fields take the
// selected character's code from one.
class RangeField : public QLineEdit {
  public:
    std::function<void()> onDoubleClick;
    using QLineEdit::QLineEdit;

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QLineEdit::mouseDoubleClickEvent(event);
        if (onDoubleClick) onDoubleClick();
    }
};

// Arrow picture for the shift buttons: 0 up, 1 down, 2 left, 3 right.
QIcon arrowIcon(int direction) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 160));
    QPolygonF arrow;
    arrow << QPointF(8, 1) << QPointF(15, 9) << QPointF(11, 9) << QPointF(11, 15) << QPointF(5, 15)
          << QPointF(5, 9) << QPointF(1, 9);
    QTransform turn;
    turn.translate(8, 8);
    const int degrees[] = {0, 180, 270, 90};
    turn.rotate(degrees[direction]);
    turn.translate(-8, -8);
    painter.drawPolygon(turn.map(arrow));
    return QIcon(pixmap);
}

QLabel* makeLabel(QWidget* parent, const char* name, QRect place) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, QRect place) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    return button;
}

// The output settings read their combos' texts as typed: Qt's completer would
// complete them into a list item and, matching without regard to case, turn
// "0XNN" into the item "0xNN" on Enter or when the text is left.
void keepTypedText(QComboBox* combo) {
    combo->setCompleter(nullptr);
}

QFrame* makeLine(QWidget* parent, int number, QRect place) {
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("Line%1").arg(number));
    line->setFrameShape(place.width() > place.height() ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(place);
    return line;
}

}  // namespace

MainWindowView::MainWindowView(Program& program, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      program_(program) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(kProgramTitle));
    setFixedSize(kClientWidth, kClientHeight);
    buildWidgets();
}

void MainWindowView::bind(QWidget* widget, const Control* control) {
    bindings_.emplace_back(widget, control);
}

void MainWindowView::buildWidgets() {
    EditorState& state = program_.editor;
    MainWindowControls& w = state.form1;

    // Character table, upper left.
    bind(makeLabel(this, "Label2", QRect(40, 4, 300, 18)), &w.label2);
    for (int column = 0; column < 16; ++column) {
        auto* heading = new QLabel(this);
        heading->setObjectName(QStringLiteral("Label25_%1").arg(column));
        heading->setAlignment(Qt::AlignCenter);
        heading->setGeometry(44 + static_cast<int>(column * CharTableWidget::kPitchX), 22, 22, 16);
        bind(heading, &w.label25[column]);
    }
    for (int n = 4; n <= 17; ++n) {
        const int row = n - 4;
        auto* heading = makeLabel(
            this, "", QRect(6, 42 + static_cast<int>(row * CharTableWidget::kPitchY), 34, 18));
        heading->setObjectName(QStringLiteral("Label%1").arg(n));
        heading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        bind(heading, &w.rowLabel[n]);
    }
    table_ = new CharTableWidget(state, this);
    table_->move(44, 40);
    connect(table_, &CharTableWidget::cellClicked, this,
            [this](int cell) { handle([&] { program_.cellClicked(cell); }); });
    connect(table_, &CharTableWidget::cellDoubleClicked, this,
            [this](int cell) { handle([&] { program_.cellDoubleClicked(cell); }); });
    connect(table_, &CharTableWidget::cellMouseMove, this,
            [this](int cell) { handle([&] { program_.cellMouseMove(cell); }); });

    // Editing grid, upper right.
    bind(makeLabel(this, "Label3", QRect(452, 4, 300, 18)), &w.label3);
    bind(makeLabel(this, "Label19", QRect(452, 24, 300, 18)), &w.label19);
    grid_ = new EditGridWidget(state, this);
    grid_->move(452, 46);
    connect(grid_, &EditGridWidget::boxClicked, this,
            [this](int box) { handle([&] { program_.boxClicked(box); }); });
    connect(grid_, &EditGridWidget::boxMouseMove, this,
            [this](int box, int keys) { handle([&] { program_.boxMouseMove(box, keys); }); });

    // The row of buttons under the grid.
    QPushButton* rollBack = makeButton(this, "Command11", QRect(452, 334, 64, 28));
    bind(rollBack, &w.command[11]);
    for (int n = 6; n <= 9; ++n) {
        QPushButton* arrow = makeButton(this, "", QRect(524 + (n - 6) * 32, 334, 28, 28));
        arrow->setObjectName(QStringLiteral("Command%1").arg(n));
        arrow->setIcon(arrowIcon(n - 6));
        bind(arrow, &w.command[n]);
    }
    QPushButton* erase = makeButton(this, "Command3", QRect(660, 334, 82, 28));
    bind(erase, &w.command[3]);

    // Under the table.
    bind(makeButton(this, "Command10", QRect(44, 344, 170, 28)), &w.command[10]);
    bind(makeButton(this, "Command4", QRect(220, 344, 168, 28)), &w.command[4]);

    // Lower left: create above import.
    bind(makeButton(this, "Command1", QRect(8, 414, 204, 32)), &w.command[1]);
    bind(makeButton(this, "Command2", QRect(8, 458, 204, 32)), &w.command[2]);

    // Lower middle: the output group.
    bind(makeLabel(this, "Label22", QRect(232, 394, 200, 18)), &w.label22);
    bind(makeLabel(this, "Label24", QRect(232, 418, 96, 20)), &w.label24);
    auto* combo1 = new QComboBox(this);
    combo1->setObjectName(QStringLiteral("Combo1"));
    combo1->setEditable(true);
    combo1->setInsertPolicy(QComboBox::NoInsert);
    keepTypedText(combo1);
    combo1->addItems(
        {QStringLiteral("Data code"), QStringLiteral(".Db code"), QStringLiteral("Code")});
    combo1->setGeometry(330, 416, 100, 22);
    bind(combo1, &w.combo1);
    connect(combo1, &QComboBox::editTextChanged, this, [this](const QString& text) {
        handle([&] { program_.combo1TextChanged(fromQt(text)); });
    });
    bind(makeLabel(this, "Label23", QRect(232, 444, 96, 20)), &w.label23);
    auto* combo2 = new QComboBox(this);
    combo2->setObjectName(QStringLiteral("Combo2"));
    combo2->setEditable(true);
    combo2->setInsertPolicy(QComboBox::NoInsert);
    keepTypedText(combo2);
    combo2->addItems({QStringLiteral("&hNN"), QStringLiteral("$NN"), QStringLiteral("#NN"),
                      QStringLiteral("0xNN"), QStringLiteral("NNh")});
    combo2->setGeometry(330, 442, 100, 22);
    bind(combo2, &w.combo2);
    connect(combo2, &QComboBox::editTextChanged, this, [this](const QString& text) {
        handle([&] { program_.combo2TextChanged(fromQt(text)); });
    });
    auto* check2 = new QCheckBox(this);
    check2->setObjectName(QStringLiteral("Check2"));
    check2->setGeometry(232, 468, 120, 20);
    bind(check2, &w.check2);
    connect(check2, &QCheckBox::toggled, this,
            [this](bool on) { handle([&] { program_.check2Changed(on); }); });
    bind(makeLabel(this, "Label1", QRect(232, 492, 62, 20)), &w.label1);
    bind(makeLabel(this, "Label20", QRect(296, 492, 12, 20)), &w.label20);
    auto* text2 = new RangeField(this);
    text2->setObjectName(QStringLiteral("Text2"));
    text2->setGeometry(310, 491, 44, 22);
    text2->onDoubleClick = [this] { handle([&] { program_.text2DoubleClicked(); }); };
    connect(text2, &QLineEdit::textEdited, this,
            [this](const QString& text) { handle([&] { program_.text2Changed(fromQt(text)); }); });
    bind(text2, &w.text2);
    bind(makeLabel(this, "Label21", QRect(360, 492, 20, 20)), &w.label21);
    auto* text3 = new RangeField(this);
    text3->setObjectName(QStringLiteral("Text3"));
    text3->setGeometry(382, 491, 44, 22);
    text3->onDoubleClick = [this] { handle([&] { program_.text3DoubleClicked(); }); };
    connect(text3, &QLineEdit::textEdited, this,
            [this](const QString& text) { handle([&] { program_.text3Changed(fromQt(text)); }); });
    bind(text3, &w.text3);
    auto* check1 = new QCheckBox(this);
    check1->setObjectName(QStringLiteral("Check1"));
    check1->setGeometry(440, 418, 150, 20);
    bind(check1, &w.check1);
    connect(check1, &QCheckBox::toggled, this,
            [this](bool on) { handle([&] { program_.check1Changed(on); }); });
    bind(makeButton(this, "Command5", QRect(440, 470, 164, 34)), &w.command[5]);
    bind(makeLine(this, 11, QRect(224, 388, 388, 2)), &w.line[11]);
    bind(makeLine(this, 12, QRect(224, 514, 388, 2)), &w.line[12]);
    bind(makeLine(this, 13, QRect(224, 388, 2, 128)), &w.line[13]);
    bind(makeLine(this, 14, QRect(610, 388, 2, 128)), &w.line[14]);
    bind(makeLine(this, 15, QRect(434, 410, 2, 100)), &w.line[15]);

    // Separating lines.
    bind(makeLine(this, 1, QRect(430, 4, 2, 374)), &w.line[1]);
    bind(makeLine(this, 2, QRect(4, 380, 775, 2)), &w.line[2]);
    bind(makeLine(this, 3, QRect(216, 388, 2, 128)), &w.line[3]);
    bind(makeLine(this, 4, QRect(618, 388, 2, 128)), &w.line[4]);
    bind(makeLine(this, 5, QRect(40, 20, 350, 2)), &w.line[5]);
    bind(makeLine(this, 6, QRect(452, 22, 300, 2)), &w.line[6]);
    bind(makeLine(this, 7, QRect(4, 404, 208, 2)), &w.line[7]);
    bind(makeLine(this, 8, QRect(4, 500, 208, 2)), &w.line[8]);
    bind(makeLine(this, 9, QRect(440, 326, 304, 2)), &w.line[9]);
    bind(makeLine(this, 10, QRect(624, 508, 152, 2)), &w.line[10]);

    // Lower right: the logo.
    auto* logo = new LogoWidget(this);
    logo->setGeometry(626, 392, 148, 112);
    bind(logo, &w.image1);

    for (auto& [widget, control] : bindings_) {
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            const int n = button->objectName().mid(7).toInt();
            connect(button, &QPushButton::clicked, this,
                    [this, n] { handle([&] { program_.commandClicked(n); }); });
        }
    }
}

void MainWindowView::handle(const std::function<void()>& event) {
    event();
    render();
}

void MainWindowView::render() {
    for (auto& [widget, control] : bindings_) {
        const QSignalBlocker blocker(widget);
        const QString text = toQt(control->text);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setText(text);
            QFont font = label->font();
            font.setBold(control->bold);
            label->setFont(font);
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            button->setText(text);
        } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            check->setText(text);
            check->setChecked(control->checked);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            if (combo->currentText() != text) combo->setEditText(text);
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            if (edit->text() != text) edit->setText(text);
        }
        widget->setVisible(control->visible);
    }
    table_->update();
    grid_->update();
    table_->setVisible(true);
    grid_->setVisible(true);
}

void MainWindowView::start() {
    program_.load();
    render();
    if (QScreen* screen = QApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(kClientWidth / 2, kClientHeight / 2));
    }
    show();
}

void MainWindowView::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    if (program_.closeRequested(CloseReason::User)) {
        event->ignore();
        render();
        return;
    }
    closing_ = true;
    program_.terminate();
    event->accept();
    QApplication::closeAllWindows();
    QApplication::quit();
}

}  // namespace tsl
