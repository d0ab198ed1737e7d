#pragma once

#include <optional>
#include <string>

#include "font/font_image.h"
#include "platform/platform.h"

namespace tsl {

// The path of a scan's illustration under a folder: Model/v<scan>.bmp.
std::string scanIllustrationPath(const std::string& folder, ScanMode scan);

// The illustration of a byte scan, looked for under the current folder first and
// then beside the program, so that a user who starts the editor from another
// folder still sees it. Nothing when neither file can be read as a picture; the
// dialog then keeps the picture it shows.
std::optional<Picture> loadScanIllustration(Platform& platform, ScanMode scan);

}  // namespace tsl
