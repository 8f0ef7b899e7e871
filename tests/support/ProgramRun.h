// The programs themselves, started as a person starts them, watched from a test: whether Tavolin
// is still running once a server of the test's has heard from it and the start has gone on a
// moment more; or how a program ended.
#pragma once

#include "support/FixtureServer.h"
#include "support/Waits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <string>

namespace programrun {

// The environment a test starts a program in: this one's, with the program's data folder in
// appdata, the offscreen platform, the maker's web space at webSpace and no proxy named.
inline QProcessEnvironment environment(const QString &appdata, const QString &webSpace)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("APPDATA"), appdata);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TAVOLIN_WEB_SPACE"), webSpace);
    for (const char *name : {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
        env.remove(QString::fromLatin1(name));
    return env;
}

// Tavolin started under env until `server` receives a request (or limitMs passes), and afterMs
// more for what the start does next (a crash that would come just after). Whether it was still
// running then; what it wrote into `output` where it was not.
inline bool runsOn(const QProcessEnvironment &env, const FixtureServer &server, int limitMs, int afterMs,
                   std::string *output)
{
    QProcess tavolin;
    tavolin.setProcessEnvironment(env);
    tavolin.setProcessChannelMode(QProcess::MergedChannels);
    tavolin.start(QStringLiteral(TAVOLIN_BINARY_DIR "/app/tavolin"), {});
    if (!tavolin.waitForStarted(waits::kHangMs)) {
        *output = "did not start: " + tavolin.errorString().toStdString();
        return false;
    }
    const auto serveWhile = [&](const QDeadlineTimer &deadline, bool untilRequest) {
        while (tavolin.state() == QProcess::Running && !deadline.hasExpired()
               && !(untilRequest && !server.requests().isEmpty())) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            tavolin.waitForFinished(10);
        }
    };
    serveWhile(QDeadlineTimer(limitMs), true);
    serveWhile(QDeadlineTimer(afterMs), false);
    const bool running = tavolin.state() == QProcess::Running;
    if (running) {
        tavolin.kill();
        tavolin.waitForFinished(10000);
    } else {
        *output = "ended with status " + std::to_string(tavolin.exitCode()) + ": " + tavolin.readAll().toStdString();
    }
    return running;
}

// How a program run to its end ended.
struct Ending
{
    bool ended = false; // by itself, within the limit (else it was killed)
    int exitCode = -1;  // -1 where it ended by a signal or was killed
    QString errors;     // what it wrote to its error output
};

// program started under env and run to its end, this program's events served meanwhile (for the
// test's servers); killed once limitMs has passed.
inline Ending runToEnd(const QString &program, const QProcessEnvironment &env, int limitMs)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, {});
    Ending ending;
    if (!process.waitForStarted(waits::kHangMs)) {
        ending.errors = QStringLiteral("did not start: ") + process.errorString();
        return ending;
    }
    const QDeadlineTimer deadline(limitMs);
    while (process.state() == QProcess::Running && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        process.waitForFinished(10);
    }
    ending.ended = process.state() == QProcess::NotRunning;
    if (!ending.ended) {
        process.kill();
        process.waitForFinished(10000);
    } else if (process.exitStatus() == QProcess::NormalExit) {
        ending.exitCode = process.exitCode();
    }
    ending.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return ending;
}

} // namespace programrun
