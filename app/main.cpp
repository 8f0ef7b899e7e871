// Tavolin: the timetable planner.
#include "app/Startup.h"
#include "app/core/Install.h"
#include "app/core/Launcher.h"
#include "app/frmDemo.h"
#include "catalogue/core/Fetch.h"
#include "platform/Fonts.h"
#include "platform/Translations.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tavolin");
    platform::installToolkitTranslation(app);
    platform::installInterfaceFonts();
    // What an installer would have put in the data folder: settings templates and the helpers.
    app::installDataFolder();
    app::installLauncher();
    catalogue::installDownloadHelper();

    app::frmDemo window;
    window.setCommandLine(app::commandLineText(QCoreApplication::arguments()));
    if (!window.Load())
        return 0;
    return app.exec();
}
