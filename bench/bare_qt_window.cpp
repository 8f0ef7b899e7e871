// The floor of the start-up benchmark: a bare Qt program, started and timed like Tavolin, that
// shows one window with a line of Korean text in the interface font and ends once that window's
// first frame is painted. Ending before the first paint would show nothing on a display (there
// the window is mapped and exposed only after the server and the window manager have answered),
// and Latin text would spare it the Korean glyphs every window of the program draws.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

class Window : public QLabel
{
public:
    using QLabel::QLabel;
    bool painted = false;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        painted = true;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The interface font as the programs set it (platform/Fonts.cpp): NanumGothic 9 points,
    // stems on whole pixels.
    QFont font(QStringLiteral("NanumGothic"), 9);
    font.setHintingPreference(QFont::PreferFullHinting);
    QApplication::setFont(font);
    Window window(QStringLiteral("수강편람에서 과목을 찾아 시간표에 넣어 보세요"));
    window.resize(800, 600);
    window.show();
    // A display that never exposes the window would hold the benchmark until its own limit.
    QTimer::singleShot(30000, [] {
        std::fputs("the window was not painted within 30 s\n", stderr);
        std::_Exit(2);
    });
    // The paint and the flush of its frame to the display are one call of the toolkit: once the
    // pass that painted returns, the frame has been handed over.
    while (!window.painted)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return 0;
}
