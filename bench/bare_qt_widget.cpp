// The floor of the start-up benchmark: a bare Qt widget program, started and timed like Tavolin,
// that shows one window with a line of text (so that the toolkit finds its fonts, as any window
// with text does), serves its events once and ends.
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Tavolin"));
    window.resize(800, 600);
    window.show();
    QApplication::processEvents();
    return 0;
}
