// The program itself, started as a person starts it, watched from a test: whether it is still
// running once a server of the test's has heard from it and the start has gone on a moment more.
#pragma once

#include "support/FixtureServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <string>

namespace programrun {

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
    if (!tavolin.waitForStarted(10000)) {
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

} // namespace programrun
