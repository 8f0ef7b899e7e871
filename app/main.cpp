// Tavolin: the timetable planner.
#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "app/core/Install.h"
#include "app/core/Launcher.h"
#include "app/core/Shell.h"
#include "app/frmDemo.h"
#include "catalogue/core/Fetch.h"
#include "common/core/DataFolder.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/Translations.h"
#include "platform/core/ProcessStart.h"
#include "platform/core/StaleTemps.h"

#include <QApplication>

int main(int argc, char **argv)
{
    platform::startProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tavolin");
    platform::installToolkitTranslation(app);
    platform::installInterfaceFonts();
    // One Tavolin per data folder: a second copy would write the same favourites, timetable
    // and settings files as the first and lose what the first wrote.
    app::SingleInstance instance;
    if (!instance.first()) {
        instance.askFirstForward();
        platform::warn(nullptr, app::alreadyRunningText(), QString::fromUtf8(app::alreadyRunningTitle));
        return 0;
    }
    platform::removeStaleTemporaries(common::dataFolder());
    // What an installer would have put in the data folder: settings templates and the helpers.
    app::installDataFolder();
    app::installLauncher();
    catalogue::installDownloadHelper();

    app::frmDemo window;
    instance.bringForward = [&window] { app::bringWindowForward(window); };
    window.setCommandLine(app::commandLineText(QCoreApplication::arguments()));
    if (!window.Load())
        return 0;
    // Set only by the start-up benchmark, which times the whole process from its launch to the
    // ready text (bench/startup_bench.cpp).
    if (qEnvironmentVariableIsSet("TAVOLIN_BENCH_EXIT_AT_READY"))
        return window.statustext() == app::readyText() ? 0 : 3;
    return app.exec();
}
