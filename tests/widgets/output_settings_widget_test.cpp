/*
 * Drives the range fields and the two editable combos of the output group in a real window, with
 * synthetic mouse and key input. Each test builds its own OutputWindow, types into a field as a
 * user would, and judges the result by the text of the saved file, by the message asked, or by the
 * presenter's state. The scripted platform supplies the save path and the answer, which must be
 * queued before the save button is clicked.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "commands/save_font.h"
#include "editor/main_window_presenter.h"
#include "hand.h"
#include "support/editor_fixture.h"
#include "support/temp_folder.h"
#include "window_fixture.h"

namespace tsl {
namespace {

// A created 8 x 8 font with every character's first byte its own index, and the
// output group shown.
struct OutputWindow : WindowFixture {
    OutputWindow() {
        makeFont(program.editor, platform, "8 x 8", Vertical1);
        // The image holds 8 bytes per character, so character 33 gets the value 33 at offset 264.
        // Because the first bytes differ, files saved from different ranges hold different data.
        for (int i = 0; i < kCharacterCount; ++i)
            program.editor.font.image[8 * i] = static_cast<std::uint8_t>(i);
        program.editor.stage = WindowStage::FontOpen;
        window.render();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // A click into a text, all of it selected, then typing over it.
    void typeInto(QWidget* text, const QString& typed) {
        {
            // The Hand lives only for the click and is gone before any key is sent.
            Hand hand(text);
            hand.click(text->rect().center());
        }
        // Keys go to the widget that holds the focus after the click, which need not be the one
        // clicked: the line edit of an editable combo hands its focus to the combo.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus, typed);
    }

    // Saves the range typed into the two fields; the file's text, or nothing
    // when the save was refused before its dialog.
    std::optional<std::string> saveRange(const char* first, const char* last) {
        auto* partialRangeBox = find<QCheckBox>("partialRangeBox");
        // A second call in the same window finds the box already checked, and another click would
        // switch the partial range off.
        if (!partialRangeBox->isChecked()) partialRangeBox->click();
        typeInto(find<QLineEdit>("firstCodeField"), QString::fromUtf8(first));
        typeInto(find<QLineEdit>("lastCodeField"), QString::fromUtf8(last));
        // The count of save requests before the click is what later tells a refused save from one
        // that reached the dialog.
        const std::size_t dialogs = platform.saveRequests.size();
        // The counter gives each save its own file, range1.fnt and then range2.fnt, so a text read
        // back cannot come from an earlier save.
        const std::string path = folder.file("range" + std::to_string(++saves) + ".fnt");
        platform.savePaths.push_back(path);
        platform.answers.push_back(Answer::Ok);
        {
            Hand hand(find<QPushButton>("saveFont"));
            hand.click(find<QPushButton>("saveFont")->rect().center());
        }
        // Either outcome leaves one queued entry over, which must be taken back before the next
        // call. A refused save never asked for the path; a completed one left the Ok meant for the
        // refusal message.
        if (platform.saveRequests.size() == dialogs) {
            platform.savePaths.pop_back();
            return std::nullopt;
        }
        platform.answers.pop_back();
        return TempFolder::read(path);
    }

    TempFolder folder;
    int saves = 0;
};

// The widget tests run once with LC_ALL set to C and once to ru_RU.UTF-8: the
// program must run under the locale it names, or the second run proves nothing
// (a missing locale leaves the program in C).
TEST(OutputSettingsWidgets, RunUnderTheLocaleOfTheEnvironment) {
    const char* wanted = std::getenv("LC_ALL");
    if (wanted == nullptr || *wanted == '\0') GTEST_SKIP() << "LC_ALL is not set";
    // A null second argument only queries the locale and changes nothing.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), wanted);
    // Comparing five characters accepts the name with any encoding suffix.
    if (std::strncmp(wanted, "ru_RU", 5) == 0) {
        EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    }
}

TEST(OutputSettingsWidgets, RangeFieldsRoundHalvesToEvenInEveryLocale) {
    struct Case {
        const char* first;
        const char* last;
        // The whole codes the typed numbers stand for; none when refused.
        const char* wholeFirst;
        const char* wholeLast;
    };
    // 10 to the power 400 is beyond the range of a double, and 10 to the power -401 is below its
    // smallest positive value. The case table stores pointers into these strings, so they must
    // outlive the loop.
    const std::string huge = "1" + std::string(400, '0');
    const std::string minusHuge = "-" + huge;
    const std::string tiny = "0." + std::string(400, '0') + "1";
    // Halves go to the even neighbour: 32.5 becomes 32, 33.5 becomes 34, and 254.5 becomes 254.
    // Limits apply after rounding, so 31.5 passes as 32 while 31.49 drops to 31 and is refused,
    // and 255.5 is refused as 256. The range 65.5 to 66 is refused because both ends become 66.
    const Case cases[] = {
        {"32.5", "33.5", "32", "34"},
        {"33.5", " 36.49 ", "34", "36"},
        {"+64.5", "66", "64", "66"},
        {"65.5", "66", nullptr, nullptr},
        {"100", "255.6", nullptr, nullptr},
        {"100", "255.5", nullptr, nullptr},
        {"31.5", "40", "32", "40"},
        {"31.49", "40", nullptr, nullptr},
        {"100", "254.5", "100", "254"},
        {"32", huge.c_str(), nullptr, nullptr},
        {minusHuge.c_str(), "40", nullptr, nullptr},
        {tiny.c_str(), "40", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " .. " + c.last);
        OutputWindow f;
        const std::optional<std::string> typed = f.saveRange(c.first, c.last);
        if (c.wholeFirst == nullptr) {
            EXPECT_EQ(typed, std::nullopt);
            ASSERT_EQ(f.platform.asked.size(), 1u);
            EXPECT_EQ(f.platform.asked[0].text, kRangeMessage);
            continue;
        }
        EXPECT_TRUE(f.platform.asked.empty());
        // The whole codes are saved from the same window, so the rounding of the typed numbers is
        // the one thing that could make the two files differ.
        const std::optional<std::string> whole = f.saveRange(c.wholeFirst, c.wholeLast);
        ASSERT_TRUE(typed && whole);
        EXPECT_EQ(*typed, *whole);
    }
}

TEST(OutputSettingsWidgets, CombosKeepTheTextAsTyped) {
    enum class Leave { Enter, Tab };
    struct Case {
        const char* combo;
        const char* typed;
        Leave leave;
    };
    const Case cases[] = {
        {"numberNotation", "0XNN", Leave::Enter},  {"numberNotation", "0XNN", Leave::Tab},
        {"numberNotation", "nnh", Leave::Enter},   {"numberNotation", "$nn", Leave::Tab},
        {"lineFormat", "DATA code", Leave::Enter}, {"lineFormat", "code", Leave::Tab},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.combo) + " " + c.typed);
        OutputWindow f;
        auto* combo = f.find<QComboBox>(c.combo);
        // An editable QComboBox by default adds typed text to its list on Enter, so the number of
        // items is compared as well as the text.
        const int items = combo->count();
        f.typeInto(combo->lineEdit(), QString::fromUtf8(c.typed));
        QTest::keyClick(QApplication::focusWidget(),
                        c.leave == Leave::Enter ? Qt::Key_Return : Qt::Key_Tab);
        EXPECT_EQ(combo->currentText().toStdString(), c.typed);
        EXPECT_EQ(combo->count(), items);
        // The text must also have reached the editor state, from which the presenter builds its
        // controls, and not just the widget.
        const MainWindowControls w = presentMainWindow(f.program.editor);
        EXPECT_EQ((std::string(c.combo) == "numberNotation" ? w.numberNotation : w.lineFormat).text,
                  c.typed);
    }
}

TEST(OutputSettingsWidgets, TypedNotationOutsideTheListWritesBareItems) {
    OutputWindow f;
    f.typeInto(f.find<QComboBox>("numberNotation")->lineEdit(), QStringLiteral("0XNN"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    const std::optional<std::string> text = f.saveRange("33", "34");
    ASSERT_TRUE(text);
    // Fifteen characters cover three complete items and the first digit of a fourth, enough to
    // show two digits with neither prefix nor suffix.
    EXPECT_EQ(text->substr(0, 15), "Data 01,00,00,0");
}

}  // namespace
}  // namespace tsl
