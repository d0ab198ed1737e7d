/*
 * Checks the fields for the range of codes to save: when they show, what a double-click puts in
 * them, and that a save resets them. A helper sets the editor state to an open font and renders
 * it; the tests then work the real widgets and read back the widgets or the written file.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/temp_folder.h"
#include "window_fixture.h"

namespace tsl {
namespace {

// The window as a created 8 x 8 font shows it.
void showOutputGroup(WindowFixture& f) {
    EditorState& e = f.program.editor;
    e.font = {*cellFormatByText("8 x 8"), Vertical1, true};
    e.stage = WindowStage::FontOpen;
    f.window.render();
}

TEST(SaveWidgets, RangeFieldsFollowThePartialBoxAndTakeTheSelectedCode) {
    WindowFixture f;
    showOutputGroup(f);
    // Table index 33 is code 65, as the table starts at code 32. The double-clicks below enter the
    // code, not the index.
    f.program.editor.selected = 'A' - 32;
    auto* partialRangeBox = f.find<QCheckBox>("partialRangeBox");
    auto* firstCodeField = f.find<QLineEdit>("firstCodeField");
    auto* lastCodeField = f.find<QLineEdit>("lastCodeField");
    EXPECT_FALSE(firstCodeField->isVisible());
    partialRangeBox->click();
    ASSERT_TRUE(firstCodeField->isVisible());
    EXPECT_TRUE(lastCodeField->isVisible());
    QTest::mouseDClick(firstCodeField, Qt::LeftButton);
    EXPECT_EQ(firstCodeField->text(), QStringLiteral("65"));
    QTest::mouseDClick(lastCodeField, Qt::LeftButton);
    EXPECT_EQ(lastCodeField->text(), QStringLiteral("65"));
    partialRangeBox->click();
    EXPECT_FALSE(firstCodeField->isVisible());
}

TEST(SaveWidgets, SaveUnticksTheRange) {
    WindowFixture f;
    TempFolder folder;
    showOutputGroup(f);
    f.find<QCheckBox>("partialRangeBox")->click();
    for (const auto& [name, code] :
         {std::pair{"firstCodeField", "65"}, std::pair{"lastCodeField", "66"}}) {
        QLineEdit* field = f.find<QLineEdit>(name);
        // Ctrl+A selects the code already there, so the typed digits replace it.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QString::fromLatin1(code));
    }
    // Queued before the click, because the save asks for its path while the click is handled.
    f.platform.savePaths.push_back(folder.file("two.fnt"));
    f.find<QPushButton>("saveFont")->click();
    // Codes 65 to 66 are two characters of 8 bytes, hence two lines; without ink the bytes are
    // zero.
    EXPECT_EQ(TempFolder::read(folder.file("two.fnt")),
              "Data &h00,&h00,&h00,&h00,&h00,&h00,&h00,&h00\r\n"
              "Data &h00,&h00,&h00,&h00,&h00,&h00,&h00,&h00\r\n");
    EXPECT_FALSE(f.find<QCheckBox>("partialRangeBox")->isChecked());
    EXPECT_EQ(f.find<QLineEdit>("firstCodeField")->text(), QStringLiteral("32"));
    EXPECT_FALSE(f.find<QLineEdit>("firstCodeField")->isVisible());
}

}  // namespace
}  // namespace tsl
