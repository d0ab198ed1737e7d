/*
 * Starts a main window whose dialogs and questions are answered by a script, and hides it when the
 * test ends.
 */
#pragma once

#include "app/main_window_view.h"
#include "app/program.h"
#include "support/scripted_platform.h"

namespace tsl {

// A real main window over the scripted platform.
struct WindowFixture {
    explicit WindowFixture(Build build = Build::Tsl252)
        : program(build, platform), window(program) {
        window.start();
    }
    // hide() sends no close event, so unsaved changes raise no question here.
    ~WindowFixture() { window.hide(); }

    template <typename T>
    T* find(const char* name) {
        return window.findChild<T*>(QString::fromLatin1(name));
    }

    // The order matters: program is built on platform, and window on program.
    ScriptedPlatform platform;
    Program program;
    MainWindowView window;
};

}  // namespace tsl
