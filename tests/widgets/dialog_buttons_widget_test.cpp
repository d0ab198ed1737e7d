/*
 * Renders the buttons of the two font dialogs to images and checks the pixels, so what is tested
 * is the painting and not a palette or style setting. Each test shows a view and waits until its
 * window is active, because the shared button check gives a button the focus and then needs it to
 * hold it. That check takes a picture without the focus, samples the face and the caption in it,
 * then compares it with a second picture taken with the focus.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <string>

#include "app/font_parameters_view.h"
#include "app/scan_dialog_view.h"
#include "support/scripted_platform.h"
#include "window_fixture.h"

namespace tsl {
namespace {

// Pixels of a button's face away from its caption and its frame: a band a few
// pixels inside each side, at mid-height and mid-width.
std::vector<QPoint> facePoints(const QPushButton& button) {
    // Coordinates run from 0 to w - 1, so w - 6 mirrors 5: on a button 100 wide, x = 5 and x = 94
    // both leave five pixels outside.
    const int w = button.width();
    const int h = button.height();
    return {{5, h / 2}, {w - 6, h / 2}, {w / 2, 4}, {w / 2, h - 5}, {6, 5}, {w - 7, h - 6}};
}

int darkPixels(const QImage& image, QRect area) {
    int dark = 0;
    // QRect's bottom() and right() are the last row and column inside the area, hence <= in both
    // loops. The area must lie within the image.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 96) ++dark;
        }
    }
    return dark;
}

// The face shows the asked colour itself, solid; the caption is dark on it; a
// button with the focus looks different from one without.
void expectSolidButton(QPushButton* button, QColor asked, const QString& caption) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    EXPECT_EQ(button->text().toStdString(), caption.toStdString());
    // The first picture must be free of the focus look, or the last comparison would find no
    // difference.
    button->clearFocus();
    const QImage plain = button->grab().toImage();
    for (QPoint point : facePoints(*button)) {
        EXPECT_EQ(plain.pixelColor(point).name().toStdString(), asked.name().toStdString())
            << point.x() << ", " << point.y();
    }
    const QRect middle(button->width() / 4, button->height() / 4, button->width() / 2,
                       button->height() / 2);
    EXPECT_GT(darkPixels(plain, middle), 10) << "the caption is not readable";
    button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button->hasFocus());
    EXPECT_TRUE(button->grab().toImage() != plain) << "the focus does not show";
}

TEST(DialogButtons, FontParametersButtonsArePaintedSolid) {
    WindowFixture f;
    FontParametersDialog dialog(f.program.editor, f.platform);
    FontParametersView view(dialog, &f.window);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    auto* combo = view.findChild<QComboBox*>(QStringLiteral("formatBox"));
    // OK stays hidden until a format is picked; one Down from no item picks the first.
    QTest::keyClick(combo, Qt::Key_Down);
    expectSolidButton(view.findChild<QPushButton*>(QStringLiteral("okButton")),
                      QColor(255, 192, 128), QStringLiteral("ОК"));
    expectSolidButton(view.findChild<QPushButton*>(QStringLiteral("cancelButton")),
                      QColor(255, 0, 0), QStringLiteral("Отмена"));
}

TEST(DialogButtons, ScanDialogOkIsPaintedSolid) {
    ScriptedPlatform platform;
    const Font font{*cellFormatByText("8 x 8"), Vertical1, true};
    ScanDialog dialog(font, platform);
    ScanDialogView view(dialog);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    expectSolidButton(view.findChild<QPushButton*>(QStringLiteral("okButton")),
                      QColor(255, 192, 128), QStringLiteral("ОК"));
    dialog.accept();
}

}  // namespace
}  // namespace tsl
