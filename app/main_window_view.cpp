/*
 * Builds the main window's widgets at fixed places and keeps them in step with the program's
 * editor state. During the build, bind pairs widgets with controls inside shown_; render refills
 * shown_ from the state and copies text, check marks and visibility into the bound widgets. User
 * events run through handle, which calls a method of Program and then renders, so the connected
 * handlers touch no widget. The character table reads its cells from shown_ and the editing grid
 * reads the editor state directly, so both are only asked to repaint. start loads the program
 * before it renders and shows the window.
 */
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
#include <array>
#include <tuple>

#include "app/char_table_widget.h"
#include "app/edit_grid_widget.h"
#include "app/logo_widget.h"
#include "app/qt_platform.h"
#include "app/window_placement.h"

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
        // The base class handles the double-click first, with its word selection; the handler runs
        // after it and may replace the text.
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
    // The calls apply to a point in reverse order: it is moved so that the centre (8, 8) is the
    // origin, turned, and moved back. For 90 degrees the tip (8, 1) becomes (0, -7), then (7, 0),
    // then (15, 8), so the arrow points right.
    turn.translate(8, 8);
    const int degrees[] = {0, 180, 270, 90};
    // direction indexes the table unchecked, so it must be 0 to 3.
    turn.rotate(degrees[direction]);
    turn.translate(-8, -8);
    painter.drawPolygon(turn.map(arrow));
    return QIcon(pixmap);
}

// A control of the window, named by its meaning and at its place.
template <class Control>
Control* placed(QWidget* parent, const char* name, QRect place) {
    // Inside this template, Control is the widget class, not the control state that bind pairs
    // with a widget. The parent owns the new widget.
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(place);
    return control;
}

// The output settings read their combos' texts as typed: Qt's completer would
// complete them into a list item and, matching without regard to case, turn
// "0XNN" into the item "0xNN" on Enter or when the text is left.
void keepTypedText(QComboBox* combo) {
    combo->setCompleter(nullptr);
}

QFrame* makeLine(QWidget* parent, const QString& name, QRect place) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    // The longer side decides: 388 by 2 is a horizontal line, 2 by 128 a vertical one.
    line->setFrameShape(place.width() > place.height() ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(place);
    return line;
}

QComboBox* makeTypedCombo(QWidget* parent, const char* name, const QStringList& items,
                          QRect place) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // The completer belongs to the combo's text field, so this must come after setEditable(true).
    keepTypedText(combo);
    combo->addItems(items);
    combo->setGeometry(place);
    return combo;
}

}  // namespace

MainWindowView::MainWindowView(Program& program, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      program_(program) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QString::fromUtf8(kProgramTitle));
    setFixedSize(kClientWidth, kClientHeight);
    // The widgets must exist before a message can call render through the hook set below. Nothing
    // is rendered here; start does that once the program is loaded.
    buildWidgets();
    // A message a command shows stands over what the command has done so far.
    program_.platform.setBeforeModal([this] { render(); });
}

MainWindowView::~MainWindowView() {
    // The hook holds this view's address, so it is taken away before the view is gone. The program
    // must still be alive at this point.
    program_.platform.setBeforeModal({});
}

void MainWindowView::bind(QWidget* widget, const Control* control) {
    // Only the pointers are kept, and render reads through them each time, so a control must stay
    // at its address. The controls bound in this class lie in shown_, which render assigns to in
    // place.
    bindings_.emplace_back(widget, control);
}

void MainWindowView::buildWidgets() {
    // The build takes addresses from shown_ and the number of row headings, which must therefore
    // be right before the first render; the contents come later.
    MainWindowControls& w = shown_;
    buildCharacterTable(w);
    buildEditGrid(w);
    buildCommandButtons(w.commands);
    buildOutputGroup(w);
    buildRangeFields(w);
    buildSeparators();
    auto* logo = new LogoWidget(this);
    logo->setGeometry(626, 392, 148, 112);
    bind(logo, &w.logo);
}

// Upper left.
void MainWindowView::buildCharacterTable(MainWindowControls& w) {
    bind(placed<QLabel>(this, "tableTitle", QRect(40, 4, 300, 18)), &w.tableTitle);
    for (int column = 0; column < 16; ++column) {
        auto* heading = new QLabel(this);
        heading->setObjectName(QStringLiteral("columnHeading_%1").arg(column));
        heading->setAlignment(Qt::AlignCenter);
        // The left edge and the pitch are the table's own, so a heading stands over its column:
        // column 4 is at 44 + 85 = 129. Moving the table means moving the headings too.
        heading->setGeometry(44 + static_cast<int>(column * CharTableWidget::kPitchX), 22, 22, 16);
        bind(heading, &w.columnHeadings[column]);
    }
    for (int row = 0; row < static_cast<int>(w.rowHeadings.size()); ++row) {
        auto* heading = placed<QLabel>(
            this, "", QRect(6, 42 + static_cast<int>(row * CharTableWidget::kPitchY), 34, 18));
        heading->setObjectName(QStringLiteral("rowHeading_%1").arg(row));
        heading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        bind(heading, &w.rowHeadings[row]);
    }
    table_ = new CharTableWidget(w.characterTable, this);
    table_->move(44, 40);
    connect(table_, &CharTableWidget::cellClicked, this,
            [this](int cell) { handle([&] { program_.cellClicked(cell); }); });
    connect(table_, &CharTableWidget::cellDoubleClicked, this,
            [this](int cell) { handle([&] { program_.cellDoubleClicked(cell); }); });
}

// Upper right.
void MainWindowView::buildEditGrid(MainWindowControls& w) {
    bind(placed<QLabel>(this, "gridTitle", QRect(452, 4, 300, 18)), &w.gridTitle);
    bind(placed<QLabel>(this, "fontLabel", QRect(452, 24, 300, 18)), &w.fontLabel);
    grid_ = new EditGridWidget(program_.editor, this);
    grid_->move(452, 46);
    connect(grid_, &EditGridWidget::boxClicked, this,
            [this](int box) { handle([&] { program_.boxClicked(box); }); });
    connect(grid_, &EditGridWidget::boxMouseMove, this, [this](int box, Stroke stroke) {
        handle([&] { program_.boxMouseMove(box, stroke); });
    });
}

void MainWindowView::addCommandButton(const char* name, QRect place, Control& control,
                                      Command command) {
    QPushButton* button = placed<QPushButton>(this, name, place);
    bind(button, &control);
    connect(button, &QPushButton::clicked, this,
            [this, command] { handle([&] { program_.commandClicked(command); }); });
}

void MainWindowView::buildCommandButtons(CommandButtons& c) {
    // The row under the grid.
    addCommandButton("rollback", QRect(452, 334, 64, 28), c.rollback, Command::Rollback);
    // The order is that of arrowIcon's directions, as n picks the picture as well as the place:
    // shiftLeft, n = 2, stands at 524 + 64 = 588 and gets the left arrow.
    const std::array<std::tuple<const char*, Control*, Command>, 4> arrows{{
        {"shiftUp", &c.shiftUp, Command::ShiftUp},
        {"shiftDown", &c.shiftDown, Command::ShiftDown},
        {"shiftLeft", &c.shiftLeft, Command::ShiftLeft},
        {"shiftRight", &c.shiftRight, Command::ShiftRight},
    }};
    for (int n = 0; n < static_cast<int>(arrows.size()); ++n) {
        const auto& [name, control, command] = arrows[n];
        addCommandButton(name, QRect(524 + n * 32, 334, 28, 28), *control, command);
        // addCommandButton returns nothing, so the button is found again by the object name just
        // given to it; the names must stay unique in the window.
        findChild<QPushButton*>(QString::fromLatin1(name))->setIcon(arrowIcon(n));
    }
    addCommandButton("erase", QRect(660, 334, 82, 28), c.erase, Command::Erase);
    // Under the table.
    addCommandButton("convertScan", QRect(44, 344, 170, 28), c.convertScan, Command::ConvertScan);
    addCommandButton("clearFont", QRect(220, 344, 168, 28), c.clearFont, Command::ClearFont);
    // Lower left: create above import.
    addCommandButton("createFont", QRect(8, 414, 204, 32), c.createFont, Command::CreateFont);
    addCommandButton("importFont", QRect(8, 458, 204, 32), c.importFont, Command::ImportFont);
    // In the output group.
    addCommandButton("saveFont", QRect(440, 470, 164, 34), c.saveFont, Command::SaveFont);
}

// Lower middle.
void MainWindowView::buildOutputGroup(MainWindowControls& w) {
    bind(placed<QLabel>(this, "outputTitle", QRect(232, 394, 200, 18)), &w.outputTitle);
    bind(placed<QLabel>(this, "lineFormatLabel", QRect(232, 418, 96, 20)), &w.lineFormatLabel);
    QComboBox* lineFormat = makeTypedCombo(
        this, "lineFormat",
        {QStringLiteral("Data code"), QStringLiteral(".Db code"), QStringLiteral("Code")},
        QRect(330, 416, 100, 22));
    bind(lineFormat, &w.lineFormat);
    // editTextChanged fires for typing and for a pick that changes the text, so one handler takes
    // both. Setting the text from code fires it too, hence the signal blocker in render.
    connect(lineFormat, &QComboBox::editTextChanged, this, [this](const QString& text) {
        handle([&] { program_.lineFormatChanged(fromQt(text)); });
    });
    bind(placed<QLabel>(this, "numberNotationLabel", QRect(232, 444, 96, 20)),
         &w.numberNotationLabel);
    QComboBox* notation =
        makeTypedCombo(this, "numberNotation",
                       {QStringLiteral("&hNN"), QStringLiteral("$NN"), QStringLiteral("#NN"),
                        QStringLiteral("0xNN"), QStringLiteral("NNh")},
                       QRect(330, 442, 100, 22));
    bind(notation, &w.numberNotation);
    connect(notation, &QComboBox::editTextChanged, this, [this](const QString& text) {
        handle([&] { program_.numberNotationChanged(fromQt(text)); });
    });
    auto* negative = placed<QCheckBox>(this, "negativeFontBox", QRect(440, 418, 150, 20));
    bind(negative, &w.negativeFontBox);
    connect(negative, &QCheckBox::toggled, this,
            [this](bool on) { handle([&] { program_.negativeFontBoxChanged(on); }); });
    // Four lines make the outline; the fifth parts the settings from the widgets at x = 440.
    const std::array<QRect, 5> frame{QRect(224, 388, 388, 2), QRect(224, 514, 388, 2),
                                     QRect(224, 388, 2, 128), QRect(610, 388, 2, 128),
                                     QRect(434, 410, 2, 100)};
    for (int n = 0; n < static_cast<int>(frame.size()); ++n) {
        // The five lines share one control, so they show and hide together.
        bind(makeLine(this, QStringLiteral("outputFrame_%1").arg(n), frame[n]), &w.outputFrame);
    }
}

void MainWindowView::buildRangeFields(MainWindowControls& w) {
    auto* partial = placed<QCheckBox>(this, "partialRangeBox", QRect(232, 468, 120, 20));
    bind(partial, &w.partialRangeBox);
    connect(partial, &QCheckBox::toggled, this,
            [this](bool on) { handle([&] { program_.partialRangeBoxChanged(on); }); });
    bind(placed<QLabel>(this, "rangeLabel", QRect(232, 492, 62, 20)), &w.rangeLabel);
    bind(placed<QLabel>(this, "rangeFromLabel", QRect(296, 492, 12, 20)), &w.rangeFromLabel);
    addRangeField("firstCodeField", 310, w.firstCodeField,
                  {&Program::firstCodeFieldDoubleClicked, &Program::firstCodeChanged});
    bind(placed<QLabel>(this, "rangeToLabel", QRect(360, 492, 20, 20)), &w.rangeToLabel);
    addRangeField("lastCodeField", 382, w.lastCodeField,
                  {&Program::lastCodeFieldDoubleClicked, &Program::lastCodeChanged});
}

void MainWindowView::addRangeField(const char* name, int left, const Control& control,
                                   RangeFieldEvents events) {
    // The member pointers are copied out so that the lambdas can capture them by value; events
    // itself ends with this call.
    const auto doubleClicked = events.doubleClicked;
    const auto edited = events.edited;
    auto* field = new RangeField(this);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(left, 491, 44, 22);
    // Captured by reference, this local name stands for the Program object itself, so the lambdas
    // stay valid after the function returns, as long as the program lives.
    Program& program = program_;
    field->onDoubleClick = [this, &program, doubleClicked] {
        handle([&program, doubleClicked] { (program.*doubleClicked)(); });
    };
    // textEdited reports only the user's edits, not setText, so a render cannot run this handler.
    connect(field, &QLineEdit::textEdited, this, [this, &program, edited](const QString& text) {
        const std::string typed = fromQt(text);
        // typed is captured by reference, which holds because handle runs the event before it
        // returns.
        handle([&program, edited, &typed] { (program.*edited)(typed); });
    });
    bind(field, &control);
}

// The lines that part the window's regions; always shown.
void MainWindowView::buildSeparators() {
    const std::array<QRect, 10> lines{QRect(430, 4, 2, 374),   QRect(4, 380, 775, 2),
                                      QRect(216, 388, 2, 128), QRect(618, 388, 2, 128),
                                      QRect(40, 20, 350, 2),   QRect(452, 22, 300, 2),
                                      QRect(4, 404, 208, 2),   QRect(4, 500, 208, 2),
                                      QRect(440, 326, 304, 2), QRect(624, 508, 152, 2)};
    for (int n = 0; n < static_cast<int>(lines.size()); ++n) {
        makeLine(this, QStringLiteral("separator_%1").arg(n), lines[n]);
    }
}

void MainWindowView::handle(const std::function<void()>& event) {
    event();
    // If the event shows a message, the hook may already have rendered a state halfway through;
    // this render shows the final one.
    render();
}

void MainWindowView::render() {
    shown_ = presentMainWindow(program_.editor);
    for (auto& [widget, control] : bindings_) {
        // Without the blocker, setChecked or setEditText would emit the change signals connected
        // during the build, run their handlers and render again inside this loop.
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
            // Equal text is left alone: setting it again would move the cursor to the end while
            // the user is typing in the middle.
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
    centreOnScreen(*this, {kClientWidth, kClientHeight});
    show();
}

void MainWindowView::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // True means that the program refuses to close. Asking may have changed the state, so the
    // window is rendered again as it stays open.
    if (program_.closeRequested(CloseReason::User)) {
        event->ignore();
        render();
        return;
    }
    // Set before the remaining windows are closed, so that a further close event for this window
    // is accepted without asking the program again.
    closing_ = true;
    event->accept();
    QApplication::closeAllWindows();
    QApplication::quit();
}

}  // namespace tsl
