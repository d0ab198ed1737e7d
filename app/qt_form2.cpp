/*
 * Runs the font parameters dialog modally over the main window, centred, until it closes.
 */
#include "app/font_parameters_view.h"
#include "app/qt_platform.h"
#include "editor/font_parameters_dialog.h"

namespace tsl {

void QtPlatform::showModal(FontParametersDialog& dialog) {
    FontParametersView view(dialog, mainWindow());
    view.centreOnScreen();
    view.exec();
}

}  // namespace tsl
