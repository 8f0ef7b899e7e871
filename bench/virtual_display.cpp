// A virtual display (Xvfb) held by a window manager, for timing the start-up on a display:
// `tavolin-bench-display MANAGER [WIDTHxHEIGHT]` starts it (tests/support/VirtualDisplay.h: the
// same displays the window-fit tests start), prints its name (":123") on a line of its own, and
// keeps it until its standard input ends or it is told to stop; then everything it started ends.
#include "support/VirtualDisplay.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {
void interrupt(int) {}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString manager = args.value(1);
    if (manager.isEmpty() || !VirtualDisplay::managers().contains(manager)) {
        std::fprintf(stderr, "usage: %s {%s} [WIDTHxHEIGHT]\n", argv[0],
                     qPrintable(VirtualDisplay::managers().join(QLatin1Char('|'))));
        return 2;
    }
    if (!VirtualDisplay::available(manager)) {
        std::fprintf(stderr, "%s or Xvfb is not installed (scripts/setup installs them)\n", qPrintable(manager));
        return 1;
    }
    const QStringList size = args.value(2, QStringLiteral("1920x1080")).split(QLatin1Char('x'));
    VirtualDisplay display;
    if (const QString failure = display.start(QSize(size.value(0).toInt(), size.value(1).toInt()), manager);
        !failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        return 1;
    }
    std::printf("%s\n", qPrintable(display.display()));
    std::fflush(stdout);
    // A signal interrupts the read (no SA_RESTART), so that the display ends with this process.
    struct sigaction stop {};
    stop.sa_handler = interrupt;
    sigemptyset(&stop.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &stop, nullptr);
    char buffer[256];
    while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    return 0;
}
