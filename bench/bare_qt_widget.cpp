// The floor of the start-up benchmark: a bare Qt widget program, started and timed like Tavolin,
// that shows one window, serves its events once and ends.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 600);
    window.show();
    QApplication::processEvents();
    return 0;
}
