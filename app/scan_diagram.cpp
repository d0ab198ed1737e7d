/*
 * Draws the picture that explains a scan mode: four byte boxes near the corners, with bit numbers
 * at their ends and arrows for the byte order. shapeOf turns the mode into a box direction and bit
 * labels, and scanDiagram derives the sizes and positions from that direction. Bytes run left to
 * right along the top pair, then a dashed arrow leads back to the start of the bottom pair.
 */
#include "app/scan_diagram.h"

#include <QPainter>
#include <QPainterPath>

#include "editor/font_image.h"

namespace tsl {

namespace {

constexpr int kWidth = 213;
constexpr int kHeight = 214;

struct BoxShape {
    bool upright;
    const char* firstBit;  // the top end of an upright box, the left end of a lying one
    const char* lastBit;
};

BoxShape shapeOf(int scan) {
    switch (scan) {
        case Vertical2: return {true, "7", "0"};
        case Horizontal1: return {false, "7", "0"};
        case Horizontal2: return {false, "0", "7"};
        // The remaining mode, and any unknown value, gives upright boxes with bit 0 at the top.
        default: return {true, "0", "7"};
    }
}

// The line starts at the tip, so changing its length and angle swings its far end around the tip.
// For an arrow pointing right the line's angle is 180, and the two back corners lie 7 pixels away
// at 205 and 155 degrees. The head takes the current pen's colour, so the pen must be set before
// the call.
void drawArrowHead(QPainter& painter, QPointF tip, QPointF from) {
    const QLineF line(tip, from);
    QLineF side1 = line;
    side1.setLength(7);
    side1.setAngle(line.angle() + 25);
    QLineF side2 = line;
    side2.setLength(7);
    side2.setAngle(line.angle() - 25);
    QPainterPath head(tip);
    head.lineTo(side1.p2());
    head.lineTo(side2.p2());
    head.closeSubpath();
    painter.fillPath(head, painter.pen().color());
}

void drawByteBox(QPainter& painter, QRectF box, const BoxShape& shape) {
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(255, 255, 224));
    painter.drawRect(box);
    painter.setPen(QPen(QColor(160, 160, 160), 1));
    // Seven lines make eight places: an upright box 72 high gets one every 9 pixels. They stop a
    // pixel short of the sides to keep the outline whole.
    for (int bit = 1; bit < 8; ++bit) {
        if (shape.upright) {
            const double y = box.top() + box.height() * bit / 8;
            painter.drawLine(QPointF(box.left() + 1, y), QPointF(box.right() - 1, y));
        } else {
            const double x = box.left() + box.width() * bit / 8;
            painter.drawLine(QPointF(x, box.top() + 1), QPointF(x, box.bottom() - 1));
        }
    }
    painter.setPen(Qt::red);
    // The first and the last of the eight bit places.
    const QSizeF place = shape.upright ? QSizeF(box.width(), box.height() / 8)
                                       : QSizeF(box.width() / 8, box.height());
    const QRectF first(box.topLeft(), place);
    // Measured back from the bottom right corner, which gives the lowest place of an upright box
    // and the rightmost of a lying one.
    const QRectF last(box.bottomRight() - QPointF(place.width(), place.height()), place);
    painter.drawText(first, Qt::AlignCenter, QString::fromLatin1(shape.firstBit));
    painter.drawText(last, Qt::AlignCenter, QString::fromLatin1(shape.lastBit));
}

// An arrow from left to right between two boxes, with dots for the bytes between.
void drawByteOrder(QPainter& painter, double left, double right, double y) {
    painter.setPen(QPen(QColor(0, 0, 160), 1.5));
    const double middle = (left + right) / 2;
    // The line leaves 12 pixels free on each side of the middle, where the dots sit at -6, 0 and
    // +6.
    painter.drawLine(QPointF(left, y), QPointF(middle - 12, y));
    painter.drawLine(QPointF(middle + 12, y), QPointF(right, y));
    for (int dot = -1; dot <= 1; ++dot) painter.drawEllipse(QPointF(middle + 6 * dot, y), 1, 1);
    drawArrowHead(painter, QPointF(right, y), QPointF(left, y));
}

}  // namespace

QPixmap scanDiagram(int scan) {
    const BoxShape shape = shapeOf(scan);
    QPixmap pixmap(kWidth, kHeight);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    // An upright box has bit places only 9 pixels high, so its digits are smaller.
    font.setPixelSize(shape.upright ? 8 : 10);
    font.setBold(true);
    painter.setFont(font);

    painter.setPen(Qt::black);
    // The outline is one pixel wide, so the rectangle is a pixel smaller than the pixmap;
    // otherwise its right and bottom edges would fall outside.
    painter.drawRect(0, 0, kWidth - 1, kHeight - 1);

    const double boxWidth = shape.upright ? 26 : 60;
    const double boxHeight = shape.upright ? 72 : 22;
    const double left = 14;
    // The right and bottom positions mirror the left and top margins. Upright boxes get right =
    // 213 - 14 - 26 = 173 and bottom = 214 - 26 - 72 = 116; lying ones get 139 and 152.
    const double right = kWidth - 14 - boxWidth;
    const double top = shape.upright ? 26 : 40;
    const double bottom = kHeight - top - boxHeight;
    const QRectF topLeft(left, top, boxWidth, boxHeight);
    const QRectF topRight(right, top, boxWidth, boxHeight);
    const QRectF bottomLeft(left, bottom, boxWidth, boxHeight);
    const QRectF bottomRight(right, bottom, boxWidth, boxHeight);
    for (const QRectF& box : {topLeft, topRight, bottomLeft, bottomRight}) {
        drawByteBox(painter, box, shape);
    }

    // The arrows keep 6 pixels clear of the boxes: for upright ones they run from 46 to 167.
    drawByteOrder(painter, topLeft.right() + 6, topRight.left() - 6, topLeft.center().y());
    drawByteOrder(painter, bottomLeft.right() + 6, bottomRight.left() - 6, bottomLeft.center().y());

    // From the end of one band or row back to the start of the next.
    painter.setPen(QPen(QColor(0, 0, 160), 1.2, Qt::DashLine));
    const QPointF from(topRight.center().x(), topRight.bottom() + 4);
    const QPointF to(bottomLeft.center().x(), bottomLeft.top() - 4);
    painter.drawLine(from, to);
    painter.setPen(QPen(QColor(0, 0, 160), 1.2));
    drawArrowHead(painter, to, from);

    QFont labelFont = painter.font();
    labelFont.setPixelSize(11);
    labelFont.setBold(false);
    painter.setFont(labelFont);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(left - 8, 10, 70, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8("байт 0"));
    // The text area ends 8 pixels beyond the right box, just as the first label starts 8 pixels
    // before the left one.
    painter.drawText(QRectF(right + boxWidth - 62, bottom + boxHeight + 3, 70, 16),
                     Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8("байт n"));
    return pixmap;
}

}  // namespace tsl
