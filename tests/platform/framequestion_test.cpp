// Before a window is shown, its window manager is asked for the frame it will give it. A window
// manager that lists the question as supported but never answers it (fluxbox, for windows not
// yet shown) costs one wait, not one for each kind of window: the start shows the main window
// and then the navigator, a tool window.
#include "platform/WindowFit.h"

#include "support/ChildProcess.h"
#include "support/VirtualDisplay.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <gtest/gtest.h>

// In a program of its own on the display: the two questions the start asks, one after the other.
TEST(FrameQuestion, DISABLED_AskedOfEachKind)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    QMainWindow main;
    main.resize(400, 300);
    QWidget tool(nullptr, Qt::Tool);
    tool.resize(200, 100);
    QElapsedTimer clock;
    clock.start();
    platform::expectedFrame(&main);
    const qint64 first = clock.restart();
    platform::expectedFrame(&tool);
    const qint64 second = clock.elapsed();
    // The wait for an answer is half a second; one that comes, comes within milliseconds.
    if (first < 400)
        GTEST_SKIP() << "this window manager answers (" << first << " ms)";
    EXPECT_LT(second, 250) << "the window manager that did not answer was waited for again";
}

TEST(FrameQuestion, AWindowManagerThatDoesNotAnswerIsWaitedForOnce)
{
    if (!VirtualDisplay::available(QStringLiteral("fluxbox")))
        GTEST_SKIP() << "Xvfb and fluxbox are not installed (scripts/setup installs them)";
    VirtualDisplay display;
    const QString failed = display.start(QSize(1366, 768), QStringLiteral("fluxbox"));
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    auto child = childprocess::start(QStringLiteral("FrameQuestion.DISABLED_AskedOfEachKind"),
                                     {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                                      {QStringLiteral("DISPLAY"), display.display()}});
    const QString output = childprocess::finish(*child);
    EXPECT_TRUE(child->exitStatus() == QProcess::NormalExit && child->exitCode() == 0) << output.toStdString();
    EXPECT_FALSE(output.contains(QLatin1String("SKIPPED"))) << output.toStdString();
}
