#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/run.h"
#include "support/temp_folder.h"

int main(int argc, char** argv) {
    // The widget tests need no display; a screenshot run sets its own platform.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // --locale=NAME runs the tests as if LANG and LC_ALL named it: the application
    // takes its locale from the environment as it starts.
    constexpr std::string_view kLocale = "--locale=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (!argument.starts_with(kLocale)) continue;
        const std::string name(argument.substr(kLocale.size()));
        setenv("LANG", name.c_str(), 1);
        setenv("LC_ALL", name.c_str(), 1);
    }
    // Qt's file dialog keeps its columns and folders in the user's settings: the
    // tests start from none and leave none behind.
    const tsl::TempFolder settings;
    setenv("XDG_CONFIG_HOME", settings.path().c_str(), 1);
    QApplication application(argc, argv);
    tsl::applyProgramLook();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
