#pragma once

#include <QPixmap>
#include <optional>

#include "platform/platform.h"

namespace tsl {

// The picture the dialogs show before any illustration file is loaded: four
// upright byte boxes of the first vertical scan (213 x 214).
QPixmap builtInScanPicture();

// A loaded illustration, or the built-in picture when there is none.
QPixmap scanPicture(const std::optional<Picture>& picture);

}  // namespace tsl
