// Tavolin: the timetable planner.
#include "app/Program.h"
#include "app/SingleInstance.h"
#include "app/StartThreads.h"
#include "app/core/Shell.h"
#include "app/frmDemo.h"
#include "common/WindowPlacer.h"
#include "platform/Fonts.h"
#include "platform/Translations.h"
#include "platform/core/ProcessStart.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char **argv)
{
    platform::startProcess();
    // The font configuration and the catalogue key, on threads of their own beside the toolkit's
    // start. TAVOLIN_TEST_HOLD_START_THREADS is a test's hook (tests/app/startthreads_test.cpp):
    // the application object is then made only once they have done their first work, while
    // they are alive.
    app::StartThreads ahead(std::getenv("TAVOLIN_TEST_HOLD_START_THREADS") != nullptr);
    ahead.waitForFirstWork();
    QApplication app(argc, argv);
    ahead.release();
    QApplication::setApplicationName("Tavolin");
    platform::installToolkitTranslation(app);
    platform::installInterfaceFonts();
    common::WindowPlacer::placeEveryWindow();
    app::SingleInstance instance;
    ahead.waitForFonts();
    const std::unique_ptr<app::frmDemo> window = app::startTavolin(instance, QCoreApplication::arguments());
    if (!window)
        return 0;
    // Set only by the start-up benchmark, which times the whole process from its launch to the
    // ready text (bench/startup_bench.cpp).
    if (qEnvironmentVariableIsSet("TAVOLIN_BENCH_EXIT_AT_READY"))
        return window->statustext() == app::readyText() ? 0 : 3;
    return app.exec();
}
