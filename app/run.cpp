/*
 * Starts the program: checks for a display, builds the application, platform, program and window,
 * then runs the event loop. The order of these locals matters, since each uses earlier ones and
 * they are destroyed in reverse.
 */
#include "app/run.h"

#include <QApplication>
#include <QFont>
#include <cstdio>
#include <cstdlib>

#include "app/main_window_view.h"
#include "app/program.h"
#include "app/qt_platform.h"

namespace tsl {

namespace {

bool haveDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as missing.
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

}  // namespace

void applyProgramLook() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(9);
    QApplication::setFont(font);
    QtPlatform::installRussian();
}

int runTessaline(int argc, char** argv, Build build) {
    // Checked before QApplication is built, because Qt ends the process itself when it cannot open
    // a display.
    if (!haveDisplay()) {
        std::fprintf(stderr,
                     "Tessaline needs a graphical display, and none was found (DISPLAY is not "
                     "set).\nOn a machine without one, start it under a virtual display: "
                     "xvfb-run -a %s\n",
                     argc > 0 ? argv[0] : "tessaline");
        return 2;
    }
    QApplication application(argc, argv);
    // The font and translation must be in place before the window creates its widgets.
    applyProgramLook();
    QtPlatform platform;
    Program program(build, platform);
    MainWindowView window(program);
    platform.setMainWindow(&window);
    window.start();
    return application.exec();
}

}  // namespace tsl
