#pragma once

#include <QPixmap>
#include <optional>

#include "platform/platform.h"

class QPainter;

namespace tsl {

inline constexpr int kScanPictureWidth = 213;
inline constexpr int kScanPictureHeight = 214;

// How a byte scan packs pixels into bytes, on a white 213 x 214 picture: four
// byte boxes in the corners of a frame, red bit numbers at the boxes' ends,
// arrows for the order of the bytes and a dashed line back to the next band or
// row. The illustration files are drawn by this too, numbered as the scans
// are: scanNumber 0..3.
void drawScanIllustration(QPainter& painter, int scanNumber);

// The picture the dialogs show before any illustration file is loaded: the
// first vertical scan.
QPixmap builtInScanPicture();

// A loaded illustration, or the built-in picture when there is none.
QPixmap scanPicture(const std::optional<Picture>& picture);

}  // namespace tsl
