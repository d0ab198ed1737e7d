/*
 * Supplies the scan dialog's illustration as a pixmap: a loaded picture is converted pixel by
 * pixel, and without a usable one a diagram is painted. The diagram starts with a white ground and
 * a frame, then a vertical or horizontal layout places four byte boxes and joins them with arrows,
 * dots and labels. The layouts derive their coordinates from the shared box sizes, so changing one
 * of those constants moves everything. The drawing helpers share one painter, and those that draw
 * dots, boxes or labels set their own pen and brush or font rather than rely on what an earlier
 * call left.
 */
#include "app/scan_picture.h"

#include <QImage>
#include <QPainter>

#include "font/font_image.h"

namespace tsl {

namespace {

constexpr int kBitStep = 9;                // one bit of a byte box
constexpr int kByteLength = 8 * kBitStep;  // the long side of a byte box
constexpr int kByteThickness = 20;
constexpr int kNumberRoom = 12;  // room for a bit number at a box's end

const QColor kBitNumberColour(255, 0, 0);
const QColor kArrowColour(0, 0, 160);

// The bit numbers at the two ends of a box: top and bottom for the vertical
// scans, left and right for the horizontal ones.
QString firstEndBit(ScanMode scan) {
    // Bit 0 comes first for `Vertical1` and `Horizontal2`, bit 7 for the others. `secondEndBit`
    // repeats the same condition with the answers swapped, so the two must change together.
    return scan == Vertical1 || scan == Horizontal2 ? QStringLiteral("0") : QStringLiteral("7");
}
QString secondEndBit(ScanMode scan) {
    return scan == Vertical1 || scan == Horizontal2 ? QStringLiteral("7") : QStringLiteral("0");
}

QFont pictureFont(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    // A size in pixels keeps the text independent of screen resolution, so bit numbers still fit
    // in `kNumberRoom`.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void drawByteBox(QPainter& painter, QRect box, bool upright, ScanMode scan) {
    painter.setPen(Qt::black);
    painter.setBrush(QColor(235, 242, 255));
    painter.drawRect(box);
    // Seven dividers make eight cells: in an upright box they lie 9, 18 and so on up to 63 pixels
    // below the top of its 72-pixel side.
    for (int bit = 1; bit < 8; ++bit) {
        if (upright) {
            const int y = box.top() + bit * kBitStep;
            painter.drawLine(box.left(), y, box.right(), y);
        } else {
            const int x = box.left() + bit * kBitStep;
            painter.drawLine(x, box.top(), x, box.bottom());
        }
    }
    painter.setPen(kBitNumberColour);
    painter.setFont(pictureFont(11, true));
    if (upright) {
        painter.drawText(QRect(box.left(), box.top() - kNumberRoom, box.width(), kNumberRoom),
                         Qt::AlignCenter, firstEndBit(scan));
        // `QRect::bottom()` is the last row inside the rectangle, hence the added 1 to start just
        // past it; `right()` below works the same way.
        painter.drawText(QRect(box.left(), box.bottom() + 1, box.width(), kNumberRoom),
                         Qt::AlignCenter, secondEndBit(scan));
    } else {
        painter.drawText(QRect(box.left() - kNumberRoom, box.top(), kNumberRoom, box.height()),
                         Qt::AlignCenter, firstEndBit(scan));
        painter.drawText(QRect(box.right() + 1, box.top(), kNumberRoom, box.height()),
                         Qt::AlignCenter, secondEndBit(scan));
    }
}

void drawArrowHead(QPainter& painter, QPointF tip, QPointF from) {
    // The line runs from the tip back along the shaft. Changing its angle keeps the tip and the
    // length, so the two corners lie 7 pixels from the tip, 25 degrees to either side. `tip` and
    // `from` must differ, since a line of no length has no direction.
    const QLineF back(tip, from);
    QLineF side = back;
    side.setLength(7);
    QPolygonF head;
    head << tip;
    side.setAngle(back.angle() + 25);
    head << side.p2();
    side.setAngle(back.angle() - 25);
    head << side.p2();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kArrowColour);
    painter.drawPolygon(head);
}

void drawArrow(QPainter& painter, QPointF from, QPointF to, Qt::PenStyle style = Qt::SolidLine) {
    // Antialiasing is meant for the slanted arrows; restoring the painter keeps it away from the
    // boxes' straight lines and also undoes the pen and brush set by the arrow head.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(kArrowColour, 1.5, style));
    painter.drawLine(from, to);
    drawArrowHead(painter, to, from);
    painter.restore();
}

// Left to right: an arrow, dots for the bytes in between, an arrow.
void drawByteRun(QPainter& painter, int left, int right, int y) {
    // The arrows leave a gap of 32 pixels for the dots. From 38 to 175 the middle is 106: one
    // arrow ends at 90, the dots sit at 98, 106 and 114, and the other arrow starts at 122.
    const int middle = (left + right) / 2;
    drawArrow(painter, QPointF(left, y), QPointF(middle - 16, y));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kArrowColour);
    for (int dot = -1; dot <= 1; ++dot) painter.drawEllipse(QPointF(middle + 8 * dot, y), 1.6, 1.6);
    drawArrow(painter, QPointF(middle + 16, y), QPointF(right, y));
}

void drawDotsDown(QPainter& painter, int x, int top, int bottom) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(kArrowColour);
    const int middle = (top + bottom) / 2;
    for (int dot = -1; dot <= 1; ++dot) painter.drawEllipse(QPointF(x, middle + 6 * dot), 1.6, 1.6);
}

void drawByteName(QPainter& painter, QRect place, int flags, const QString& name) {
    painter.setPen(Qt::black);
    painter.setFont(pictureFont(12));
    painter.drawText(place, flags, name);
}

// Bytes are columns of a band of 8 rows; the bands run top to bottom.
void drawVerticalScan(QPainter& painter, ScanMode scan) {
    const int left = 14;
    // Positions are counted back from the far edges. In a picture 213 wide and 214 high, `right`
    // is 179 and `bottom` is 120. The margins above and below the boxes, 18 and 22, exceed the 12
    // pixels a bit number needs.
    const int right = kScanPictureWidth - 14 - kByteThickness;
    const int top = 18;
    const int bottom = kScanPictureHeight - 22 - kByteLength;
    for (QPoint corner :
         {QPoint(left, top), QPoint(right, top), QPoint(left, bottom), QPoint(right, bottom)}) {
        drawByteBox(painter, QRect(corner, QSize(kByteThickness, kByteLength)), true, scan);
    }
    drawByteRun(painter, left + kByteThickness + 4, right - 4, top + 6);
    drawByteRun(painter, left + kByteThickness + 4, right - 4, bottom + kByteLength - 6);
    drawByteName(painter, QRect(left + kByteThickness + 6, top + 20, 80, 20),
                 Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("байт 0"));
    drawByteName(painter, QRect(right - 86, bottom + 32, 80, 20), Qt::AlignRight | Qt::AlignVCenter,
                 QStringLiteral("байт n"));
    // Runs from beside the lower end of the top right box to beside the upper end of the bottom
    // left one: the last byte of a band leads to the first byte of the next.
    drawArrow(painter, QPointF(right - 2, top + kByteLength - 4),
              QPointF(left + kByteThickness + 4, bottom + 4), Qt::DashLine);
}

// Bytes are 8 pixels of a row, left to right; the rows run top to bottom.
void drawHorizontalScan(QPainter& painter, ScanMode scan) {
    // Bit numbers stand at the sides here, so `kNumberRoom` is taken from the width. In a picture
    // 213 wide, `left` is 16 and `right` is 125.
    const int left = 4 + kNumberRoom;
    const int right = kScanPictureWidth - 4 - kNumberRoom - kByteLength;
    const int top = 24;
    const int bottom = kScanPictureHeight - 24 - kByteThickness;
    for (QPoint corner :
         {QPoint(left, top), QPoint(right, top), QPoint(left, bottom), QPoint(right, bottom)}) {
        drawByteBox(painter, QRect(corner, QSize(kByteLength, kByteThickness)), false, scan);
    }
    drawByteRun(painter, left, right + kByteLength, top - 10);
    drawByteRun(painter, left, right + kByteLength, bottom + kByteThickness + 10);
    drawByteName(painter, QRect(left, top + kByteThickness + 2, kByteLength, 18), Qt::AlignCenter,
                 QStringLiteral("байт 0"));
    // The label is 18 high and starts 20 above the box, which leaves a gap of 2 pixels.
    drawByteName(painter, QRect(right, bottom - 20, kByteLength, 18), Qt::AlignCenter,
                 QStringLiteral("байт n"));
    drawDotsDown(painter, left + kByteLength / 2, top + kByteThickness + 22, bottom - 24);
    drawDotsDown(painter, right + kByteLength / 2, top + kByteThickness + 22, bottom - 24);
    // The tip stops 12 pixels right of the left box's centre, clear of the column of dots there.
    drawArrow(painter, QPointF(right + kByteLength / 2, top + kByteThickness + 18),
              QPointF(left + kByteLength / 2 + 12, bottom - 18), Qt::DashLine);
}

}  // namespace

void drawScanIllustration(QPainter& painter, int scanNumber) {
    // The number is an index into `kByteScans` and is not checked, so the caller must keep it in
    // range.
    const ScanMode scan = kByteScans[static_cast<std::size_t>(scanNumber)];
    painter.fillRect(0, 0, kScanPictureWidth, kScanPictureHeight, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the given width and height, so subtracting 3
    // leaves a white margin of one pixel on every side.
    painter.drawRect(1, 1, kScanPictureWidth - 3, kScanPictureHeight - 3);
    if (isVerticalScan(scan)) {
        drawVerticalScan(painter, scan);
    } else {
        drawHorizontalScan(painter, scan);
    }
}

QPixmap builtInScanPicture() {
    QImage image(kScanPictureWidth, kScanPictureHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    drawScanIllustration(painter, Vertical1);
    // Painting has to finish before the image is converted.
    painter.end();
    return QPixmap::fromImage(image);
}

QPixmap scanPicture(const std::optional<Picture>& picture) {
    // A missing picture and one with a zero or negative side both get the drawn diagram.
    if (!picture || picture->width <= 0 || picture->height <= 0) return builtInScanPicture();
    QImage image(picture->width, picture->height, QImage::Format_RGB32);
    for (int y = 0; y < picture->height; ++y) {
        for (int x = 0; x < picture->width; ++x) {
            image.setPixel(
                x, y,
                0xFF000000u | picture->pixels[static_cast<std::size_t>(y) * picture->width + x]);
        }
    }
    return QPixmap::fromImage(image);
}

}  // namespace tsl
