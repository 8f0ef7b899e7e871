// One Tavolin per data folder: a second copy is refused and the first copy's window comes
// forward; a first copy that was killed does not keep later copies out.
#include "app/SingleInstance.h"

#include "common/core/DataFolder.h"
#include "support/ChildProcess.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace {

// The first copy, in a program of its own: its window minimised, it waits to be asked forward
// and says so in the file "forward" of TAVOLIN_CHILD_SIGNALS. With TAVOLIN_CHILD_DIE it is
// killed as soon as it stands.
TEST(SingleInstance, DISABLED_FirstCopy)
{
    ASSERT_TRUE(childprocess::adoptParentDataFolder());
    const QDir signalsDir(qEnvironmentVariable("TAVOLIN_CHILD_SIGNALS"));
    app::SingleInstance instance;
    ASSERT_TRUE(instance.first());
    QWidget window;
    window.showMinimized();
    instance.bringForward = [&] {
        app::bringWindowForward(window);
        if (window.isVisible() && !(window.windowState() & Qt::WindowMinimized))
            childprocess::touch(signalsDir.filePath(QStringLiteral("forward")));
    };
    childprocess::touch(signalsDir.filePath(QStringLiteral("standing")));
    if (!qEnvironmentVariableIsEmpty("TAVOLIN_CHILD_DIE"))
        ::kill(::getpid(), SIGKILL);
    childprocess::waitForParent(signalsDir.filePath(QStringLiteral("forward")), 60000);
    EXPECT_TRUE(QFile::exists(signalsDir.filePath(QStringLiteral("forward"))));
}

TEST(SingleInstance, SecondCopyIsRefusedAndBringsTheFirstForward)
{
    QTemporaryDir signalsDir;
    auto first = childprocess::start(QStringLiteral("SingleInstance.DISABLED_FirstCopy"),
                                     {{QStringLiteral("TAVOLIN_CHILD_SIGNALS"), signalsDir.path()}});
    ASSERT_TRUE(childprocess::waitForFile(*first, signalsDir.filePath(QStringLiteral("standing"))))
        << childprocess::finish(*first).toStdString();

    {
        app::SingleInstance second;
        EXPECT_FALSE(second.first());
        EXPECT_TRUE(second.askFirstForward());
    }
    const QString output = childprocess::finish(*first);
    EXPECT_EQ(first->exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(first->exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(QFile::exists(signalsDir.filePath(QStringLiteral("forward"))));

    // The first copy has ended: the next one is the first again.
    app::SingleInstance next;
    EXPECT_TRUE(next.first());
}

TEST(SingleInstance, KilledFirstCopyDoesNotKeepTheNextOut)
{
    QTemporaryDir signalsDir;
    auto first = childprocess::start(QStringLiteral("SingleInstance.DISABLED_FirstCopy"),
                                     {{QStringLiteral("TAVOLIN_CHILD_SIGNALS"), signalsDir.path()},
                                      {QStringLiteral("TAVOLIN_CHILD_DIE"), QStringLiteral("1")}});
    const QString output = childprocess::finish(*first);
    ASSERT_EQ(first->exitStatus(), QProcess::CrashExit) << output.toStdString();
    ASSERT_TRUE(QFile::exists(signalsDir.filePath(QStringLiteral("standing"))));

    app::SingleInstance next;
    EXPECT_TRUE(next.first());
    // And it is the one a later copy reaches.
    bool forward = false;
    next.bringForward = [&] { forward = true; };
    app::SingleInstance later;
    EXPECT_FALSE(later.first());
    EXPECT_TRUE(later.askFirstForward());
    for (int i = 0; i < 200 && !forward; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(forward);
}

} // namespace
