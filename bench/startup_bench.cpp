// Start-up of the main window, from construction to the ready text, with an 8,000-course
// catalogue in the data folder; and the whole program's start-up, from its launch to the ready
// text, in a process of its own, beside a bare Qt widget process started the same way.
#include "app/Startup.h"
#include "app/core/Install.h"
#include "app/core/Shell.h"
#include "app/frmDemo.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "common/core/Text.h"
#include "common/core/UpdateCheck.h"
#include "platform/core/Runtime.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

void fillCatalogue(int n)
{
    common::createCatalog();
    platform::Database db = common::openCatalog();
    platform::Transaction tx(db);
    for (int i = 0; i < n; ++i)
        db.execute(QStringLiteral("INSERT INTO sugang (Year,Num,subnum,Name,att,nouse1,fulltime,nouse2,wheredong,prof,"
                                  "jungwon,hyunwon,nouse4,dongzone,nouse3,infobigo,infohak) VALUES('2', '%1', '%2', "
                                  "'과목 %1', '전선', '3-3-0', '월1-1.5 수1-1.5', ' ', '001-101', '교수', '40', '25', "
                                  "'(3,2)(4,2)(5,2)', 'A', '경영대학', ' ', ' ')")
                       .arg(100000 + i / 3)
                       .arg(i % 3 + 1, 3, 10, QChar(u'0')));
    // Made today: the start-up's age check asks nothing.
    db.execute(QStringLiteral("INSERT INTO log (log,logtime) VALUES('2014 여름학기 수강편람', '%1')")
                   .arg(txt::koreanDateTime(platform::now())));
    tx.commit();
}

// The maker's web space on loopback: its update page names the running build, so the
// start-up's update check asks nothing.
class UpdatePage : public QTcpServer
{
public:
    UpdatePage()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [s] {
                    s->readAll();
                    s->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n"
                             + QByteArray::number(common::runningbuild) + " Tavolin http://127.0.0.1/ ");
                    s->disconnectFromHost();
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
};

void BM_StartupToReady(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray old = qgetenv("APPDATA");
    qputenv("APPDATA", dir.path().toUtf8());
    UpdatePage page;
    qputenv("TAVOLIN_WEB_SPACE", QByteArray("http://127.0.0.1:") + QByteArray::number(page.serverPort()));
    fillCatalogue(8000);
    app::ScreenInfo screen; // 1920 x 1080 at 96 dots per inch
    for (auto _ : state) {
        app::installDataFolder();
        app::frmDemo w(screen);
        const bool ready = w.Load() && w.statustext() == app::readyText();
        if (!ready)
            state.SkipWithError("the start-up did not reach the ready text");
        state.PauseTiming();
        w.close();
        state.ResumeTiming();
    }
    qputenv("APPDATA", old);
    qunsetenv("TAVOLIN_WEB_SPACE");
}
BENCHMARK(BM_StartupToReady)->Unit(benchmark::kMillisecond);

// Launches program with env until it ends, each launch timed from the start to its end; skips
// with the program's error output when a launch fails. warmUps launches go first, untimed.
void timeLaunches(benchmark::State &state, const QString &program, const QProcessEnvironment &env, int warmUps)
{
    const auto launch = [&](double *seconds) {
        QProcess process;
        process.setProcessEnvironment(env);
        QEventLoop loop; // the update page answers from this process's loop meanwhile
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit); // a start-up that waits on a box
        QElapsedTimer clock;
        clock.start();
        process.start(program, {});
        loop.exec();
        if (seconds)
            *seconds = double(clock.nsecsElapsed()) / 1e9;
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
        if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
            return true;
        state.SkipWithError((program + QStringLiteral(" did not reach its ready point: ")
                             + QString::fromUtf8(process.readAllStandardError()))
                                .toStdString()
                                .c_str());
        return false;
    };
    for (int i = 0; i < warmUps; ++i)
        if (!launch(nullptr))
            return;
    for (auto _ : state) {
        double seconds = 0;
        if (!launch(&seconds))
            break;
        state.SetIterationTime(seconds);
    }
}

// The program itself, launched as a person launches it, until its start-up has shown the ready
// text: the toolkit's start, the first derivation of the catalogue key, the check of the helpers
// in the data folder, the window, the update check answered by the loopback page. The
// benchmark's own variable makes it exit there. Two untimed starts go first, as an earlier start
// and install leave the data folder: the first puts the helpers there, the second compares them.
// TAVOLIN_BENCH_TAVOLIN names another build's program to time in its place (an earlier release,
// with a data folder of its own); the platform is the benchmark's own (offscreen unless set).
void BM_StartupProcess(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray old = qgetenv("APPDATA");
    qputenv("APPDATA", dir.path().toUtf8());
    UpdatePage page;
    fillCatalogue(8000);
    qputenv("APPDATA", old);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("APPDATA"), dir.path());
    env.insert(QStringLiteral("TAVOLIN_WEB_SPACE"), QStringLiteral("http://127.0.0.1:%1").arg(page.serverPort()));
    env.insert(QStringLiteral("TAVOLIN_BENCH_EXIT_AT_READY"), QStringLiteral("1"));
    const QString other = qEnvironmentVariable("TAVOLIN_BENCH_TAVOLIN");
    timeLaunches(state,
                 other.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../app/tavolin") : other,
                 env, 2);
}
BENCHMARK(BM_StartupProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The floor of BM_StartupProcess, started the same way in the same run: a bare Qt widget program
// that shows one window, serves its events once and ends (bench/bare_qt_widget.cpp).
void BM_BareQtWidgetProcess(benchmark::State &state)
{
    timeLaunches(state, QCoreApplication::applicationDirPath() + QStringLiteral("/tavolin-bench-bareqt"),
                 QProcessEnvironment::systemEnvironment(), 2);
}
BENCHMARK(BM_BareQtWidgetProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
