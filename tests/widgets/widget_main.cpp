#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "app/run.h"

int main(int argc, char** argv) {
    // The widget tests need no display; a screenshot run sets its own platform.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    tsl::applyProgramLook();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
