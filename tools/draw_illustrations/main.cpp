// Draws the four scan illustrations Model/v0.bmp .. v3.bmp that the font
// parameters and scan dialogs show: 24-bit Windows bitmaps of 213 x 214 pixels.
// Usage: draw_illustrations <folder>; the drawn files are committed in Model/.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "app/scan_picture.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder to write v0.bmp .. v3.bmp into>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (int scan = 0; scan < 4; ++scan) {
        QImage image(tsl::kScanPictureWidth, tsl::kScanPictureHeight, QImage::Format_RGB888);
        QPainter painter(&image);
        tsl::drawScanIllustration(painter, scan);
        painter.end();
        const QString path = folder.filePath(QStringLiteral("v%1.bmp").arg(scan));
        if (!image.save(path, "BMP")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
