/*
 * Picks the view by the dialog's runtime type and blocks until it closes; the outcome stays in the
 * caller's `dialog`, and an unrecognised type shows nothing.
 */
#include "app/font_parameters_view.h"
#include "app/qt_platform.h"
#include "app/scan_dialog_view.h"
#include "app/window_placement.h"
#include "editor/font_parameters_dialog.h"
#include "editor/scan_dialog.h"

namespace tsl {

void QtPlatform::showModal(ModalDialog& dialog) {
    beforeModal();
    if (auto* parameters = dynamic_cast<FontParametersDialog*>(&dialog)) {
        FontParametersView view(*parameters, mainWindow());
        centreOnScreen(view, {FontParametersView::kClientWidth, FontParametersView::kClientHeight});
        view.exec();
    } else if (auto* scan = dynamic_cast<ScanDialog*>(&dialog)) {
        // This view centres itself in its constructor, unlike the one above.
        ScanDialogView view(*scan);
        view.exec();
    }
}

}  // namespace tsl
