// Pellund: the grade calculator.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Pellund");
    QWidget window;
    window.setWindowTitle("Pellund");
    window.show();
    return app.exec();
}
