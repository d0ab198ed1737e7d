/*
 * Tests the shift, scan conversion, erase and rollback buttons by clicking real Qt widgets and
 * comparing editor state with painted colours. The fixture creates a font, a test writes glyph
 * bytes straight into the image, and select() then loads and draws the character. Message boxes
 * are answered by the scripted platform, while the scan dialog is passed on to a real Qt view.
 * Since that dialog blocks the click that opens it, its steps must be scheduled before the click.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "app/edit_grid_widget.h"
#include "app/qt_platform.h"
#include "app/scan_dialog_view.h"
#include "editor/character_table.h"
#include "editor/edit_grid.h"
#include "editor/main_window_presenter.h"
#include "support/editor_fixture.h"
#include "window_fixture.h"

namespace tsl {
namespace {

// The colour the grid widget paints in the middle of a box.
QColor shownColour(EditGridWidget* grid, int box) {
    // Renders the widget and samples the box's centre, away from the lines between boxes.
    return grid->grab().toImage().pixelColor(grid->boxRect(box).center());
}

QColor qColour(Rgb colour) {
    return QColor(colour.r, colour.g, colour.b);
}

struct CommandsWindow : WindowFixture {
    CommandsWindow(const char* format, ScanMode scan) {
        makeFont(program.editor, platform, format, scan);
    }
    // Call this after changing image bytes directly: selecting loads the character into the grid,
    // and rendering brings the widgets up to date.
    void select(int character) {
        selectCharacter(program.editor, character);
        window.render();
    }
    // A failed ASSERT here leaves only this helper; the test goes on with the button not pressed.
    void click(const char* button) {
        QPushButton* widget = find<QPushButton>(button);
        ASSERT_NE(widget, nullptr) << button;
        ASSERT_TRUE(widget->isVisible()) << button;
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    EditorState& editor() { return program.editor; }
};

TEST(ArrowButtons, MoveTheSelectedCharacterInTheGrid) {
    CommandsWindow f("8 x 8", Vertical1);
    // An 8 x 8 character takes 8 bytes, so this is byte 3 of character 33. In Vertical1 the byte
    // is the column and the bit the row: 0x08 is bit 3.
    f.editor().font.image[8 * 33 + 3] = 0x08;  // row 3, column 3
    f.select(33);
    for (const char* name : {"shiftUp", "shiftDown", "shiftLeft", "shiftRight"}) {
        EXPECT_FALSE(f.find<QPushButton>(name)->icon().isNull()) << name;
        EXPECT_TRUE(f.find<QPushButton>(name)->text().isEmpty()) << name;
    }
    EditGridWidget* grid = f.window.grid();
    EXPECT_EQ(shownColour(grid, boxIndex(3, 3)), qColour(kBlue));

    // The pixel goes from (3, 3) up to (2, 3), then right to (2, 4).
    f.click("shiftUp");
    f.click("shiftRight");
    EXPECT_TRUE(f.editor().grid.pixelState[boxIndex(2, 4)]);
    EXPECT_EQ(shownColour(grid, boxIndex(2, 4)), qColour(kBlue));
    EXPECT_EQ(shownColour(grid, boxIndex(3, 3)), qColour(kWhite));
    // Four moves take the pixel from row 2 to row 6, the last row above the margin.
    f.click("shiftDown");
    f.click("shiftDown");
    f.click("shiftDown");
    f.click("shiftDown");
    EXPECT_EQ(shownColour(grid, boxIndex(6, 4)), qColour(kBlue));
    // Row 7 is the margin: ink there is red, and it blocks a further move down.
    f.click("shiftDown");
    EXPECT_EQ(shownColour(grid, boxIndex(7, 4)), qColour(kRed));
    // A copy of the whole image, so the comparison below also shows that the blocked move changed
    // no other character.
    const FontImage image = f.editor().font.image;
    f.click("shiftDown");
    EXPECT_EQ(f.editor().font.image, image);
    // Column 4 is byte 4 and row 7 is bit 7, hence 0x80.
    EXPECT_EQ(f.editor().font.image[8 * 33 + 4], 0x80);
    EXPECT_TRUE(presentMainWindow(f.editor()).characterTable[33].bold);

    f.click("shiftLeft");
    EXPECT_EQ(shownColour(grid, boxIndex(7, 3)), qColour(kRed));
    // Paper in the margin is yellow, whereas an emptied box inside it is white.
    EXPECT_EQ(shownColour(grid, boxIndex(7, 4)), qColour(kYellow));
}

// Drives the real scan dialog once it runs its own event loop.
void whenScanDialogShows(const std::function<void(ScanDialogView*)>& steps) {
    // The zero timer fires only once an event loop runs, which here is the dialog's own. The steps
    // are captured by copy because this function has returned by then.
    QTimer::singleShot(0, [steps] {
        ScanDialogView* view = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QStringLiteral("scanDialog") && widget->isVisible()) {
                view = qobject_cast<ScanDialogView*>(widget);
            }
        }
        if (view == nullptr) {
            ADD_FAILURE() << "the scan dialog is not shown";
            return;
        }
        steps(view);
        // A failed step must not leave the test waiting for the dialog.
        if (view->isVisible()) {
            ADD_FAILURE() << "the scan dialog is still open";
            // Ends the dialog's event loop, so the blocked click returns and the failure gets
            // reported.
            view->done(QDialog::Accepted);
        }
    });
}

QRadioButton* option(ScanDialogView* view, int n) {
    // The number follows the order of the scans: 0 and 1 are Vertical1 and Vertical2, 2 and 3 are
    // Horizontal1 and Horizontal2.
    return view->findChild<QRadioButton*>(QStringLiteral("scanOption_%1").arg(n));
}

TEST(ScanDialogWindow, ConvertsTheFontAndRefusesEveryOtherClose) {
    CommandsWindow f("16 x 16", Vertical1);
    // A 16 x 16 character takes 32 bytes. The factor is odd, so all 32 values differ even after
    // wrapping to a byte: n = 7 gives 264, stored as 8.
    for (int n = 0; n < 32; ++n)
        f.editor().font.image[32 * 200 + n] = static_cast<std::uint8_t>(n * 37 + 5);
    f.select(200);
    // Conversion rearranges the bytes but must keep the drawing, so the pixels are saved for
    // comparison.
    const auto pixels = f.editor().grid.pixelState;
    QtPlatform qt;
    // The scripted platform still counts the showing and records message boxes; only the dialog
    // itself goes to Qt.
    f.platform.scanScript.push_back([&qt](ScanDialog& dialog) { qt.showModal(dialog); });
    // Each illustration file a picture of its own shade, so the test sees which one is shown.
    f.platform.bitmaps = [](const std::string& path) {
        // Reads the digit just before a three-letter extension: a 2 there gives 0x202020 * 3 =
        // 0x606060. A file name of another shape would break this.
        const std::uint32_t shade =
            0x202020u * static_cast<std::uint32_t>(path[path.size() - 5] - '0' + 1);
        return std::optional<Picture>(
            Picture{213, 214, std::vector<std::uint32_t>(213 * 214, shade)});
    };

    whenScanDialogShows([&f](ScanDialogView* view) {
        EXPECT_EQ(view->windowTitle(), QStringLiteral("Укажите требуемый вид развертки байтов"));
        EXPECT_EQ(view->size(), QSize(386, 238));
        EXPECT_TRUE(view->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(view->windowFlags() & Qt::WindowMaximizeButtonHint);
        // Differing limits mean that the window can be resized.
        EXPECT_NE(view->minimumSize(), view->maximumSize());
        EXPECT_EQ(view->parentWidget(), nullptr);  // its own entry in the task bar
        EXPECT_TRUE(view->isModal());
        for (int n = 0; n < 4; ++n) EXPECT_TRUE(option(view, n)->isVisible()) << n;
        EXPECT_TRUE(option(view, 0)->isChecked());
        EXPECT_EQ(option(view, 2)->text(), QStringLiteral("горизонтально 1"));
        EXPECT_EQ(option(view, 1)->geometry(), QRect(24, 79, 101, 17));
        EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("illustration"))->geometry(),
                  QRect(156, 24, 213, 214));
        auto* ok = view->findChild<QPushButton*>(QStringLiteral("okButton"));
        EXPECT_EQ(ok->text(), QStringLiteral("ОК"));
        EXPECT_EQ(ok->geometry(), QRect(24, 200, 97, 33));

        // None of these three ways to close may work; only the OK button below ends the dialog.
        view->close();
        QTest::keyClick(view, Qt::Key_Escape);
        QTest::keyClick(view, Qt::Key_F4, Qt::AltModifier);
        EXPECT_TRUE(view->isVisible());

        auto* image = view->findChild<QLabel*>(QStringLiteral("illustration"));
        // Taken before the other option is clicked, as the label's picture changes with the
        // choice.
        const QImage vertical = image->pixmap().toImage();
        EXPECT_EQ(vertical.size(), QSize(213, 214));
        QTest::mouseClick(option(view, 2), Qt::LeftButton);
        EXPECT_NE(image->pixmap().toImage(), vertical);  // the chosen scan is illustrated
        EXPECT_TRUE(option(view, 2)->isChecked());
        EXPECT_FALSE(option(view, 0)->isChecked());
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_FALSE(view->isVisible());
    });
    // Returns only after the steps above have closed the dialog, so the checks below see the
    // converted font.
    f.click("convertScan");

    EXPECT_EQ(f.platform.scanShown, 1);
    EXPECT_EQ(f.editor().font.scan, Horizontal1);
    EXPECT_EQ(f.find<QLabel>("fontLabel")->text(),
              QStringLiteral("Шрифт 16 x 16 горизонтальный 1"));
    EXPECT_EQ(f.editor().grid.pixelState, pixels);
    // Two opposite corners and an inner box compare what is painted with what the presenter asks
    // for.
    for (int box : {boxIndex(0, 0), boxIndex(8, 3), boxIndex(15, 15)}) {
        EXPECT_EQ(shownColour(f.window.grid(), box), qColour(presentGrid(f.editor())[box].colour))
            << box;
    }
    // No answer was queued, so this box must have had just an OK button; a question would have
    // failed the test.
    ASSERT_EQ(f.platform.asked.size(), 1u);
    EXPECT_EQ(f.platform.asked[0].title, "Информация");
}

TEST(ScanDialogWindow, ShowsALoadedIllustration) {
    ScriptedPlatform platform;
    platform.bitmaps = [](const std::string&) -> std::optional<Picture> {
        return Picture{2, 1, {0x102030u, 0x405060u}};
    };
    // Horizontal2 is the fourth scan, so scanOption_3 must come up checked.
    const Font font{*cellFormatByText("8 x 8"), Horizontal2, true};
    ScanDialog dialog(font, platform);
    ScanDialogView view(dialog);
    const QImage shown =
        view.findChild<QLabel*>(QStringLiteral("illustration"))->pixmap().toImage();
    // The picture keeps its own size of 2 x 1 and is not stretched to the label.
    ASSERT_EQ(shown.size(), QSize(2, 1));
    // The second pixel has three different channel values, so swapped colour channels would show
    // up.
    EXPECT_EQ(shown.pixelColor(1, 0), QColor(0x40, 0x50, 0x60));
    EXPECT_TRUE(view.findChild<QRadioButton*>(QStringLiteral("scanOption_3"))->isChecked());
    dialog.accept();
}

TEST(ScanDialogWindow, NarrowCellsOfferOnlyTheVerticalScans) {
    CommandsWindow f("12 x 16", Vertical2);
    f.select(10);
    // Saved before the dialog opens, to show that accepting the current scan leaves the label
    // alone.
    const std::string label = presentMainWindow(f.editor()).fontLabel.text;
    QtPlatform qt;
    f.platform.scanScript.push_back([&qt](ScanDialog& dialog) { qt.showModal(dialog); });
    whenScanDialogShows([](ScanDialogView* view) {
        EXPECT_TRUE(option(view, 0)->isVisible());
        EXPECT_TRUE(option(view, 1)->isChecked());
        EXPECT_FALSE(option(view, 2)->isVisible());
        EXPECT_FALSE(option(view, 3)->isVisible());
        // Space presses OK with no other option chosen, so the scan stays Vertical2.
        QTest::keyClick(view->findChild<QPushButton*>(QStringLiteral("okButton")), Qt::Key_Space);
    });
    f.click("convertScan");
    EXPECT_EQ(f.editor().font.scan, Vertical2);
    EXPECT_EQ(f.find<QLabel>("fontLabel")->text(), QString::fromStdString(label));
    // Unlike a real conversion, keeping the same scan brings up no message.
    EXPECT_TRUE(f.platform.asked.empty());
}

TEST(CharacterButtons, EraseAndRollBackThroughTheWindow) {
    CommandsWindow f("8 x 8", Horizontal1);
    // In Horizontal1 byte 2 is row 2, and 0x3C sets its four middle bits, columns 2 to 5. Box (2,
    // 2) checked below is the leftmost ink.
    f.editor().font.image[8 * 100 + 2] = 0x3C;
    // The mark is set by hand so that the test can follow it: erasing must empty the table entry
    // and rollback must bring the bullet back.
    f.editor().marks[100].bullet = true;
    f.select(100);
    // Queued before the click, because the question is asked while the click is still being
    // handled.
    f.platform.answer(Answer::Yes);
    f.click("erase");
    EXPECT_EQ(shownColour(f.window.grid(), boxIndex(2, 2)), qColour(kWhite));
    EXPECT_EQ(presentMainWindow(f.editor()).characterTable[100].text, "");
    f.platform.answer(Answer::Yes);
    f.click("rollback");
    EXPECT_EQ(shownColour(f.window.grid(), boxIndex(2, 2)), qColour(kBlue));
    EXPECT_EQ(presentMainWindow(f.editor()).characterTable[100].text, kBulletMark);
    // One question for the erase and one for the rollback.
    EXPECT_EQ(f.platform.asked.size(), 2u);
}

}  // namespace
}  // namespace tsl
