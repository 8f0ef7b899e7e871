// Start-up of the main window, from construction to the ready text, with an 8,000-course
// catalogue in the data folder; and the whole program's start-up, from its launch to the ready
// text and to the main window's first painted frame, in a process of its own, beside a bare Qt
// window process started the same way.
#include "FirstFrame.h"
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

// Launches program until it ends, each launch timed from the start to its end; skips with the
// program's error output when a launch ends otherwise than with status `ends` (or not within a
// minute). warmUps launches go first, untimed, with warmUpEnv; false when one of them failed.
bool timeLaunches(benchmark::State &state, const QString &program, const QProcessEnvironment &warmUpEnv, int warmUps,
                  const QProcessEnvironment &env, int ends = 0)
{
    const auto launch = [&](const QProcessEnvironment &environment, int status, double *seconds) {
        QProcess process;
        process.setProcessEnvironment(environment);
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
        if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == status)
            return true;
        state.SkipWithError((program + QStringLiteral(" did not reach its end point (status %1, %2 expected): ")
                                           .arg(process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1)
                                           .arg(status)
                             + QString::fromUtf8(process.readAllStandardError()))
                                .toStdString()
                                .c_str());
        return false;
    };
    for (int i = 0; i < warmUps; ++i)
        if (!launch(warmUpEnv, 0, nullptr))
            return false;
    for (auto _ : state) {
        double seconds = 0;
        if (!launch(env, ends, &seconds))
            break;
        state.SetIterationTime(seconds);
    }
    return true;
}

// env with the first-frame probe preloaded (bench/first_frame_probe.cpp), set to end the process
// at the first frame of the top-level widget named window (any, when empty).
QProcessEnvironment atFirstFrame(QProcessEnvironment env, const QString &window)
{
    const QString probe = QCoreApplication::applicationDirPath() + QStringLiteral("/tavolin-bench-firstframe.so");
    const QString preload = env.value(QStringLiteral("LD_PRELOAD"));
    env.insert(QStringLiteral("LD_PRELOAD"), preload.isEmpty() ? probe : probe + QLatin1Char(':') + preload);
    if (window.isEmpty())
        env.remove(QString::fromLatin1(bench::kFirstFrameOf));
    else
        env.insert(QString::fromLatin1(bench::kFirstFrameOf), window);
    return env;
}

QString tavolinProgram()
{
    const QString other = qEnvironmentVariable("TAVOLIN_BENCH_TAVOLIN");
    return other.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../app/tavolin") : other;
}

QString floorProgram() { return QCoreApplication::applicationDirPath() + QStringLiteral("/tavolin-bench-bareqt"); }

// The program's launches, one set for the whole benchmark process: a data folder with the
// 8,000-course catalogue made today (under the process's own temporary APPDATA, removed when it
// ends), and the update page on loopback naming the running build. Both cases below launch the
// program on it, in whatever order their repetitions come: two untimed starts go first, once, as
// an earlier start and install leave the data folder (the first puts the helpers there, the
// second compares them and stamps them).
class Launches
{
public:
    static Launches &shared()
    {
        // Never destroyed: the page's socket would outlive the toolkit's application object.
        static Launches *const launches = new Launches;
        return *launches;
    }
    // To the ready text, where the benchmark's own variable makes the program exit.
    QProcessEnvironment toReady() const
    {
        QProcessEnvironment env = m_env;
        env.insert(QStringLiteral("TAVOLIN_BENCH_EXIT_AT_READY"), QStringLiteral("1"));
        return env;
    }
    // To the main window's first painted frame, where the probe ends the program.
    QProcessEnvironment toFirstFrame() const { return atFirstFrame(m_env, QStringLiteral("frmDemo")); }

    // Times the program's launches with env, ending with status ends.
    void time(benchmark::State &state, const QProcessEnvironment &env, int ends)
    {
        const QString program = tavolinProgram();
        if (timeLaunches(state, program, toReady(), m_warm ? 0 : 2, env, ends))
            m_warm = true;
    }

private:
    Launches() : m_folder(qEnvironmentVariable("APPDATA") + QStringLiteral("/startup"))
    {
        const QByteArray old = qgetenv("APPDATA");
        qputenv("APPDATA", m_folder.toUtf8());
        fillCatalogue(8000);
        qputenv("APPDATA", old);
        m_env.insert(QStringLiteral("APPDATA"), m_folder);
        m_env.insert(QStringLiteral("TAVOLIN_WEB_SPACE"), QStringLiteral("http://127.0.0.1:%1").arg(m_page.serverPort()));
    }

    const QString m_folder;
    UpdatePage m_page;
    QProcessEnvironment m_env = QProcessEnvironment::systemEnvironment();
    bool m_warm = false;
};

// The program itself, launched as a person launches it, until its start-up has shown the ready
// text: the toolkit's start, the first derivation of the catalogue key, the check of the helpers
// in the data folder, the window, the update check answered by the loopback page. The
// benchmark's own variable makes it exit there. TAVOLIN_BENCH_TAVOLIN names another build's
// program to time in its place (an earlier release); the platform is the benchmark's own
// (offscreen unless set).
void BM_StartupProcess(benchmark::State &state)
{
    Launches &launches = Launches::shared();
    launches.time(state, launches.toReady(), 0);
}
BENCHMARK(BM_StartupProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The same launches until the main window's first frame has been painted and handed to the
// display (on a display, that frame is what the person first sees of the program). The preloaded
// probe ends the process there, in any build alike.
void BM_StartupFirstFrame(benchmark::State &state)
{
    Launches &launches = Launches::shared();
    launches.time(state, launches.toFirstFrame(), bench::kFirstFrameExit);
}
BENCHMARK(BM_StartupFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The floor of BM_StartupProcess, started the same way in the same run: a bare Qt program that
// shows one window with a line of Korean text in the interface font and ends once its first
// frame is painted (bench/bare_qt_window.cpp).
void BM_BareQtWindowProcess(benchmark::State &state)
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    timeLaunches(state, floorProgram(), env, 2, env);
}
BENCHMARK(BM_BareQtWindowProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The floor of BM_StartupFirstFrame: the same bare window, ended by the same probe at its first
// frame, so that both end alike (the probe ends a process without taking its window down).
void BM_BareQtWindowFirstFrame(benchmark::State &state)
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    timeLaunches(state, floorProgram(), env, 2, atFirstFrame(env, {}), bench::kFirstFrameExit);
}
BENCHMARK(BM_BareQtWindowFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
