// Before a window is shown, its window manager is asked for the frame it will give it. A window
// manager that lists the question as supported but never answers it (fluxbox, for windows not
// yet shown) costs one wait, not one for each kind of window: the start shows the main window
// and then the navigator, a tool window. The frame such a window manager gives is kept for the
// next start; that of one which only answered late is not.
#include "platform/WindowFit.h"

#include "support/ChildProcess.h"
#include "support/FrameQuestions.h"
#include "support/VirtualDisplay.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

// In a program of its own on the display: the frames of the two kinds of window the start
// counts, one after the other.
TEST(FrameQuestion, DISABLED_AskedOfEachKind)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    QMainWindow main;
    main.resize(400, 300);
    QWidget tool(nullptr, Qt::Tool);
    tool.resize(200, 100);
    platform::expectedFrame(&main);
    platform::expectedFrame(&tool);
}

// Each question asked is waited for: the questions seen at the X server tell the waits.
TEST(FrameQuestion, AWindowManagerThatDoesNotAnswerIsWaitedForOnce)
{
    const struct {
        const char *manager;
        int questions;
    } cases[] = {
        {"openbox", 2}, // it answers each kind at once
        {"fluxbox", 1}, // it leaves the first unanswered: the second is not asked
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.manager);
        const QString manager = QString::fromLatin1(c.manager);
        if (!VirtualDisplay::available(manager))
            GTEST_SKIP() << "Xvfb and " << c.manager << " are not installed (scripts/setup installs them)";
        VirtualDisplay display;
        const QString failed = display.start(QSize(1366, 768), manager);
        ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
        FrameQuestions questions(display.display());
        ASSERT_TRUE(questions.listening());
        auto child = childprocess::start(QStringLiteral("FrameQuestion.DISABLED_AskedOfEachKind"),
                                         {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                                          {QStringLiteral("DISPLAY"), display.display()}});
        const QString output = childprocess::finish(*child);
        EXPECT_TRUE(child->exitStatus() == QProcess::NormalExit && child->exitCode() == 0) << output.toStdString();
        EXPECT_EQ(questions.asked(), c.questions);
    }
}

// In a program of its own on the display: the window manager is held while it is asked, as a
// loaded machine may hold it, and let go; then a window is shown. Once the window is framed, the
// frame to keep for the next start is the window's own under a window manager that never
// answers, and none under one that answered late.
TEST(FrameQuestion, DISABLED_AskedWhileTheWindowManagerIsHeld)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    const pid_t manager = pid_t(qEnvironmentVariableIntValue("TAVOLIN_CHILD_MANAGER_PID"));
    const bool answers = qEnvironmentVariable("TAVOLIN_CHILD_MANAGER") != QLatin1String("fluxbox");
    ASSERT_GT(manager, 0);
    QMainWindow main;
    main.resize(400, 300);
    ASSERT_EQ(::kill(manager, SIGSTOP), 0);
    platform::expectedFrame(&main);
    ASSERT_EQ(::kill(manager, SIGCONT), 0);
    main.show();
    QElapsedTimer clock;
    clock.start();
    std::optional<platform::ManagerFrame> kept;
    // A window manager sets the frame's extents as it frames the window; a little while more
    // for any other answer to come.
    while (clock.elapsed() < 60000 && (platform::currentFrame(&main).isNull() || (!answers && !kept))) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
        kept = platform::frameToKeep(&main);
    }
    ASSERT_FALSE(platform::currentFrame(&main).isNull()) << "the window was never framed";
    if (answers) {
        QThread::msleep(200);
        QCoreApplication::processEvents();
        EXPECT_FALSE(platform::frameToKeep(&main)) << "the frame of a window manager that answers was kept";
        return;
    }
    ASSERT_TRUE(kept) << "nothing kept";
    EXPECT_EQ(kept->manager, QStringLiteral("Fluxbox"));
    EXPECT_EQ(kept->frame, platform::currentFrame(&main));
}

class HeldWindowManager : public ::testing::TestWithParam<const char *>
{
};

TEST_P(HeldWindowManager, TheFrameKeptIsOnlyThatOfAWindowManagerThatNeverAnswers)
{
    const QString manager = QString::fromLatin1(GetParam());
    if (!VirtualDisplay::available(manager))
        GTEST_SKIP() << "Xvfb and " << GetParam() << " are not installed (scripts/setup installs them)";
    VirtualDisplay display;
    const QString failed = display.start(QSize(1024, 768), manager);
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    auto child = childprocess::start(
        QStringLiteral("FrameQuestion.DISABLED_AskedWhileTheWindowManagerIsHeld"),
        {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
         {QStringLiteral("DISPLAY"), display.display()},
         {QStringLiteral("TAVOLIN_CHILD_MANAGER"), manager},
         {QStringLiteral("TAVOLIN_CHILD_MANAGER_PID"), QString::number(display.managerProcessId())}});
    const QString output = childprocess::finish(*child);
    // Never left held, whatever the child did.
    ::kill(pid_t(display.managerProcessId()), SIGCONT);
    EXPECT_TRUE(child->exitStatus() == QProcess::NormalExit && child->exitCode() == 0) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Managers, HeldWindowManager, ::testing::Values("openbox", "fluxbox"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });
