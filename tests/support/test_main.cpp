// Test entry: one QApplication for the whole program, headless unless told otherwise, with the
// programs' own fonts, and a private data folder so that no test touches the user's own files. The
// desktop's settings are private too (a configuration folder of its own, GIO's settings kept in a
// file there, no desktop named): no test reads the user's proxy setting, and a test that needs
// one writes it there.
#include "platform/Fonts.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir appdata;
    qputenv("APPDATA", appdata.path().toUtf8());
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    qputenv("GSETTINGS_BACKEND", "keyfile");
    qunsetenv("XDG_CURRENT_DESKTOP");
    QApplication app(argc, argv);
    platform::installInterfaceFonts();
    ::testing::InitGoogleTest(&argc, argv);
    // The disabled tests are the bodies that a test starts in a program of its own
    // (support/ChildProcess.h), never run alone: the list that ctest takes its tests from leaves
    // them out, so that it reports no tests that did not run.
    if (GTEST_FLAG_GET(list_tests) && GTEST_FLAG_GET(filter) == "*")
        GTEST_FLAG_SET(filter, "-*DISABLED_*");
    return RUN_ALL_TESTS();
}
