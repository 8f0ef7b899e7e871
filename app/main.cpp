// Tavolin: the timetable planner.
#include "app/Startup.h"
#include "app/core/Install.h"
#include "app/frmDemo.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tavolin");
    app::installDataFolder();

    app::frmDemo window;
    app::attachStartup(window, app::commandLineText(QCoreApplication::arguments()));
    if (!window.Load())
        return 0;
    return app.exec();
}
