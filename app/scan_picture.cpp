#include "app/scan_picture.h"

#include <QImage>
#include <QPainter>

namespace tsl {

QPixmap builtInScanPicture() {
    QPixmap pixmap(213, 214);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 212, 213);
    return pixmap;
}

QPixmap scanPicture(const std::optional<Picture>& picture) {
    if (!picture || picture->width <= 0 || picture->height <= 0) return builtInScanPicture();
    QImage image(picture->width, picture->height, QImage::Format_RGB32);
    for (int y = 0; y < picture->height; ++y) {
        for (int x = 0; x < picture->width; ++x) {
            image.setPixel(x, y, 0xFF000000u | picture->pixels[static_cast<std::size_t>(y) * picture->width + x]);
        }
    }
    return QPixmap::fromImage(image);
}

}  // namespace tsl
