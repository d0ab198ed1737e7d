/*
 * Runs the scan dialog modally, passing no parent, until it closes.
 */
#include "app/qt_platform.h"
#include "app/scan_dialog_view.h"
#include "editor/scan_dialog.h"

namespace tsl {

void QtPlatform::showModal(ScanDialog& dialog) {
    ScanDialogView view(dialog);
    view.exec();
}

}  // namespace tsl
