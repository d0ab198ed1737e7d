/*
 * Shows the message boxes of QtPlatform::ask and checks their texts, default button and answers,
 * both when a button is pressed and when the box is left by Escape, Enter or its close box. ask
 * blocks until the box closes, so a handler registered beforehand with whenModalShows does the
 * reading and pressing, and the expectations follow once ask has returned. The expected button
 * texts are kept sorted, since their order on screen depends on the platform's style.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "app/qt_platform.h"
#include "modal_driver.h"

namespace tsl {
namespace {

QStringList textsOf(const std::vector<QAbstractButton*>& buttons) {
    QStringList texts;
    for (QAbstractButton* button : buttons) texts << button->text();
    texts.sort();
    return texts;
}

// Gives each set of buttons a name that GoogleTest accepts as part of a test's name.
std::string boxName(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok: return "Ok";
        case Buttons::YesNo: return "YesNo";
        case Buttons::YesNoCancel: return "YesNoCancel";
    }
    // Reached only by a value outside the enumerators; the cases above return for each of the
    // listed kinds.
    return {};
}

// One box, the wording it must show, the button the test presses and the answer that ask must
// return for it.
struct ButtonCase {
    Buttons buttons;
    QStringList texts;  // sorted
    QString defaultText;
    QString pressed;
    Answer answer;
};

class MessageBoxButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(MessageBoxButtons, AreRussianWithTheFirstAsDefault) {
    const ButtonCase& c = GetParam();
    QtPlatform platform;
    QString title;
    QString text;
    QStringList texts;
    QString defaultText;
    whenModalShows([&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        // Only visible buttons are read, so one that the box holds but does not show has no effect
        // on the result.
        texts = textsOf(visibleButtons(box));
        // Without a default button the text stays empty and the final comparison fails, with no
        // null pointer followed.
        if (box->defaultButton() != nullptr) defaultText = box->defaultButton()->text();
        // The pressed button often differs from the default one, so the answer is seen to follow
        // the press and not the default.
        QAbstractButton* button = buttonLabelled(box, c.pressed);
        ASSERT_NE(button, nullptr) << c.pressed.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    });
    // The carriage return in the message must arrive in the box as a line feed. No title is
    // passed, so the box has to show the default one.
    const Answer answer = platform.ask("Первая строка\rвторая", c.buttons, Icon::Exclamation);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(title, QStringLiteral("Tessaline"));
    EXPECT_EQ(text, QStringLiteral("Первая строка\nвторая"));
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(defaultText, c.defaultText);
}

// "ОК" is written with the Cyrillic letters O and K, as the dialogs' own OK buttons are.
INSTANTIATE_TEST_SUITE_P(EachKindOfBox, MessageBoxButtons,
                         ::testing::Values(ButtonCase{Buttons::Ok,
                                                      {QStringLiteral("\u041E\u041A")},
                                                      QStringLiteral("\u041E\u041A"),
                                                      QStringLiteral("\u041E\u041A"),
                                                      Answer::Ok},
                                           ButtonCase{Buttons::YesNo,
                                                      {QStringLiteral("Да"), QStringLiteral("Нет")},
                                                      QStringLiteral("Да"),
                                                      QStringLiteral("Нет"),
                                                      Answer::No},
                                           ButtonCase{Buttons::YesNoCancel,
                                                      {QStringLiteral("Да"), QStringLiteral("Нет"),
                                                       QStringLiteral("Отмена")},
                                                      QStringLiteral("Да"),
                                                      QStringLiteral("Да"),
                                                      Answer::Yes},
                                           ButtonCase{Buttons::YesNoCancel,
                                                      {QStringLiteral("Да"), QStringLiteral("Нет"),
                                                       QStringLiteral("Отмена")},
                                                      QStringLiteral("Да"),
                                                      QStringLiteral("Отмена"),
                                                      Answer::Cancel}),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) {
                             // The index keeps the names unique, as GoogleTest requires: the
                             // YesNoCancel box appears twice and gives "2_YesNoCancel" and
                             // "3_YesNoCancel".
                             return std::to_string(info.index) + "_" + boxName(info.param.buttons);
                         });

TEST(MessageBoxTitle, IsTheCallersWhenGiven) {
    QtPlatform platform;
    QString title;
    whenModalShows([&](QWidget* box) {
        title = box->windowTitle();
        QTest::mouseClick(buttonLabelled(box, QStringLiteral("\u041E\u041A")), Qt::LeftButton);
    });
    // The fourth argument replaces the default title. The handler has to press the button, or ask
    // would not return.
    platform.ask("Готово", Buttons::Ok, Icon::Information, "Сохранение");
    EXPECT_EQ(title, QStringLiteral("Сохранение"));
}

// How the user leaves a box without pressing one of its buttons.
enum class Leave { Escape, CloseBox, Enter };

void leave(QWidget* box, Leave how) {
    // Keys go to the focused child, as they would from a keyboard, or to the box itself when no
    // child has the focus.
    QWidget* focused = box->focusWidget() != nullptr ? box->focusWidget() : box;
    switch (how) {
        case Leave::Escape: QTest::keyClick(focused, Qt::Key_Escape); break;
        case Leave::Enter: QTest::keyClick(focused, Qt::Key_Return); break;
        case Leave::CloseBox: {
            // What the window manager sends when its close box is clicked.
            QCloseEvent event;
            // The event goes to the native window object, the route of a real close request, and
            // not straight to the widget. sendEvent delivers it before returning, so the event can
            // live on the stack.
            QApplication::sendEvent(box->windowHandle(), &event);
            break;
        }
    }
    // Escape presses its button with an animated click, which lands a moment later.
    (void)QTest::qWaitFor([box] { return !box->isVisible(); }, 500);
}

std::string leaveName(Leave how) {
    switch (how) {
        case Leave::Escape: return "Escape";
        case Leave::CloseBox: return "CloseBox";
        case Leave::Enter: return "Enter";
    }
    return {};
}

// What one way of leaving does to one kind of box: whether it closes, and which answer ask finally
// gives.
struct LeaveCase {
    Buttons buttons;
    Leave how;
    bool closes;
    Answer answer;  // when the box stays, the answer of the "Нет" pressed afterwards
};

class LeavingMessageBox : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingMessageBox, AnswersAsThePlatformPromises) {
    const LeaveCase& c = GetParam();
    QtPlatform platform;
    bool stayed = false;
    whenModalShows([&](QWidget* box) {
        leave(box, c.how);
        // Read only after leave has waited up to half a second, so a box that is merely slow to
        // close is not taken for one that stayed.
        stayed = box->isVisible();
        // A box that ignored the attempt is still blocking ask, so it is ended with "Нет"; this is
        // why the cases that stay open expect Answer::No.
        if (stayed) QTest::mouseClick(buttonLabelled(box, QStringLiteral("Нет")), Qt::LeftButton);
    });
    EXPECT_EQ(platform.ask("Продолжить?", c.buttons, Icon::Exclamation), c.answer);
    // This check must follow the call to ask, during which the handler sets `stayed`.
    EXPECT_EQ(stayed, !c.closes);
}

// Escape and the close box act as "Отмена" where the box has one, and as the sole button in an Ok
// box. A YesNo box offers no neutral way out, so both leave it open. Enter presses the default,
// "Да".
INSTANTIATE_TEST_SUITE_P(
    EscapeCloseBoxAndEnter, LeavingMessageBox,
    ::testing::Values(LeaveCase{Buttons::YesNoCancel, Leave::Escape, true, Answer::Cancel},
                      LeaveCase{Buttons::YesNoCancel, Leave::CloseBox, true, Answer::Cancel},
                      LeaveCase{Buttons::YesNoCancel, Leave::Enter, true, Answer::Yes},
                      LeaveCase{Buttons::YesNo, Leave::Escape, false, Answer::No},
                      LeaveCase{Buttons::YesNo, Leave::CloseBox, false, Answer::No},
                      LeaveCase{Buttons::YesNo, Leave::Enter, true, Answer::Yes},
                      LeaveCase{Buttons::Ok, Leave::Escape, true, Answer::Ok},
                      LeaveCase{Buttons::Ok, Leave::CloseBox, true, Answer::Ok}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) {
        // Each pairing of box and way of leaving occurs once, so names such as "YesNo_Escape" are
        // unique without an index.
        return boxName(info.param.buttons) + "_" + leaveName(info.param.how);
    });

}  // namespace
}  // namespace tsl
