// Pellund: the grade calculator.
#include "calculator/Form1.h"
#include "common/WindowPlacer.h"
#include "common/core/DataFolder.h"
#include "platform/Fonts.h"
#include "platform/Translations.h"
#include "platform/core/ProcessStart.h"
#include "platform/core/StaleTemps.h"

#include <QApplication>

int main(int argc, char **argv)
{
    platform::startProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Pellund");
    platform::installToolkitTranslation(app);
    platform::installInterfaceFonts();
    common::WindowPlacer::placeEveryWindow();
    platform::removeStaleTemporaries(common::dataFolder());
    calculator::Form1 window;
    // The frame kept for the window manager counts before the window is first shown.
    (new common::WindowPlacer(&window, common::WindowPlacer::Kept::Frame))->start();
    // The command line as one text, as the program has always read it.
    window.Load(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
    window.show();
    return app.exec();
}
