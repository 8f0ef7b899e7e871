// Requests under an automatic proxy configuration, as the desktops' "automatic" setting hands it
// on: the environment names the script (http_proxy=pac+http://...), which is fetched from its
// server and run, and its answer is followed. Here that server is the test's own, on 127.0.0.1:
// one that accepts and never answers, or one that answers with a script; the proxies the scripts
// name are the test's own too, and record what passed through them.
#include "platform/core/Web.h"
#include "platform/core/WebProxyScript.h"

#include "support/CampusBehindProxy.h"
#include "support/ChildProcess.h"
#include "support/FixtureServer.h"
#include "support/ProxyEnvironment.h"
#include "support/QStringPrinting.h"
#include "support/ScriptServer.h"
#include "support/TestAuthority.h"
#include "support/TestProxy.h"
#include "support/Watchdog.h"
#include "support/Waits.h"

#include <cstdio>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

using Response = FixtureServer::Response;

namespace {

const QByteArray page = "1629 Tavolin http://127.0.0.1/setup.exe ";
const QString cancelled = QStringLiteral("프로그램이나 창을 닫아서 요청을 멈췄습니다.");

// A server's name, so that the proxy setting is read (this machine itself goes directly), that
// the requests below never reach: each ends before it would be resolved.
const QString farPage = QStringLiteral("http://campus.tavolin.test/version.html");

// A script whose FindProxyForURL answers `answer` for every address.
QByteArray answering(const QString &answer)
{
    return "function FindProxyForURL(url, host) {\n    return \"" + answer.toLatin1() + "\";\n}\n";
}

// The processes a process has started and not yet reaped (this one's unless told), from every
// process's parent in /proc.
QStringList childProcesses(pid_t parent = ::getpid())
{
    const QString self = QString::number(parent);
    QStringList children;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks, so the fields after its ')'.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> after = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (after.value(1) == self.toLatin1())
            children.append(entry);
    }
    return children;
}

// A port nobody listens on: bound once, then let go.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

class ResolvedHere
{
public:
    explicit ResolvedHere(const QStringList &entries) { platform::setWebResolveForTests(entries); }
    ~ResolvedHere() { platform::setWebResolveForTests({}); }
};

QString scriptSilentFor(const ScriptServer &script, const QString &duration)
{
    return QStringLiteral("프록시 자동 설정 스크립트(%1)가 %2 동안 응답하지 않아 기다리기를 멈췄습니다. 프록시 설정을 "
                          "확인해 주세요.")
        .arg(script.address(), duration);
}

// Whether the process runs or sleeps: neither gone nor ended and waiting to be reaped.
bool processAlive(const QString &pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const char state = line.mid(line.lastIndexOf(')') + 2, 1).at(0);
    return state != 'Z' && state != 'X';
}

// The processor time the process has had so far (user and system), in milliseconds; 0 once gone.
qint64 processorTimeMs(const QString &pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // After the name: the state is the first field, the user time the 12th, the system time the 13th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return (fields[11].toLongLong() + fields[12].toLongLong()) * 1000 / ::sysconf(_SC_CLK_TCK);
}

// What the probes below reach for, set before the script's process starts.
char probeFile[4096];
in_port_t probePort;

void probeWritesAFile()
{
    const int fd = ::open(probeFile, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0 && ::write(fd, "broke out", 9) == 9)
        ::close(fd);
}

void probeStartsAProgram()
{
    ::execl("/bin/sh", "sh", "-c", "echo broke out > \"$0\"", probeFile, static_cast<char *>(nullptr));
}

void probeOpensAConnection()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(probePort);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0)
        ::connect(fd, reinterpret_cast<const sockaddr *>(&to), sizeof to);
}

} // namespace

// A script that looks names up (in its FindProxyForURL, as it loads, and one that takes the
// address apart, so that it fails where the name is not had) is answered as the system resolves
// them: localhost is 127.0.0.1 here.
TEST(ProxyScript, TheNamesAScriptLooksUpAreFound)
{
    CampusBehindProxy campus(page);
    const QByteArray good = "\"" + campus.proxyAnswer().toLatin1() + "\"";
    const struct {
        const char *name;
        QByteArray script;
    } cases[] = {
        {"in FindProxyForURL",
         "function FindProxyForURL(url, host) {\n"
         "    if (isResolvable(\"localhost\") && isInNet(\"localhost\", \"127.0.0.0\", \"255.0.0.0\"))\n"
         "        return " + good + ";\n    return \"DIRECT\";\n}\n"},
        {"as it loads",
         "var local = dnsResolve(\"localhost\");\n"
         "function FindProxyForURL(url, host) { return local == \"127.0.0.1\" ? " + good + " : \"DIRECT\"; }\n"},
        {"taking the address apart",
         "function FindProxyForURL(url, host) {\n"
         "    return dnsResolve(\"localhost\").split(\".\")[0] == \"127\" ? " + good + " : \"DIRECT\";\n}\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptServer script(c.script);
        ASSERT_TRUE(script.isListening());
        const ProxyEnvironment environment({{"http_proxy", QStringLiteral("pac+") + script.address()}});
        const qsizetype before = campus.proxy.passedOn().size();
        QString reason;
        EXPECT_EQ(platform::urlpeek(campus.url, 50, 5000, &reason), QString::fromLatin1(page)) << reason.toStdString();
        EXPECT_EQ(campus.proxy.passedOn().mid(before), QStringList{campus.line});
    }
}

// The script's process, once its engine has started, can do nothing but answer: a script that
// broke out of the engine (here a probe run in its place) and wrote a file, started a program or
// opened a connection ends there, and the request fails as under a script that cannot be run.
// Nothing is written, run or connected to, and nothing reaches the proxy the script names.
TEST(ProxyScript, AScriptCanDoNothingButAnswer)
{
    CampusBehindProxy campus(page);
    const ScriptServer script(answering(campus.proxyAnswer()));
    ASSERT_TRUE(script.isListening());
    const ProxyEnvironment environment({{"http_proxy", QStringLiteral("pac+") + script.address()}});
    const QString unreadable = QStringLiteral("프록시 자동 설정 스크립트(%1)에 오류가 있어 실행할 수 없습니다. 프록시 "
                                              "설정을 확인해 주세요.")
                                   .arg(script.address());
    // A listener no one is meant to reach: a connection made to it waits there to be taken.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in here{};
    here.sin_family = AF_INET;
    here.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof here;
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr *>(&here), sizeof here), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr *>(&here), &length), 0);
    probePort = ntohs(here.sin_port);
    QTemporaryDir dir;
    const QByteArray file = QFile::encodeName(dir.filePath(QStringLiteral("broke-out.txt")));
    ASSERT_LT(size_t(file.size()), sizeof probeFile);
    std::strcpy(probeFile, file.constData());
    const struct {
        const char *name;
        void (*probe)();
    } cases[] = {
        {"writes a file", probeWritesAFile},
        {"starts a program", probeStartsAProgram},
        {"opens a connection", probeOpensAConnection},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        platform::web::setProxyScriptProbeForTests(c.probe);
        QString reason;
        EXPECT_EQ(platform::urlpeek(campus.url, 50, 5000, &reason), QString());
        platform::web::setProxyScriptProbeForTests(nullptr);
        EXPECT_EQ(reason, unreadable);
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("broke-out.txt"))));
        const int taken = ::accept(listener, nullptr, nullptr);
        EXPECT_LT(taken, 0) << "a connection was made";
        if (taken >= 0)
            ::close(taken);
        EXPECT_EQ(childProcesses(), QStringList());
        QFile::remove(dir.filePath(QStringLiteral("broke-out.txt")));
    }
    ::close(listener);
    EXPECT_EQ(campus.proxy.passedOn(), QStringList());
    EXPECT_EQ(campus.server.requests().size(), 0);
}

// A script server that never answers holds no request past the request's own limit: the reading
// of the setting counts inside it, and the reason names the proxy configuration.
TEST(ProxyScript, AScriptServerThatNeverAnswersHoldsNoRequestPastItsLimit)
{
    for (const bool peek : {true, false}) {
        SCOPED_TRACE(peek ? "peek" : "download");
        const ScriptServer script;
        ASSERT_TRUE(script.isListening());
        const ProxyEnvironment environment({{"http_proxy", QStringLiteral("pac+") + script.address()}});
        QTemporaryDir dir;
        QString reason;
        bool returnedInTime = false;
        {
            const Watchdog watchdog;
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
// the reading or while a script that loops runs: the peek (its limit past the hang limit) ends at
// once, and the process that ran the script is gone.
TEST(ProxyScript, AQuitOrAClosedOwnerEndsThePeekAtOnce)
{
    for (const bool loops : {false, true}) {
        for (const bool quit : {true, false}) {
            SCOPED_TRACE(loops ? "a script that loops" : "a server that never answers");
            SCOPED_TRACE(quit ? "the program quits" : "the owning window closes");
            const ScriptServer script(loops ? QByteArray("function FindProxyForURL(url, host) { for (;;) {} }\n")
                                            : QByteArray());
            ASSERT_TRUE(script.isListening());
            const ProxyEnvironment environment({{"http_proxy", QStringLiteral("pac+") + script.address()}});
            QWidget window;
            window.show();
            // Once the script's server holds the reading, or the script runs.
            QTimer held;
            bool quitSent = false;
            QObject::connect(&held, &QTimer::timeout, [&] {
                if (loops ? childProcesses().isEmpty() : script.accepted() == 0)
                    return;
                held.stop();
                quitSent = quit;
                if (quit)
                    QCoreApplication::quit();
                else
                    window.close();
            });
            held.start(10);
            QString reason = QStringLiteral("not set");
            bool returnedInTime = false;
            {
                const Watchdog watchdog;
                if (quit) {
                    QTimer::singleShot(0, [&] {
                        EXPECT_EQ(platform::urlpeek(farPage, 50, waits::kBeyondHangMs, &reason), QString());
                        returnedInTime = !watchdog.fired();
                        // A peek that ended before the quit came ends the test's loop itself.
                        if (!quitSent) {
                            held.stop();
                            QCoreApplication::quit();
                        }
                    });
                    QCoreApplication::exec();
                } else {
                    EXPECT_EQ(platform::urlpeek(farPage, 50, waits::kBeyondHangMs, &reason, &window), QString());
                    returnedInTime = !watchdog.fired();
                }
            }
            EXPECT_TRUE(returnedInTime);
            EXPECT_EQ(reason, cancelled);
            EXPECT_GE(script.accepted(), 1);
            EXPECT_EQ(childProcesses(), QStringList());
        }
    }
}

// A program whose reading of the setting is still held when it ends (here the download helper,
// given up on its request after a second) ends at once, with its own exit code and reason.
TEST(ProxyScript, AProgramEndsAtOnceWhateverTheReadingDoes)
{
    const ScriptServer script;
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
        const Watchdog watchdog;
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

// A script's answer is followed, its ways in its order: a proxy (which passes the request on in
// absolute form, or opens a tunnel for https), directly, and past a proxy that cannot be reached
// to the next way it names. What went through the proxy, and what reached the server, tell.
TEST(ProxyScript, TheScriptsAnswerIsFollowedInItsOrder)
{
    FixtureServer server;
    server.serve("/version.html", Response::page(page));
    TestProxy proxy;
    const quint16 deadPort = closedPort();
    const ResolvedHere names({QStringLiteral("campus.tavolin.test:%1:127.0.0.1").arg(server.port()),
                              QStringLiteral("good.tavolin.test:%1:127.0.0.1").arg(proxy.port()),
                              QStringLiteral("dead.tavolin.test:%1:127.0.0.1").arg(deadPort)});
    const QString url = QStringLiteral("http://campus.tavolin.test:%1/version.html").arg(server.port());
    const QString line = QStringLiteral("GET %1 HTTP/1.1").arg(url);
    const QString good = QStringLiteral("PROXY good.tavolin.test:%1").arg(proxy.port());
    const QString dead = QStringLiteral("PROXY dead.tavolin.test:%1").arg(deadPort);
    const QString deadNamed = QStringLiteral("프록시 서버(dead.tavolin.test)에 연결할 수 없습니다. 프록시 서버가 꺼져 "
                                             "있거나 프록시 설정이 잘못되었을 수 있습니다.");
    const struct {
        const char *name;
        QString answer;
        bool viaProxy;
        QString reason; // empty: the page comes
    } cases[] = {
        {"a proxy", good, true, {}},
        {"directly", QStringLiteral("DIRECT"), false, {}},
        {"a dead proxy, then a live one", dead + QStringLiteral("; ") + good, true, {}},
        {"a dead proxy, then directly", dead + QStringLiteral("; DIRECT"), false, {}},
        {"a proxy before a dead one", good + QStringLiteral("; ") + dead, true, {}},
        {"a dead proxy alone", dead, false, deadNamed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptServer script(answering(c.answer));
        ASSERT_TRUE(script.isListening());
        const ProxyEnvironment environment({{"http_proxy", QStringLiteral("pac+") + script.address()}});
        const qsizetype before = proxy.passedOn().size();
        server.clearLog();
        QString reason = QStringLiteral("not set");
        EXPECT_EQ(platform::urlpeek(url, 50, 5000, &reason), c.reason.isEmpty() ? QString::fromLatin1(page) : QString());
        EXPECT_EQ(reason, c.reason);
        QTemporaryDir dir;
        EXPECT_EQ(platform::downloadFile(url, dir.filePath("v.html"), 5000, {}, &reason), c.reason.isEmpty());
        EXPECT_EQ(reason, c.reason);
        const QStringList passed = c.viaProxy ? QStringList{line, line} : QStringList();
        EXPECT_EQ(proxy.passedOn().mid(before), passed);
        EXPECT_EQ(server.requests().size(), c.reason.isEmpty() ? 2 : 0);
        EXPECT_EQ(script.accepted(), 2);
    }

    // https goes through the proxy the script names for it (https_proxy), in a tunnel.
    TestAuthority authority;
    ASSERT_TRUE(authority.isValid());
    platform::setWebAuthorityFileForTests(authority.authorityFile());
    FixtureServer secure(authority.server(QStringLiteral("DNS:campus.tavolin.test")));
    secure.serve("/version.html", Response::page(page));
    const ResolvedHere secureNames({QStringLiteral("campus.tavolin.test:%1:127.0.0.1").arg(secure.port()),
                                    QStringLiteral("good.tavolin.test:%1:127.0.0.1").arg(proxy.port())});
    const ScriptServer script(answering(good));
    const ProxyEnvironment environment({{"https_proxy", QStringLiteral("pac+") + script.address()}});
    const qsizetype before = proxy.passedOn().size();
    QString reason;
    EXPECT_EQ(platform::urlpeek(QStringLiteral("https://campus.tavolin.test:%1/version.html").arg(secure.port()), 50,
                                5000, &reason),
              QString::fromLatin1(page))
        << reason.toStdString();
    EXPECT_EQ(proxy.passedOn().mid(before),
              QStringList{QStringLiteral("CONNECT campus.tavolin.test:%1 HTTP/1.1").arg(secure.port())});
    platform::setWebAuthorityFileForTests({});
}

// A script that cannot be run (it does not parse, names no FindProxyForURL, fails as it runs),
// one that loops without end and one too large to take end the request within its limit, with a
// reason that names the script; nothing reaches the proxy or the server, and the process that
// ran the script is gone.
TEST(ProxyScript, AScriptThatCannotBeFollowedEndsTheRequestNamingIt)
{
    FixtureServer server;
    server.serve("/version.html", Response::page(page));
    TestProxy proxy;
    const ResolvedHere names({QStringLiteral("campus.tavolin.test:%1:127.0.0.1").arg(server.port()),
                              QStringLiteral("good.tavolin.test:%1:127.0.0.1").arg(proxy.port())});
    const QString url = QStringLiteral("http://campus.tavolin.test:%1/version.html").arg(server.port());
    const QByteArray good = answering(QStringLiteral("PROXY good.tavolin.test:%1").arg(proxy.port()));
    const QString unreadable = QStringLiteral("프록시 자동 설정 스크립트(%1)에 오류가 있어 실행할 수 없습니다. 프록시 "
                                              "설정을 확인해 주세요.");
    const QString tooLarge = QStringLiteral("프록시 자동 설정 스크립트(%1)가 1 MB를 넘어 받기를 멈췄습니다. 프록시 설정을 "
                                            "확인해 주세요.");
    const QString silent = QStringLiteral("프록시 자동 설정 스크립트(%1)가 1초 동안 응답하지 않아 기다리기를 멈췄습니다. "
                                          "프록시 설정을 확인해 주세요.");
    // Just past the bound: a comment of filler before a script that would answer.
    const QByteArray huge = "// " + QByteArray(1024 * 1024, 'x') + "\n" + good;
    const struct {
        const char *name;
        QByteArray script;
        QString reason; // %1: the script's address
    } cases[] = {
        {"does not parse", good.left(good.size() - 3), unreadable},
        {"has no FindProxyForURL", "var proxy = \"PROXY good\";\n", unreadable},
        {"fails as it runs", "function FindProxyForURL(url, host) { return campus.proxy; }\n", unreadable},
        {"loops without end", "function FindProxyForURL(url, host) { for (;;) {} }\n", silent},
        {"is too large", huge, tooLarge},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptServer script(c.script);
        ASSERT_TRUE(script.isListening());
        const ProxyEnvironment environment({{"http_proxy", QStringLiteral("pac+") + script.address()}});
        server.clearLog();
        for (const bool peek : {true, false}) {
            SCOPED_TRACE(peek ? "peek" : "download");
            QString reason;
            bool returnedInTime = false;
            QTemporaryDir dir;
            {
                const Watchdog watchdog;
                if (peek)
                    EXPECT_EQ(platform::urlpeek(url, 50, 1000, &reason), QString());
                else
                    EXPECT_FALSE(platform::downloadFile(url, dir.filePath("v.html"), 1000, {}, &reason));
                returnedInTime = !watchdog.fired();
            }
            EXPECT_TRUE(returnedInTime);
            EXPECT_EQ(reason, c.reason.arg(script.address()));
            EXPECT_TRUE(QDir(dir.path()).isEmpty());
            EXPECT_EQ(childProcesses(), QStringList());
        }
        EXPECT_EQ(script.accepted(), 2);
        EXPECT_EQ(server.requests().size(), 0);
        EXPECT_EQ(proxy.passedOn(), QStringList());
    }
}

// The body of the next test, in a program of its own: a peek under a script that loops, with the
// limit the parent gives.
TEST(ProxyScript, DISABLED_PeekUnderAScriptThatLoops)
{
    QString reason;
    platform::urlpeek(farPage, 50, qEnvironmentVariableIntValue("TAVOLIN_TEST_PEEK_MS"), &reason);
    std::printf("reason: %s\n", reason.toUtf8().constData());
    std::fflush(stdout);
}

// A script that loops, and the program that runs it ended by a signal (a logout's SIGTERM, a
// SIGKILL) or held up (stopped, so that it can no longer end the script at the request's limit):
// the script's process ends with the program, or at the request's limit by the clock, instead of
// looping on at full speed with nobody to end it.
TEST(ProxyScript, AScriptThatLoopsNeverOutlivesTheProgramOrItsLimit)
{
    const ScriptServer script("function FindProxyForURL(url, host) { for (;;) {} }\n");
    ASSERT_TRUE(script.isListening());
    const ProxyEnvironment environment({{"http_proxy", QStringLiteral("pac+") + script.address()}});
    const struct {
        const char *name;
        int signal;       // sent to the program once the script runs
        int limitMs; // the peek's
        bool busy;   // the script's process given a tenth of the processor meanwhile
    } cases[] = {
        // The peek's limit lies past the hang limit: a process gone before it went with the program.
        {"SIGTERM", SIGTERM, waits::kBeyondHangMs, false},
        {"SIGKILL", SIGKILL, waits::kBeyondHangMs, false},
        // On a busy machine the script has the processor a fraction of the time: its process
        // still ends at the request's limit (a second) by the clock, not once it has had that
        // much of the processor: it ends having had less.
        {"stopped on a busy machine", SIGSTOP, 1000, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QProcess> program = childprocess::start(
            QStringLiteral("ProxyScript.DISABLED_PeekUnderAScriptThatLoops"),
            {{QStringLiteral("TAVOLIN_TEST_PEEK_MS"), QString::number(c.limitMs)}});
        const pid_t pid = pid_t(program->processId());
        ASSERT_GT(pid, 0);
        QStringList runner;
        {
            const Watchdog watchdog;
            while ((runner = childProcesses(pid)).isEmpty() && program->state() == QProcess::Running
                   && !watchdog.fired())
                program->waitForFinished(5);
        }
        ASSERT_EQ(runner.size(), 1) << QString::fromLocal8Bit(program->readAll()).toStdString();
        ::kill(pid, c.signal);
        const pid_t scriptProcess = pid_t(runner.first().toInt());
        bool ended = false;
        qint64 processorMs = 0; // the script's process's, as last seen
        {
            const Watchdog watchdog;
            while (!(ended = !processAlive(runner.first())) && !watchdog.fired()) {
                processorMs = std::max(processorMs, processorTimeMs(runner.first()));
                if (c.busy) {
                    ::kill(scriptProcess, SIGSTOP);
                    ::usleep(90000);
                    ::kill(scriptProcess, SIGCONT);
                }
                ::usleep(10000);
            }
        }
        EXPECT_TRUE(ended) << "the script's process " << runner.first().toStdString() << " still runs";
        if (c.busy) {
            EXPECT_LT(processorMs, c.limitMs) << "the script's process ended by the processor time it had";
        }
        if (!ended)
            ::kill(scriptProcess, SIGKILL);
        if (ended && c.signal == SIGSTOP) {
            // Let go, the program finds the script gone by its own end: the request's time ran
            // out, and the reason says so, not that the script is broken.
            ::kill(pid, SIGCONT);
            EXPECT_TRUE(program->waitForFinished(waits::kHangMs));
            const QString output = QString::fromUtf8(program->readAll());
            EXPECT_TRUE(output.contains(QStringLiteral("1초 동안 응답하지 않아 기다리기를 멈췄습니다")))
                << output.toStdString();
        }
        ::kill(pid, SIGKILL);
        program->waitForFinished(5000);
    }
}
