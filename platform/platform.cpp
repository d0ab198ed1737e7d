/*
 * Joins a folder and a relative path, adding a slash only where needed.
 */
#include "platform/platform.h"

namespace tsl {

std::string joinPath(const std::string& folder, const std::string& relative) {
    // An empty folder must not yield "/name", which would point at the root.
    if (folder.empty()) return relative;
    if (folder.back() == '/') return folder + relative;
    return folder + "/" + relative;
}

}  // namespace tsl
