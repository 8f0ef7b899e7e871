// A second program in a test: this test program started again to run one of its disabled tests,
// on the parent's data folder, so that two processes work on one data folder as two copies of
// the program would.
#pragma once

#include "common/core/DataFolder.h"
#include "support/Waits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <QElapsedTimer>

#include <map>
#include <memory>

namespace childprocess {

inline constexpr char appdataVariable[] = "TAVOLIN_CHILD_APPDATA";

// In a child: true, and the parent's data folder is this program's from now on.
inline bool adoptParentDataFolder()
{
    const QByteArray parent = qgetenv(appdataVariable);
    if (parent.isEmpty())
        return false;
    qputenv("APPDATA", parent);
    return true;
}

inline bool isChild() { return !qEnvironmentVariableIsEmpty(appdataVariable); }

// Starts the disabled test `test` ("Suite.DISABLED_Name") of this program with the parent's data
// folder and the variables given; through the command `wrapper` when one is given (the program
// and its arguments follow the wrapper's own).
inline std::unique_ptr<QProcess> start(const QString &test, const std::map<QString, QString> &variables = {},
                                       const QStringList &wrapper = {})
{
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(appdataVariable), qEnvironmentVariable("APPDATA"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const auto &[k, v] : variables)
        env.insert(k, v);
    child->setProcessEnvironment(env);
    child->setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments{QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_also_run_disabled_tests"),
                          QStringLiteral("--gtest_filter=") + test};
    if (!wrapper.isEmpty())
        arguments = wrapper + arguments;
    child->start(arguments.first(), arguments.mid(1));
    child->waitForStarted(waits::kHangMs);
    return child;
}

// Waits, serving this program's events, until the file exists or the child ended; true when the
// file is there.
inline bool waitForFile(QProcess &child, const QString &path, int timeoutMs = 120000)
{
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(path) && child.state() != QProcess::NotRunning && t.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return QFile::exists(path);
}

// Waits for the child's end, serving events; its output for a failure message.
inline QString finish(QProcess &child, int timeoutMs = 180000)
{
    QElapsedTimer t;
    t.start();
    while (child.state() != QProcess::NotRunning && t.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        child.waitForFinished(20);
    }
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished(5000);
    }
    return QString::fromLocal8Bit(child.readAll());
}

// In a child: waits, serving events, until the parent creates the file (at most timeoutMs).
inline void waitForParent(const QString &path, int timeoutMs = 120000)
{
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(path) && t.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

// A folder that not even root may write. The tests may run as root, who writes any file whatever
// its permissions; a read-only mount refuses root too. The child runs in a mount namespace of its
// own (and a user namespace, so that no privilege is needed), in which the folder is mounted
// again, read-only, over itself; the parent and every other process see it as it was.
inline QStringList readOnlyFolderWrapper(const QString &folder)
{
    return {QStringLiteral("unshare"), QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
            QStringLiteral("mount --bind -o ro \"$0\" \"$0\" && exec \"$@\""), folder};
}

// Whether this machine lets a child have a read-only folder so.
inline bool canMountReadOnly()
{
    static const bool can = [] {
        QTemporaryDir dir;
        QProcess probe;
        probe.start(QStringLiteral("unshare"),
                    readOnlyFolderWrapper(dir.path()).mid(1)
                        + QStringList{QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("! touch \"$0/x\""), dir.path()});
        return probe.waitForFinished(waits::kHangMs) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0
               && !QFile::exists(dir.filePath(QStringLiteral("x")));
    }();
    return can;
}

inline void touch(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
}

} // namespace childprocess
