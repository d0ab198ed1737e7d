/*
 * Drives the font parameters dialog and the main window's grid and character table with simulated
 * mouse and key input, then checks the editor state, the image bytes and the presented colours.
 * For a create, a step is queued in the platform's parametersScript first; the click on createFont
 * then hands it the dialog, and the step plays the user. The stroke tests start from the 16 x 24
 * font made that way, while the dialog tests build a FontParametersDialog and its view directly.
 * Plain QTest events serve most clicks and keys; Hand takes over where Qt itself should work out
 * double-clicks, focus or popup handling from window-system events.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>

#include "app/char_table_widget.h"
#include "app/edit_grid_widget.h"
#include "app/font_parameters_view.h"
#include "editor/edit_grid.h"
#include "editor/main_window_presenter.h"
#include "hand.h"
#include "support/editor_fixture.h"
#include "window_fixture.h"

namespace tsl {
namespace {

// Looks up a descendant by type and object name. A miss is reported with the name and null is
// returned, since gtest's fatal assertions can't be used in a function that returns a value.
template <typename T>
T* child(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Picks the list item `index` of the dialog's combo with the arrow keys, from no item.
void pickWithArrowKeys(FontParametersView& view, int index) {
    auto* combo = child<QComboBox>(view, "formatBox");
    // One press more than the index: the first Down goes from no item to item 0, so index 4 takes
    // five presses.
    for (int step = 0; step <= index; ++step) QTest::keyClick(combo, Qt::Key_Down);
}

void moveWithKeys(QWidget* widget, QPoint point, Qt::KeyboardModifiers keys) {
    // QTest::mouseMove takes no modifiers, so the event is built by hand. sendEvent delivers it
    // before returning, which is why it can live on the stack.
    QMouseEvent move(QEvent::MouseMove, QPointF(point), QPointF(widget->mapToGlobal(point)),
                     Qt::NoButton, Qt::NoButton, keys);
    QApplication::sendEvent(widget, &move);
}

// The user's part of a create: "16 x 24", "горизонтально 1", OK, in the real dialog.
void createThroughTheDialog(WindowFixture& f) {
    // Queued before the click below, because the click is what opens the dialog and runs this
    // step.
    f.platform.parametersScript.push_back([&f](FontParametersDialog& dialog) {
        FontParametersView view(dialog, &f.window);
        view.show();
        EXPECT_FALSE(child<QPushButton>(view, "okButton")->isVisible());
        pickWithArrowKeys(view, 4);
        EXPECT_EQ(child<QComboBox>(view, "formatBox")->currentText(), QStringLiteral("16 x 24"));
        auto* option = child<QRadioButton>(view, "scanOption_2");
        // A failed ASSERT leaves only this lambda; the caller finds out from the font's scan mode
        // afterwards.
        ASSERT_TRUE(option->isVisible());
        EXPECT_EQ(option->text(), QStringLiteral("горизонтально 1"));
        QTest::mouseClick(option, Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(view, "okButton"), Qt::LeftButton);
        EXPECT_FALSE(view.isVisible());
        EXPECT_TRUE(dialog.closed());
    });
    QTest::mouseClick(f.find<QPushButton>("createFont"), Qt::LeftButton);
}

TEST(CreateWidgets, ThroughTheRealDialogThenEditing) {
    WindowFixture f;
    createThroughTheDialog(f);
    EditorState& s = f.program.editor;
    ASSERT_EQ(s.font.scan, Horizontal1);
    EXPECT_EQ(s.font.format.width, 16);
    EXPECT_EQ(s.font.format.height, 24);
    EXPECT_EQ(f.find<QLabel>("fontLabel")->text(),
              QStringLiteral("Шрифт 16 x 24 горизонтальный 1"));
    EXPECT_TRUE(f.find<QPushButton>("clearFont")->isVisible());
    EXPECT_TRUE(f.find<QCheckBox>("negativeFontBox")->isVisible());
    // Red marks the selected character: a new font starts with character 0 selected.
    EXPECT_EQ(presentMainWindow(s).characterTable[0].background, kRed);

    EditGridWidget* grid = f.window.grid();
    const int inside = boxIndex(1, 9);
    // Row 23, column 15 is the last box of a 16 x 24 cell. Inked, it shows red, while the inner
    // box shows blue, yet both set their bit in the image.
    const int margin = boxIndex(23, 15);
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->boxRect(inside).center());
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->boxRect(margin).center());
    EXPECT_EQ(presentGrid(s)[inside].colour, kBlue);
    EXPECT_EQ(presentGrid(s)[margin].colour, kRed);
    EXPECT_EQ(s.font.image[1 * 2 + 1], 0x40);   // row 1, column 9: bit 6 of byte 3
    EXPECT_EQ(s.font.image[23 * 2 + 1], 0x01);  // row 23, column 15: bit 0 of byte 47
    EXPECT_TRUE(presentMainWindow(s).characterTable[0].bold);
    EXPECT_TRUE(closeAsks(s));

    // A double-click on A, a click on B: B becomes a copy of A.
    CharTableWidget* table = f.window.table();
    QTest::mouseClick(table, Qt::LeftButton, {}, table->cellRect(0).center());
    const QPoint cellA = table->cellRect(33).center();
    QTest::mouseClick(table, Qt::LeftButton, {}, cellA);
    // Gives A one pixel of its own, the top left one, so that the copy can be recognised in B.
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->boxRect(0).center());
    {
        // The second click lands one pixel away and must still count as a double-click. The inner
        // scope matters: when the hand goes, the mouse clock jumps past the double-click interval,
        // so the click on B below is a plain one.
        Hand hand(table);
        hand.twoQuickClicks(cellA, cellA + QPoint(1, 0));
    }
    // Blue marks the character waiting to be copied; it turns white again once the copy is made.
    EXPECT_EQ(presentMainWindow(s).characterTable[33].background, kBlue);
    QTest::mouseClick(table, Qt::LeftButton, {}, table->cellRect(34).center());
    // A 16 x 24 character takes 2 * 24 = 48 bytes, so character 34 starts at byte 1632. Its first
    // bit, 0x80, is the pixel inked in A.
    EXPECT_EQ(s.font.image[34 * 48], 0x80);
    // Bytes 1584 to 1631, all of A, against the 48 bytes of B that follow them.
    EXPECT_TRUE(std::equal(&s.font.image[33 * 48], &s.font.image[34 * 48], &s.font.image[34 * 48]));
    EXPECT_EQ(presentMainWindow(s).characterTable[33].background, kWhite);
    EXPECT_EQ(presentMainWindow(s).characterTable[34].background, kRed);
    EXPECT_TRUE(presentMainWindow(s).characterTable[34].bold);
    EXPECT_EQ(presentGrid(s)[0].colour, kBlue);
}

// A 16 x 24 font made through the dialog; moves over its grid with keys held.
class StrokeWidgets : public ::testing::Test {
  protected:
    void SetUp() override { createThroughTheDialog(f); }
    QPoint centre(int row, int column) const {
        return f.window.grid()->boxRect(boxIndex(row, column)).center();
    }
    void move(int row, int column, Qt::KeyboardModifiers keys) {
        moveWithKeys(f.window.grid(), centre(row, column), keys);
    }
    // Reads the editor's own pixel state, not the colour shown, so boxes drawn red and blue count
    // alike.
    bool inked(int row, int column) const {
        return f.program.editor.grid.pixelState[boxIndex(row, column)];
    }

    WindowFixture f;
};

TEST_F(StrokeWidgets, ShiftAcrossAFastJumpInksEveryBoxOnTheWay) {
    const EditorState& s = f.program.editor;
    // Along row 4 from column 1 to column 12 in one move, then diagonally down.
    move(4, 1, Qt::ShiftModifier);
    move(4, 12, Qt::ShiftModifier);
    for (int column = 1; column <= 12; ++column) {
        EXPECT_EQ(presentGrid(s)[boxIndex(4, column)].colour, kBlue) << column;
    }
    // Columns 1 to 7 are the low seven bits of the row's first byte, 0x7F; columns 8 to 12 are the
    // top five bits of the second, 0xF8.
    EXPECT_EQ(s.font.image[4 * 2], 0x7F);
    EXPECT_EQ(s.font.image[4 * 2 + 1], 0xF8);
    EXPECT_FALSE(inked(4, 0));
    EXPECT_FALSE(inked(4, 13));
    move(10, 6, Qt::ShiftModifier);
    // The expected boxes come from the grid's own boxesBetween, so the fixed box (7, 9) is checked
    // as well: it is halfway from (4, 12) to (10, 6), three down and three left.
    for (int box : f.window.grid()->boxesBetween(centre(4, 12), centre(10, 6))) {
        EXPECT_TRUE(s.grid.pixelState[box]) << box;
    }
    EXPECT_TRUE(inked(7, 9));

    // Ctrl erases along its own line; the change of keys starts a new one.
    move(4, 3, Qt::ControlModifier);
    move(4, 10, Qt::ControlModifier);
    for (int column = 3; column <= 10; ++column) EXPECT_FALSE(inked(4, column)) << column;
    EXPECT_TRUE(inked(4, 11));
    EXPECT_TRUE(inked(4, 2));
}

TEST_F(StrokeWidgets, NoLineAcrossALeaveOrAKeyChange) {
    // A reference, so the count below sees the strokes made after this line.
    const auto& pixels = f.program.editor.grid.pixelState;
    move(2, 1, Qt::ShiftModifier);
    move(2, 20, Qt::ShiftModifier);  // outside the cell
    // Back inside, the stroke starts afresh: columns 2 to 9 stay blank although Shift was held
    // throughout.
    move(2, 10, Qt::ShiftModifier);
    // The move without keys ends the stroke, so the next Shift move inks (8, 3) alone and not the
    // row back from column 10.
    move(8, 10, Qt::NoModifier);
    move(8, 3, Qt::ShiftModifier);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), true), 3);
    EXPECT_TRUE(inked(2, 1));
    EXPECT_TRUE(inked(2, 10));
    EXPECT_TRUE(inked(8, 3));
}

TEST_F(StrokeWidgets, OnlyShiftAloneOrCtrlAloneStrokes) {
    move(3, 3, Qt::ShiftModifier);
    const Qt::KeyboardModifiers others[] = {
        Qt::NoModifier,
        Qt::ShiftModifier | Qt::ControlModifier,
        Qt::AltModifier,
        Qt::ShiftModifier | Qt::AltModifier,
        Qt::ControlModifier | Qt::AltModifier,
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier,
    };
    for (Qt::KeyboardModifiers keys : others) {
        SCOPED_TRACE(testing::Message() << "keys " << keys.toInt());
        // Two moves give a stroke both a start and an end. The inked box (3, 3) would show a wrong
        // erase, the blank box (3, 4) a wrong ink.
        move(3, 3, keys);
        move(3, 4, keys);
        EXPECT_TRUE(inked(3, 3));
        EXPECT_FALSE(inked(3, 4));
    }
    const auto& pixels = f.program.editor.grid.pixelState;
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), true), 1);
    // The keypad flag doesn't count as another held key, so Shift together with it still inks.
    move(3, 4, Qt::ShiftModifier | Qt::KeypadModifier);
    EXPECT_TRUE(inked(3, 4));
    move(3, 3, Qt::ControlModifier);
    EXPECT_FALSE(inked(3, 3));
}

class DialogWidgets : public ::testing::Test {
  protected:
    // The order of these members matters: the dialog uses the fixture's editor and platform, and
    // the view uses the dialog and the window. They are destroyed in reverse, the view first.
    WindowFixture f;
    FontParametersDialog dialog{f.program.editor, f.platform};
    FontParametersView view{dialog, &f.window};
};

TEST_F(DialogWidgets, LooksAsCreated) {
    view.show();
    EXPECT_EQ(view.windowTitle(), QStringLiteral("Параметры знакогенератора"));
    EXPECT_EQ(view.size(), QSize(363, 330));
    EXPECT_EQ(view.minimumSize(), view.maximumSize());
    EXPECT_TRUE(view.windowFlags() & Qt::Tool);
    EXPECT_TRUE(child<QLabel>(view, "formatLabel")->isVisible());
    EXPECT_TRUE(child<QComboBox>(view, "formatBox")->isVisible());
    EXPECT_EQ(child<QComboBox>(view, "formatBox")->currentText(), QString());
    EXPECT_TRUE(child<QPushButton>(view, "cancelButton")->isVisible());
    // These appear only after a format is picked; until then the user can do nothing but pick or
    // cancel.
    for (const char* hidden :
         {"negativeBox", "scanLabel", "illustration", "okButton", "scanOption_0"}) {
        EXPECT_FALSE(child<QWidget>(view, hidden)->isVisible()) << hidden;
    }
    // Hidden children are found too, so widgets that appear later are also checked to fit the
    // fixed window.
    for (QWidget* widget : view.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(QRect(QPoint(0, 0), view.size()).contains(widget->geometry()))
            << widget->objectName().toStdString();
    }
}

TEST_F(DialogWidgets, EscapeAndTheCloseBoxAreRefused) {
    view.show();
    pickWithArrowKeys(view, 1);
    // QDialog closes on Escape by default; here both Escape and close() must leave the window open
    // and the picked format in place.
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_TRUE(view.isVisible());
    EXPECT_FALSE(view.close());
    EXPECT_TRUE(view.isVisible());
    EXPECT_FALSE(dialog.closed());
    EXPECT_EQ(dialog.controls().formatBox.text, "8 x 8");
    QTest::mouseClick(child<QPushButton>(view, "cancelButton"), Qt::LeftButton);
    EXPECT_FALSE(view.isVisible());
    EXPECT_FALSE(dialog.accepted());
}

TEST_F(DialogWidgets, TypingRunsNothingAndAddsNothingToTheList) {
    view.show();
    auto* combo = child<QComboBox>(view, "formatBox");
    QTest::keyClicks(combo->lineEdit(), "8 x 8");
    // On Return an editable QComboBox by default activates an item that matches the text, or adds
    // the text as a new one. "8 x 8" is in the list, yet neither may happen: no OK button appears
    // and the list keeps its six items.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(dialog.controls().formatBox.text, "8 x 8");
    EXPECT_FALSE(child<QPushButton>(view, "okButton")->isVisible());
    EXPECT_FALSE(dialog.closed());
    EXPECT_EQ(combo->count(), 6);
}

// Typing over the combo's text as a hand does: a click into it, all selected,
// the new text typed.
void typeIntoCombo(QComboBox* combo, const QString& text) {
    {
        // Scoped so that the click is over, and the mouse clock moved on, before the typing
        // starts.
        Hand hand(combo->lineEdit());
        hand.click(combo->lineEdit()->rect().center());
    }
    ASSERT_TRUE(combo->hasFocus());
    // Keys go to whatever widget holds the focus, as they do for a user, and not straight to the
    // line edit. Selecting all first makes the new text replace the old.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), text);
}

// Unlike child(), this reports nothing when the option is missing; it just returns null.
QRadioButton* scanOption(QWidget& view, int n) {
    return view.findChild<QRadioButton*>(QStringLiteral("scanOption_%1").arg(n));
}

// Each call has its own Hand, so two calls in a row remain two single clicks. The widget's window
// must already be shown, as the events enter through its window handle.
void clickAsAHand(QWidget* widget) {
    Hand hand(widget);
    hand.click(widget->rect().center());
}

TEST_F(DialogWidgets, TypingAndTabShowNothingNew) {
    view.show();
    // Without an active window no widget gets the keyboard focus that the typing below relies on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    auto* combo = child<QComboBox>(view, "formatBox");
    typeIntoCombo(combo, QStringLiteral("8 x 8"));
    // Losing the focus is another moment when an editable QComboBox may match its text against the
    // list, so Tab is tested apart from Return.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_FALSE(combo->hasFocus());
    EXPECT_EQ(combo->currentText(), QStringLiteral("8 x 8"));
    for (const char* hidden :
         {"negativeBox", "scanLabel", "illustration", "okButton", "scanOption_0"}) {
        EXPECT_FALSE(child<QWidget>(view, hidden)->isVisible()) << hidden;
    }
    EXPECT_EQ(combo->count(), 6);
}

TEST_F(DialogWidgets, AMouseClickOnTheListPicksAFormat) {
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    auto* combo = child<QComboBox>(view, "formatBox");
    // Leaves another format's name in the field, which the click on the list must replace.
    typeIntoCombo(combo, QStringLiteral("6 x 8"));
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(list->isVisible());
    // visualRect is in the viewport's coordinates, which is why the hand below works on the
    // viewport and not on the list.
    const QRect item = list->visualRect(combo->model()->index(3, 0));
    {
        Hand hand(list->viewport());
        hand.click(item.center());
    }
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(combo->currentText(), QStringLiteral("16 x 16"));
    EXPECT_TRUE(child<QPushButton>(view, "okButton")->isVisible());
    EXPECT_TRUE(scanOption(view, 3)->isVisible());
    clickAsAHand(child<QPushButton>(view, "okButton"));
    EXPECT_EQ(f.program.editor.font.format.width, 16);
    // Two bytes a row for 16 rows make 32.
    EXPECT_EQ(f.program.editor.font.format.bytesPerChar, 32);
}

// Picks 8 x 8, types another format's name over it and leaves the field in different ways. The
// typed text stays in the box, but the font created is still 8 x 8 with the chosen scan.
TEST_F(DialogWidgets, TextTypedOverAPickedFormatOnlyNamesIt) {
    // The first thing the user does after typing, which is what takes the focus from the field.
    enum class Leave { Tab, ClickAnOption, ClickOk };
    struct Case {
        const char* typed;
        Leave leave;
        ScanMode scan;  // the option clicked, and selected when OK is clicked
    };
    const Case cases[] = {
        {"16 x 16", Leave::Tab, Horizontal2},         {"6 x 8", Leave::ClickAnOption, Horizontal1},
        {"6 x 8", Leave::ClickAnOption, Horizontal2}, {"16 x 16", Leave::ClickOk, Horizontal2},
        {"24 x 24", Leave::ClickOk, Horizontal2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SCOPED_TRACE(static_cast<int>(c.leave));
        // Each case needs a fresh window and dialog, because OK closes the dialog and replaces the
        // editor's font.
        WindowFixture window;
        FontParametersDialog parameters(window.program.editor, window.platform);
        FontParametersView shown(parameters, &window.window);
        shown.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
        auto* combo = child<QComboBox>(shown, "formatBox");
        auto* ok = child<QPushButton>(shown, "okButton");
        pickWithArrowKeys(shown, 1);
        ASSERT_EQ(combo->currentText(), QStringLiteral("8 x 8"));
        // Option 3 is chosen before the typing, so the Tab and OK cases also show that the typing
        // doesn't reset it.
        clickAsAHand(scanOption(shown, 3));
        typeIntoCombo(combo, QString::fromUtf8(c.typed));
        switch (c.leave) {
            case Leave::Tab: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); break;
            case Leave::ClickAnOption: clickAsAHand(scanOption(shown, c.scan)); break;
            // Nothing to do here: the click on OK below is then the first one outside the field.
            case Leave::ClickOk: break;
        }
        for (int n = 0; n < 4; ++n) {
            EXPECT_TRUE(scanOption(shown, n)->isVisible()) << n;
        }
        // The ScanMode value serves as the option's number.
        EXPECT_TRUE(scanOption(shown, c.scan)->isChecked());
        EXPECT_EQ(parameters.chosenScan(), c.scan);
        EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.typed));
        clickAsAHand(ok);
        ASSERT_TRUE(parameters.closed());
        const Font& font = window.program.editor.font;
        // Had the typed "16 x 16" been taken as a format, this would be 16, and bytesPerChar 32
        // instead of 8.
        EXPECT_EQ(font.format.width, 8);
        EXPECT_EQ(font.format.height, 8);
        EXPECT_EQ(font.format.bytesPerChar, 8);
        EXPECT_EQ(font.scan, c.scan);
        EXPECT_EQ(parameters.controls().formatBox.text, c.typed);
    }
}

// A click on a radio button that is already checked toggles nothing, but its handler must still
// run. The sign of that is that the platform is asked for more bitmaps than before.
TEST_F(DialogWidgets, ClickOnTheSelectedOptionRunsItsHandler) {
    view.show();
    pickWithArrowKeys(view, 3);
    auto* option = child<QRadioButton>(view, "scanOption_0");
    ASSERT_TRUE(option->isChecked());
    const std::size_t asked = f.platform.bitmapsAsked.size();
    QTest::mouseClick(option, Qt::LeftButton);
    EXPECT_GT(f.platform.bitmapsAsked.size(), asked);
    EXPECT_EQ(dialog.chosenScan(), Vertical1);
}

TEST_F(DialogWidgets, NegativeBoxTickedThroughTheWidget) {
    view.show();
    pickWithArrowKeys(view, 0);
    QTest::mouseClick(child<QCheckBox>(view, "negativeBox"), Qt::LeftButton);
    EXPECT_TRUE(dialog.controls().negativeBox.checked);
    QTest::mouseClick(child<QPushButton>(view, "okButton"), Qt::LeftButton);
    EXPECT_TRUE(dialog.closed());
    // The tick is stored inverted, as positive == false, and the main window's own box is derived
    // from it.
    EXPECT_FALSE(f.program.editor.font.positive);
    EXPECT_TRUE(presentMainWindow(f.program.editor).negativeFontBox.checked);
}

}  // namespace
}  // namespace tsl
