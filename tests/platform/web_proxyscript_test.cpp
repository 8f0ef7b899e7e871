// Requests under an automatic proxy configuration, read as the desktops' "automatic" setting is:
// the environment names the script (http_proxy=pac+http://...), the toolkit's system proxy query
// hands it to the desktop's proxy library, and that library fetches the script from its server.
// Here that server is the test's own, on 127.0.0.1: one that accepts and never answers, or one
// that answers with a script.
#include "platform/core/Web.h"

#include "support/FixtureServer.h"
#include "support/ProxyEnvironment.h"
#include "support/QStringPrinting.h"
#include "support/ScriptServer.h"
#include "support/Watchdog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using Response = FixtureServer::Response;

namespace {

const QByteArray page = "1629 Tavolin http://127.0.0.1/setup.exe ";
const QString cancelled = QStringLiteral("프로그램이나 창을 닫아서 요청을 멈췄습니다.");

// A server's name, so that the proxy setting is read (this machine itself goes directly), that
// the requests below never reach: each ends before it would be resolved.
const QString farPage = QStringLiteral("http://campus.tavolin.test/version.html");

QString scriptSilentFor(const ScriptServer &script, const QString &duration)
{
    return QStringLiteral("프록시 자동 설정 스크립트(%1)가 %2 동안 응답하지 않아 기다리기를 멈췄습니다. 프록시 설정을 "
                          "확인해 주세요.")
        .arg(script.address(), duration);
}

} // namespace

// A script server that never answers holds no request past the request's own limit: the reading
// of the setting counts inside it, and the reason names the proxy configuration.
TEST(ProxyScript, AScriptServerThatNeverAnswersHoldsNoRequestPastItsLimit)
{
    for (const bool peek : {true, false}) {
        SCOPED_TRACE(peek ? "peek" : "download");
        const ScriptServer script({}, std::chrono::seconds(10));
        ASSERT_TRUE(script.isListening());
        const ProxyEnvironment environment({{"http_proxy", QStringLiteral("pac+") + script.address()}});
        QTemporaryDir dir;
        QString reason;
        bool returnedInTime = false;
        {
            const Watchdog watchdog(std::chrono::seconds(5));
            if (peek)
                EXPECT_EQ(platform::urlpeek(farPage, 50, 1000, &reason), QString());
            else
                EXPECT_FALSE(platform::downloadFile(farPage, dir.filePath("v.html"), 1000, {}, &reason));
            returnedInTime = !watchdog.fired();
        }
        EXPECT_TRUE(returnedInTime);
        EXPECT_EQ(reason, scriptSilentFor(script, QStringLiteral("1초")));
        // The desktop's proxy library itself went to the script's server.
        EXPECT_GE(script.accepted(), 1);
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
    }
}

// The program quits, or the window a peek is made for closes, while the script's server holds
// the reading: the peek (with the update check's ten seconds) ends at once.
TEST(ProxyScript, AQuitOrAClosedOwnerEndsThePeekAtOnce)
{
    for (const bool quit : {true, false}) {
        SCOPED_TRACE(quit ? "the program quits" : "the owning window closes");
        const ScriptServer script({}, std::chrono::seconds(10));
        ASSERT_TRUE(script.isListening());
        const ProxyEnvironment environment({{"http_proxy", QStringLiteral("pac+") + script.address()}});
        QWidget window;
        window.show();
        // Once the script's server holds the reading.
        QTimer held;
        QObject::connect(&held, &QTimer::timeout, [&] {
            if (script.accepted() == 0)
                return;
            held.stop();
            if (quit)
                QCoreApplication::quit();
            else
                window.close();
        });
        held.start(10);
        QString reason = QStringLiteral("not set");
        bool returnedInTime = false;
        {
            const Watchdog watchdog(std::chrono::seconds(5));
            if (quit) {
                QTimer::singleShot(0, [&] {
                    EXPECT_EQ(platform::urlpeek(farPage, 50, platform::peekTimeoutMs, &reason), QString());
                    returnedInTime = !watchdog.fired();
                });
                QCoreApplication::exec();
            } else {
                EXPECT_EQ(platform::urlpeek(farPage, 50, platform::peekTimeoutMs, &reason, &window), QString());
                returnedInTime = !watchdog.fired();
            }
        }
        EXPECT_TRUE(returnedInTime);
        EXPECT_EQ(reason, cancelled);
        EXPECT_GE(script.accepted(), 1);
    }
}

// A program whose reading of the setting is still held when it ends (here the download helper,
// given up on its request after a second) ends at once, with its own exit code and reason.
TEST(ProxyScript, AProgramEndsAtOnceWhateverTheReadingDoes)
{
    const ScriptServer script({}, std::chrono::seconds(60));
    ASSERT_TRUE(script.isListening());
    QTemporaryDir dir;
    const QByteArray program = QByteArrayLiteral(TAVOLIN_BINARY_DIR "/app/DV.exe");
    const QByteArray pac = "pac+" + script.address().toUtf8();
    const QByteArray address = farPage.toUtf8();
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray err = QFile::encodeName(dir.filePath(QStringLiteral("helper.err")));
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("http_proxy", pac.constData(), 1);
        ::setenv("TAVOLIN_DOWNLOAD_SILENCE_MS", "1000", 1);
        const int fd = ::open(err.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ::dup2(fd, STDERR_FILENO) < 0 || ::chdir(folder.constData()) != 0)
            ::_exit(126);
        ::execl(program.constData(), program.constData(), address.constData(), "express.txt",
                static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    pid_t ended = 0;
    {
        const Watchdog watchdog(std::chrono::seconds(15));
        while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 && !watchdog.fired())
            ::usleep(20000);
    }
    if (ended == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    EXPECT_EQ(ended, pid) << "the helper was still running";
    EXPECT_TRUE(ended == pid && WIFEXITED(status) && WEXITSTATUS(status) == 3);
    QFile said(dir.filePath(QStringLiteral("helper.err")));
    ASSERT_TRUE(said.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(said.readAll()).trimmed(), scriptSilentFor(script, QStringLiteral("1초")));
    EXPECT_GE(script.accepted(), 1);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("express.txt"))));
}

// A script that answers: the request goes as the desktop's reading of it says. This desktop's
// proxy library runs no script without a script engine of its own and then goes directly, and so
// does a script that says DIRECT: either way the page comes straight from the server, and the
// script's address in the environment is no proxy the request tries.
TEST(ProxyScript, AScriptThatAnswersIsFollowed)
{
    const ScriptServer script("function FindProxyForURL(url, host) { return \"DIRECT\"; }\n");
    ASSERT_TRUE(script.isListening());
    FixtureServer server;
    server.serve("/version.html", Response::page(page));
    platform::setWebResolveForTests({QStringLiteral("campus.tavolin.test:%1:127.0.0.1").arg(server.port())});
    const QString url = QStringLiteral("http://campus.tavolin.test:%1/version.html").arg(server.port());
    for (const char *variable : {"http_proxy", "all_proxy"}) {
        SCOPED_TRACE(variable);
        const ProxyEnvironment environment({{"http_proxy", QStringLiteral("pac+") + script.address()},
                                            {variable, QStringLiteral("pac+") + script.address()}});
        QString reason;
        EXPECT_EQ(platform::urlpeek(url, 50, 5000, &reason), QString::fromLatin1(page)) << reason.toStdString();
        QTemporaryDir dir;
        EXPECT_TRUE(platform::downloadFile(url, dir.filePath("v.html"), 5000, {}, &reason)) << reason.toStdString();
    }
    EXPECT_GE(script.accepted(), 1);
    EXPECT_EQ(server.requests().size(), 4);
    platform::setWebResolveForTests({});
}
