/*
 * Paints a grid of character cells from an array it only refers to, and turns left-button events
 * into cell signals. Each handler maps the pointer position to a cell index, or -1, and hands it
 * to one ClickSequence, which decides whether a signal goes out. The widget keeps no copy of the
 * cells, so whoever changes them has to call update() to have them painted again.
 */
#include "app/char_table_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/qt_platform.h"

namespace tsl {

namespace {

QColor toColor(Rgb rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}
}  // namespace

CharTableWidget::CharTableWidget(const Cells& cells, QWidget* parent)
    : QWidget(parent), cells_(cells) {
    setObjectName(QStringLiteral("characterTable"));
    setFixedSize(kGeometry.size());
}

QRect CharTableWidget::cellRect(int cell) const {
    return kGeometry.rect(cell);
}

int CharTableWidget::cellAt(QPoint point) const {
    if (point.x() < 0 || point.y() < 0) return -1;
    const GridGeometry& g = kGeometry;
    // The last column and row reach past their pitch, so the index is clamped before the exact
    // test: x = 342 gives 342 / 21.33 = 16, which becomes column 15, and contains() then decides.
    const int column = std::min(g.columns - 1, static_cast<int>(point.x() / g.pitchX));
    const int row = std::min(g.rows - 1, static_cast<int>(point.y() / g.pitchY));
    const int cell = row * g.columns + column;
    return cellRect(cell).contains(point) ? cell : -1;
}

void CharTableWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int cell = 0; cell < kCharacterCount; ++cell) {
        const Control& look = cells_[cell];
        const QRect rect = cellRect(cell);
        painter.fillRect(rect, toColor(look.background));
        painter.setPen(QColor(128, 128, 128));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        QFont font(QStringLiteral("Arial"));
        // Qt accepts only point sizes above zero, so a zero or negative size falls back to 10.
        font.setPointSize(look.fontSize > 0 ? look.fontSize : 10);
        font.setBold(look.bold);
        painter.setFont(font);
        painter.setPen(look.background == kBlue || look.background == kRed ? Qt::white : Qt::black);
        painter.drawText(rect, Qt::AlignCenter, toQt(look.text));
    }
}

void CharTableWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int cell = cellAt(event->position().toPoint());
    if (clicks_.press(cell, *event) == PressKind::SecondOfDoubleClick) emit cellDoubleClicked(cell);
}

void CharTableWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int cell = cellAt(event->position().toPoint());
    if (!clicks_.release(cell)) return;
    emit cellClicked(cell);
}

// Qt delivers the second of two presses it takes for a double-click as this event
// instead of a press, also when they fall on two places: the press decides.
void CharTableWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

}  // namespace tsl
