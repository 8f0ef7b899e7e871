// scripts/under-load, which CI runs the test command under: the command's status comes through,
// the machine is loaded while it runs, and no busy loop outlives the script, even one killed.
#include "support/Fixtures.h"
#include "support/QStringPrinting.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <signal.h>

namespace {

QString script() { return QDir::cleanPath(fixturePath(QStringLiteral("../../scripts/under-load"))); }

// A loop that ended but was not yet reaped by whoever took it over counts as ended.
bool alive(qint64 pid)
{
    if (::kill(static_cast<pid_t>(pid), 0) != 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) != "Z";
}

// The processes the script started beside the command, as the command itself sees them: the
// script's children less the command.
const char *const kListLoops =
    "for p in $(pgrep -P $PPID); do [ \"$p\" = $$ ] || echo $p; done > \"$1.tmp\"; mv \"$1.tmp\" \"$1\"; ";

// The script started with a command that lists the loops beside it into `pids`, then runs `then`.
void startListing(QProcess &run, const QString &pids, const QString &then)
{
    run.start(script(), {QStringLiteral("sh"), QStringLiteral("-c"), QString::fromLatin1(kListLoops) + then,
                         QStringLiteral("sh"), pids});
}

QList<qint64> loopsListed(const QString &pids)
{
    QFile listed(pids);
    QList<qint64> loops;
    if (listed.open(QIODevice::ReadOnly))
        for (const QByteArray &pid : listed.readAll().split('\n'))
            if (!pid.isEmpty())
                loops.append(pid.toLongLong());
    return loops;
}

} // namespace

TEST(UnderLoad, RunsTheCommandBesideALoopOnEveryCoreAndGivesItsStatus)
{
    QTemporaryDir dir;
    const QString pids = dir.filePath(QStringLiteral("loops"));
    QProcess run;
    startListing(run, pids, QStringLiteral("exit 3"));
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 3) << run.readAll().toStdString();

    const QList<qint64> loops = loopsListed(pids);
    EXPECT_EQ(loops.size(), QThread::idealThreadCount()) << "one busy loop a core while the command ran";
    for (qint64 pid : loops)
        EXPECT_FALSE(alive(pid)) << "loop " << pid << " outlived the script";
}

TEST(UnderLoad, NoLoopOutlivesTheScriptKilledWhileItsCommandRuns)
{
    QTemporaryDir dir;
    const QString pids = dir.filePath(QStringLiteral("loops"));
    QProcess run;
    // The command waits for its input to close, which the test never does: only the kill ends it.
    startListing(run, pids, QStringLiteral("cat > /dev/null"));
    ASSERT_TRUE(run.waitForStarted());
    QDeadlineTimer hang(60000);
    while (!QFile::exists(pids) && !hang.hasExpired())
        QThread::msleep(10);
    const QList<qint64> loops = loopsListed(pids);
    ASSERT_EQ(loops.size(), QThread::idealThreadCount());

    run.kill();
    ASSERT_TRUE(run.waitForFinished(60000));
    hang.setRemainingTime(60000);
    for (qint64 pid : loops) {
        while (alive(pid) && !hang.hasExpired())
            QThread::msleep(10);
        EXPECT_FALSE(alive(pid)) << "loop " << pid << " still ran a minute after the script was killed";
    }
}
