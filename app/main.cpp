// Tavolin: the timetable planner.
#include "app/core/Install.h"
#include "app/frmDemo.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tavolin");
    app::installDataFolder();

    app::frmDemo window;
    if (!window.Load())
        return 0;
    return app.exec();
}
