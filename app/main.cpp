// Tavolin: the timetable planner.
#include "app/Program.h"
#include "app/SingleInstance.h"
#include "app/core/Shell.h"
#include "app/frmDemo.h"
#include "common/core/CatalogDb.h"
#include "platform/Fonts.h"
#include "platform/Translations.h"
#include "platform/WindowFit.h"
#include "platform/core/Db.h"
#include "platform/core/ProcessStart.h"

#include <QApplication>

int main(int argc, char **argv)
{
    platform::startProcess();
    // Two pieces of the start run on threads of their own, beside the toolkit's start and the
    // window's construction: the font configuration, which the first text waits for, and the
    // catalogue key's derivation, which the start's first open of the catalogue waits for.
    platform::FontConfigAhead fontConfig;
    const platform::KeyAhead catalogueKey(common::catalogPath(), QString::fromLatin1(common::catalogPassword));
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tavolin");
    platform::installToolkitTranslation(app);
    platform::installInterfaceFonts();
    platform::installWindowFit();
    app::SingleInstance instance;
    // The window's first text would read the configuration again rather than wait for the
    // thread (fontconfig makes one where it finds none made yet).
    fontConfig.wait();
    const std::unique_ptr<app::frmDemo> window = app::startTavolin(instance, QCoreApplication::arguments());
    if (!window)
        return 0;
    // Set only by the start-up benchmark, which times the whole process from its launch to the
    // ready text (bench/startup_bench.cpp).
    if (qEnvironmentVariableIsSet("TAVOLIN_BENCH_EXIT_AT_READY"))
        return window->statustext() == app::readyText() ? 0 : 3;
    return app.exec();
}
