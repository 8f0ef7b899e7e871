// Tavolin: the timetable planner.
#include "app/Startup.h"
#include "app/core/Install.h"
#include "app/core/Launcher.h"
#include "app/core/Shell.h"
#include "app/frmDemo.h"
#include "catalogue/core/Fetch.h"
#include "platform/Translations.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tavolin");
    platform::installToolkitTranslation(app);
    // What an installer would have put in the data folder: settings templates and the helpers.
    app::installDataFolder();
    app::installLauncher();
    catalogue::installDownloadHelper();

    app::frmDemo window;
    window.setCommandLine(app::commandLineText(QCoreApplication::arguments()));
    if (!window.Load())
        return 0;
    // Set only by the start-up benchmark, which times the whole process from its launch to the
    // ready text (bench/startup_bench.cpp).
    if (qEnvironmentVariableIsSet("TAVOLIN_BENCH_EXIT_AT_READY"))
        return window.statustext() == app::readyText() ? 0 : 3;
    return app.exec();
}
