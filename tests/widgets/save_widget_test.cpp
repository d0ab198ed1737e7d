#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "support/temp_folder.h"
#include "window_fixture.h"

namespace tsl {
namespace {

// The output group as a created 8 x 8 font shows it.
void showOutputGroup(WindowFixture& f) {
    EditorState& e = f.program.editor;
    e.font = {8, 8, 8, Vertical1, Vertical1, true, "8 x 8", ""};
    for (Control* c : {&e.form1.command[5], &e.form1.check2, &e.form1.combo1, &e.form1.combo2}) {
        c->visible = true;
    }
    f.window.render();
}

TEST(SaveWidgets, RangeFieldsFollowCheck2AndTakeTheSelectedCode) {
    WindowFixture f;
    showOutputGroup(f);
    f.program.editor.simb = 'A' - 32;
    auto* check2 = f.find<QCheckBox>("Check2");
    auto* text2 = f.find<QLineEdit>("Text2");
    auto* text3 = f.find<QLineEdit>("Text3");
    EXPECT_FALSE(text2->isVisible());
    check2->click();
    ASSERT_TRUE(text2->isVisible());
    EXPECT_TRUE(text3->isVisible());
    QTest::mouseDClick(text2, Qt::LeftButton);
    EXPECT_EQ(text2->text(), QStringLiteral("65"));
    QTest::mouseDClick(text3, Qt::LeftButton);
    EXPECT_EQ(text3->text(), QStringLiteral("65"));
    check2->click();
    EXPECT_FALSE(text2->isVisible());
}

TEST(SaveWidgets, Command5SavesAndUnticksTheRange) {
    WindowFixture f;
    TempFolder folder;
    showOutputGroup(f);
    f.find<QCheckBox>("Check2")->click();
    for (const auto& [name, code] : {std::pair{"Text2", "65"}, std::pair{"Text3", "66"}}) {
        QLineEdit* field = f.find<QLineEdit>(name);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QString::fromLatin1(code));
    }
    f.platform.savePaths.push_back(folder.file("two.fnt"));
    f.find<QPushButton>("Command5")->click();
    EXPECT_EQ(TempFolder::read(folder.file("two.fnt")),
              "Data &h00,&h00,&h00,&h00,&h00,&h00,&h00,&h00\r\n"
              "Data &h00,&h00,&h00,&h00,&h00,&h00,&h00,&h00\r\n");
    EXPECT_FALSE(f.find<QCheckBox>("Check2")->isChecked());
    EXPECT_EQ(f.find<QLineEdit>("Text2")->text(), QStringLiteral("32"));
    EXPECT_FALSE(f.find<QLineEdit>("Text2")->isVisible());
}

}  // namespace
}  // namespace tsl
