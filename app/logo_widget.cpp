/*
 * Paints the logo afresh on each paint event: a background, a 7 by 9 raster of round dots read
 * from kGlyph, and the name below it. The raster has a fixed size and is centred across the
 * widget.
 */
#include "app/logo_widget.h"

#include <QPainter>

namespace tsl {

namespace {

// A 7 x 9 "T" with a one-pixel shadow, as a character generator would hold it.
const char* const kGlyph[] = {
    "#######", "#######", "..###..", "..###..", "..###..",
    "..###..", "..###..", "..###..", "..###..",
};

}  // namespace

LogoWidget::LogoWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("logo"));
}

void LogoWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(16, 32, 48));
    const int dot = 8;
    const int glyphWidth = 7 * dot;
    // At a width of 148 this is (148 - 56) / 2 = 46.
    const int left = (width() - glyphWidth) / 2;
    const int top = 10;
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 7; ++column) {
            // Discs of 6 pixels in squares of 8 leave a gap of 2 between neighbours.
            const QRectF cell(left + column * dot + 1, top + row * dot + 1, dot - 2, dot - 2);
            const bool ink = kGlyph[row][column] == '#';
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink ? QColor(255, 176, 32) : QColor(40, 64, 84));
            painter.drawEllipse(cell);
        }
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(255, 176, 32));
    // The text starts at 10 + 72 + 4 = 86 and gets the height that remains.
    painter.drawText(QRect(0, top + 9 * dot + 4, width(), height() - (top + 9 * dot + 4)),
                     Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Tessaline"));
}

}  // namespace tsl
