// Tavolin: the timetable planner.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tavolin");
    QWidget window;
    window.setObjectName("frmDemo");
    window.setWindowTitle("Tavolin 1.6B");
    window.show();
    return app.exec();
}
