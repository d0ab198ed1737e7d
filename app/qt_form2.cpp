#include "app/qt_platform.h"
#include "editor/font_parameters_dialog.h"

namespace tsl {

void QtPlatform::showModal(FontParametersDialog&) {}

}  // namespace tsl
