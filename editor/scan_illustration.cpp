/*
 * Finds a scan's picture by its number, trying the current folder before the program's.
 */
#include "editor/scan_illustration.h"

namespace tsl {

std::string scanIllustrationPath(const std::string& folder, ScanMode scan) {
    // The enum value names the file: Horizontal1 gives Model/v2.bmp.
    return joinPath(folder, "Model/v" + std::to_string(scan) + ".bmp");
}

std::optional<Picture> loadScanIllustration(Platform& platform, ScanMode scan) {
    if (auto picture = platform.loadBitmap(scanIllustrationPath(platform.currentFolder(), scan))) {
        return picture;
    }
    return platform.loadBitmap(scanIllustrationPath(platform.programFolder(), scan));
}

}  // namespace tsl
