// Pellund: the grade calculator.
#include "platform/Translations.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Pellund");
    platform::installToolkitTranslation(app);
    QWidget window;
    window.setWindowTitle("Pellund");
    window.show();
    return app.exec();
}
