/*
 * Styles a button through a style sheet generated from one colour, which replaces the sheet set
 * before, so repeated calls do not pile up.
 */
#include "app/solid_button.h"

#include <QColor>
#include <QPushButton>
#include <QString>

namespace tsl {

namespace {

QString cssColour(const QColor& colour) {
    return QStringLiteral("rgb(%1, %2, %3)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue());
}

}  // namespace

void paintSolidButton(QPushButton* button, Rgb colour) {
    const QColor face(colour.r, colour.g, colour.b);
    // darker(125) divides the brightness by 1.25: a grey face of 200 turns 160 while pressed.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: black;"
                       " border: 1px solid rgb(112, 112, 112); border-radius: 2px; padding: 1px; }"
                       "QPushButton:focus { border: 2px solid black; }"
                       "QPushButton:pressed { background-color: %2; }")
            .arg(cssColour(face), cssColour(face.darker(125))));
}

}  // namespace tsl
