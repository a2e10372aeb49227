// The gtest main of every test that needs windows: an offscreen
// QApplication with the Tahoma-compatible faces loaded. Link the target
// tv_toolkit_testmain instead of GTest::gtest_main.
#include <gtest/gtest.h>

#include <QApplication>

#include "toolkit/application.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Tests never open windows on the user's desktop unless asked to.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    toolkit::LoadFonts();
    return RUN_ALL_TESTS();
}
