#include "app/qt_platform.h"
#include "editor/scan_dialog.h"

namespace tsl {

void QtPlatform::showModal(ScanDialog&) {}

}  // namespace tsl
