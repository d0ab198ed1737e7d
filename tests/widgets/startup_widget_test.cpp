/*
 * Checks the main window before a font is open, and the question it asks on closing. The start-up
 * tests run once for each listed Build and compare widgets and presenter output with fixed values.
 * The closing tests set or leave the unsaved flag and read from the scripted platform what was
 * asked.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/char_table_widget.h"
#include "editor/main_window_presenter.h"
#include "window_fixture.h"

namespace tsl {
namespace {

class StartUpWindow : public ::testing::TestWithParam<Build> {};

TEST_P(StartUpWindow, ShowsOnlyTableAndTheTwoCommands) {
    WindowFixture f(GetParam());
    EXPECT_EQ(f.window.windowTitle(), QStringLiteral("Tessaline"));
    EXPECT_EQ(f.window.size(), QSize(783, 522));
    // Equal limits mean that the window cannot be resized.
    EXPECT_EQ(f.window.minimumSize(), f.window.maximumSize());
    EXPECT_FALSE(f.window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(f.window.windowFlags() & Qt::WindowMinimizeButtonHint);

    for (const char* name : {"createFont", "importFont"}) {
        // find returns null for an unknown name, so the pointer is asserted before it is used.
        ASSERT_NE(f.find<QPushButton>(name), nullptr) << name;
        EXPECT_TRUE(f.find<QPushButton>(name)->isVisible()) << name;
    }
    EXPECT_EQ(f.find<QPushButton>("createFont")->text(), QStringLiteral("Создать знакогенератор"));
    for (const char* name : {"erase", "clearFont", "saveFont", "shiftUp", "shiftDown", "shiftLeft",
                             "shiftRight", "convertScan", "rollback"}) {
        ASSERT_NE(f.find<QPushButton>(name), nullptr) << name;
        EXPECT_FALSE(f.find<QPushButton>(name)->isVisible()) << name;
    }
    EXPECT_FALSE(f.find<QLabel>("fontLabel")->isVisible());
    EXPECT_FALSE(f.find<QCheckBox>("negativeFontBox")->isVisible());
    EXPECT_FALSE(f.find<QComboBox>("lineFormat")->isVisible());
    EXPECT_TRUE(f.find<QLabel>("tableTitle")->isVisible());
    // A row holds 16 codes from 20h on: row 13 starts at 32 + 13 * 16 = 240, which is F0h.
    EXPECT_EQ(f.find<QLabel>("rowHeading_0")->text(), QStringLiteral("20h"));
    EXPECT_EQ(f.find<QLabel>("rowHeading_13")->text(), QStringLiteral("F0h"));

    const auto& cells = presentMainWindow(f.program.editor).characterTable;
    // Index n is code n + 32 in Windows-1251: 94 is 126, 160 is 192 and 223 is 255. Index 95 is
    // code 127, the one cell here that depends on the build.
    EXPECT_EQ(cells[0].text, " ");
    EXPECT_EQ(cells[94].text, "~");
    EXPECT_EQ(cells[160].text, "А");
    EXPECT_EQ(cells[223].text, "я");
    EXPECT_EQ(cells[95].text.empty(), GetParam() == Build::Tsl252);
    for (const GridBox& box : presentGrid(f.program.editor)) ASSERT_FALSE(box.visible);
}

TEST_P(StartUpWindow, ClicksOnTheLockedTableChangeNothing) {
    WindowFixture f(GetParam());
    CharTableWidget* table = f.window.table();
    // Cell 33 is not the one selected at the start, so a click that got through would show.
    const QPoint cell33 = table->cellRect(33).center();
    QTest::mouseClick(table, Qt::LeftButton, {}, cell33);
    QTest::mouseDClick(table, Qt::LeftButton, {}, cell33);
    EXPECT_EQ(f.program.editor.selected, 0);
    EXPECT_EQ(presentMainWindow(f.program.editor).characterTable[33].background, kWhite);
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, StartUpWindow,
                         ::testing::Values(Build::Tsl252, Build::Tsl250));

TEST(ClosingWindow, AsksWithUnsavedChangesAndNoKeepsIt) {
    WindowFixture f;
    f.program.editor.unsavedChanges = true;
    // Queued first, because close() asks its question before it returns.
    f.platform.answer(Answer::No);
    // close() returns false when the window refuses the close event.
    EXPECT_FALSE(f.window.close());
    EXPECT_TRUE(f.window.isVisible());
    ASSERT_EQ(f.platform.asked.size(), 1u);
    EXPECT_EQ(f.platform.asked[0].text, "Несохраненные данные будут потеряны. Продолжить?");
}

TEST(ClosingWindow, NothingUnsavedClosesWithoutQuestion) {
    WindowFixture f;
    EXPECT_TRUE(f.window.close());
    EXPECT_TRUE(f.platform.asked.empty());
}

}  // namespace
}  // namespace tsl
