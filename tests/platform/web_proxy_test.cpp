// Requests through a web proxy named in the environment, as every other program reads it: plain
// http in absolute form and https through a tunnel, with the logins proxies ask for, a proxy
// that refuses, and the addresses no_proxy sends directly.
#include "platform/core/Web.h"

#include "support/FixtureServer.h"
#include "support/ProxyEnvironment.h"
#include "support/QStringPrinting.h"
#include "support/TestAuthority.h"
#include "support/TestProxy.h"
#include "support/Waits.h"

#include <QDir>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <dlfcn.h>
#include <netdb.h>
#include <map>
#include <optional>

using Response = FixtureServer::Response;

namespace {

const QByteArray page = "1629 Tavolin http://127.0.0.1/setup.exe ";

// tavolin.test is this machine for a request that goes directly; through the proxy the name is
// the proxy's to resolve, and it sends every request to 127.0.0.1.
class ResolvedHere
{
public:
    explicit ResolvedHere(quint16 port)
    {
        platform::setWebResolveForTests({QStringLiteral("tavolin.test:%1:127.0.0.1").arg(port)});
    }
    ~ResolvedHere() { platform::setWebResolveForTests({}); }
};

const QString proxyLogin = QStringLiteral("프록시 서버가 로그인을 요구합니다. 프록시의 사용자 이름과 암호를 확인해 주세요.");
const QString proxyRefused = QStringLiteral("프록시 서버가 연결을 거절했습니다. 프록시 설정을 확인해 주세요.");

struct ProxyCase {
    const char *name;
    TestProxy::Mode mode;
    QByteArray user;     // the login the environment gives
    QByteArray password;
    QString reason;      // empty: the page comes
};

const ProxyCase proxyCases[] = {
    {"no login asked", TestProxy::Mode::Open, {}, {}, {}},
    {"Basic login", TestProxy::Mode::Basic, "student", "pa ss:word", {}},
    {"Digest login", TestProxy::Mode::Digest, "student", "pa ss:word", {}},
    {"a login asked, none given", TestProxy::Mode::Digest, {}, {}, proxyLogin},
    {"a wrong password", TestProxy::Mode::Basic, "student", "wrong", proxyLogin},
};

// The environment's form of a proxy's address with a login: its parts percent-encoded.
QString proxyAddress(const TestProxy &proxy, const QByteArray &user, const QByteArray &password)
{
    return proxy.address(user.toPercentEncoding(), password.toPercentEncoding());
}

// Each login case through a proxy named by `variable`: a peek and a download of url get the page
// or fail with the case's reason, and the proxy passes `line` on for each of the two requests
// that it let through.
void expectProxyCases(const char *variable, const QString &url, const QString &line)
{
    for (const ProxyCase &c : proxyCases) {
        SCOPED_TRACE(c.name);
        TestProxy proxy(c.mode, "student", "pa ss:word");
        const ProxyEnvironment environment({{variable, proxyAddress(proxy, c.user, c.password)}});
        QString reason = QStringLiteral("not set");
        EXPECT_EQ(platform::urlpeek(url, 50, 5000, &reason), c.reason.isEmpty() ? QString::fromLatin1(page) : QString());
        EXPECT_EQ(reason, c.reason);
        QTemporaryDir dir;
        EXPECT_EQ(platform::downloadFile(url, dir.filePath("v.html"), 5000, {}, &reason), c.reason.isEmpty());
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(proxy.passedOn(), (c.reason.isEmpty() ? QStringList{line, line} : QStringList()));
    }
}

} // namespace

TEST(Proxy, PlainRequestsGoThroughItInAbsoluteFormWithTheLoginItAsks)
{
    FixtureServer server;
    server.serve("/version.html", Response::page(page));
    const QString url = QStringLiteral("http://tavolin.test:%1/version.html").arg(server.port());
    expectProxyCases("http_proxy", url, QStringLiteral("GET %1 HTTP/1.1").arg(url));
    // A proxy that refuses a plain request answers in the server's stead: its status is told, with
    // the proxy it may have come from.
    TestProxy refusing(TestProxy::Mode::Refuse);
    const ProxyEnvironment environment({{"http_proxy", refusing.address()}});
    QString reason;
    EXPECT_EQ(platform::urlpeek(url, 50, 5000, &reason), QString());
    EXPECT_EQ(reason, QStringLiteral("서버나 프록시 서버(127.0.0.1)가 오류 상태(403)로 응답했습니다."));
    EXPECT_EQ(refusing.received().size(), 1);
}

TEST(Proxy, SecureRequestsGoThroughATunnelWithTheLoginItAsks)
{
    TestAuthority authority;
    ASSERT_TRUE(authority.isValid());
    platform::setWebAuthorityFileForTests(authority.authorityFile());
    FixtureServer server(authority.server(QStringLiteral("DNS:tavolin.test")));
    server.serve("/version.html", Response::page(page));
    const QString url = QStringLiteral("https://tavolin.test:%1/version.html").arg(server.port());
    const QString tunnel = QStringLiteral("CONNECT tavolin.test:%1 HTTP/1.1").arg(server.port());
    expectProxyCases("https_proxy", url, tunnel);
    {
        TestProxy refusing(TestProxy::Mode::Refuse);
        const ProxyEnvironment environment({{"https_proxy", refusing.address()}});
        QString reason;
        EXPECT_EQ(platform::urlpeek(url, 50, 5000, &reason), QString());
        EXPECT_EQ(reason, proxyRefused);
        EXPECT_EQ(refusing.received(), QStringList{tunnel});
    }
    platform::setWebAuthorityFileForTests({});
}

// no_proxy as every program reads it: a name, a suffix with or without its dot, or '*' for
// all; all_proxy when no proxy is named for the scheme; this machine always directly.
TEST(Proxy, TheEnvironmentChoosesAsForEveryOtherProgram)
{
    FixtureServer server;
    server.serve("/version.html", Response::page(page));
    const ResolvedHere here(server.port());
    const QString url = QStringLiteral("http://tavolin.test:%1/version.html").arg(server.port());
    TestProxy proxy;
    const struct {
        const char *name;
        std::map<QByteArray, QString> environment;
        bool viaProxy;
    } cases[] = {
        {"http_proxy", {{"http_proxy", proxy.address()}}, true},
        {"all_proxy alone", {{"all_proxy", proxy.address()}}, true},
        {"no_proxy naming another host", {{"http_proxy", proxy.address()}, {"no_proxy", "other.test,example.com"}}, true},
        {"no_proxy with the name", {{"http_proxy", proxy.address()}, {"no_proxy", "example.com,tavolin.test"}}, false},
        {"no_proxy with a suffix", {{"http_proxy", proxy.address()}, {"no_proxy", "test"}}, false},
        {"no_proxy with a dotted suffix", {{"http_proxy", proxy.address()}, {"no_proxy", ".test"}}, false},
        {"no_proxy *", {{"http_proxy", proxy.address()}, {"no_proxy", "*"}}, false},
        {"NO_PROXY *", {{"all_proxy", proxy.address()}, {"NO_PROXY", "*"}}, false},
        {"none", {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ProxyEnvironment environment(c.environment);
        const qsizetype before = proxy.received().size();
        server.clearLog();
        QString reason;
        EXPECT_EQ(platform::urlpeek(url, 50, 5000, &reason), QString::fromLatin1(page)) << reason.toStdString();
        EXPECT_EQ(proxy.received().size() - before, c.viaProxy ? 1 : 0);
        EXPECT_EQ(server.requests().size(), 1);
    }

    // 127.0.0.1 and localhost never go through a proxy, whatever the environment says.
    const ProxyEnvironment environment({{"http_proxy", proxy.address()}, {"all_proxy", proxy.address()}});
    const qsizetype before = proxy.received().size();
    for (const QString &host : {QStringLiteral("127.0.0.1"), QStringLiteral("localhost")})
        EXPECT_EQ(platform::urlpeek(QStringLiteral("http://%1:%2/version.html").arg(host).arg(server.port()), 50, 5000),
                  QString::fromLatin1(page));
    EXPECT_EQ(proxy.received().size(), before);
}

namespace {

// A port nobody listens on: bound once, then let go.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// The desktop's proxy setting, as a test gives it, for the length of a test.
class DesktopProxy
{
public:
    explicit DesktopProxy(std::function<QList<QNetworkProxy>(const QNetworkProxyQuery &)> query)
    {
        platform::setWebProxyQueryForTests(std::move(query));
    }
    ~DesktopProxy() { platform::setWebProxyQueryForTests({}); }
};

} // namespace

// A proxy that is not running is named as the proxy, never as the server the request was for,
// whether the environment or the desktop names it, for plain and secure requests alike.
TEST(Proxy, ADeadProxyIsNamedAsTheProxy)
{
    FixtureServer server;
    server.serve("/version.html", Response::page(page));
    const ResolvedHere here(server.port());
    const quint16 dead = closedPort();
    const QString deadAddress = QStringLiteral("http://127.0.0.1:%1").arg(dead);
    const QString reason =
        QStringLiteral("프록시 서버(127.0.0.1)에 연결할 수 없습니다. 프록시 서버가 꺼져 있거나 프록시 설정이 잘못되었을 수 있습니다.");
    const QString plain = QStringLiteral("http://tavolin.test:%1/version.html").arg(server.port());
    const QString secure = QStringLiteral("https://tavolin.test:%1/version.html").arg(server.port());
    const struct {
        const char *name;
        std::map<QByteArray, QString> environment;
        bool desktop;
        QString url;
    } cases[] = {
        {"http_proxy", {{"http_proxy", deadAddress}}, false, plain},
        {"https_proxy", {{"https_proxy", deadAddress}}, false, secure},
        {"all_proxy", {{"all_proxy", deadAddress}}, false, plain},
        {"the desktop's", {}, true, plain},
        {"the desktop's, secure", {}, true, secure},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ProxyEnvironment environment(c.environment);
        const DesktopProxy desktop([&](const QNetworkProxyQuery &) {
            return QList<QNetworkProxy>{c.desktop ? QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), dead)
                                                  : QNetworkProxy(QNetworkProxy::NoProxy)};
        });
        QString peekReason = QStringLiteral("not set");
        EXPECT_EQ(platform::urlpeek(c.url, 50, 5000, &peekReason), QString());
        EXPECT_EQ(peekReason, reason);
        QTemporaryDir dir;
        QString downloadReason = QStringLiteral("not set");
        EXPECT_FALSE(platform::downloadFile(c.url, dir.filePath("v.html"), 5000, {}, &downloadReason));
        EXPECT_EQ(downloadReason, reason);
        EXPECT_TRUE(server.requests().isEmpty());
    }
}

// Reading the desktop's proxy setting may take long (a desktop set to automatic configuration
// fetches and runs a script, or looks for one on the network): it is read while the window goes
// on serving its events, and the setting it gives is the one used.
TEST(Proxy, TheDesktopsSettingIsReadWhileTheWindowGoesOn)
{
    FixtureServer server;
    server.serve("/version.html", Response::page(page));
    const ResolvedHere here(server.port());
    const ProxyEnvironment environment({});
    TestProxy proxy;
    std::atomic<bool> served{false};
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&served] { served = true; });
    tick.start(10);
    bool servedWhileReading = false;
    int readings = 0;
    const DesktopProxy desktop([&](const QNetworkProxyQuery &query) {
        // As slow as a script fetched from a silent server, unless the window is served meanwhile.
        for (QDeadlineTimer hang(waits::kHangMs); !served && !hang.hasExpired();)
            QThread::msleep(10);
        servedWhileReading = served;
        ++readings;
        EXPECT_EQ(query.url().host(), QStringLiteral("tavolin.test"));
        return QList<QNetworkProxy>{QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxy.port())};
    });
    const QString url = QStringLiteral("http://tavolin.test:%1/version.html").arg(server.port());
    QString reason;
    EXPECT_EQ(platform::urlpeek(url, 50, 10000, &reason), QString::fromLatin1(page)) << reason.toStdString();
    EXPECT_TRUE(servedWhileReading);
    EXPECT_EQ(readings, 1);
    EXPECT_EQ(proxy.passedOn(), QStringList{QStringLiteral("GET %1 HTTP/1.1").arg(url)});
}

namespace {

// A SOCKS5 proxy on 127.0.0.1 that lets no request through: it either offers no way in that the
// client knows (it asks for a login none was given) or, once greeted, refuses every connection
// its rules do not allow.
class RefusingSocksProxy
{
public:
    explicit RefusingSocksProxy(bool asksForLogin) : m_asksForLogin(asksForLogin)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *client = m_server.nextPendingConnection()) {
                QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
                QObject::connect(client, &QTcpSocket::readyRead, client, [this, client] { answer(client); });
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    void answer(QTcpSocket *client)
    {
        const QByteArray got = client->readAll();
        if (got.startsWith('\x05') && !client->property("greeted").toBool()) {
            client->setProperty("greeted", true);
            // The greeting: no method the client offered (0xFF), or none needed (0x00).
            client->write(m_asksForLogin ? QByteArray("\x05\xFF", 2) : QByteArray("\x05\x00", 2));
            return;
        }
        // The connection asked for: not allowed by the rules (0x02), bound to 0.0.0.0:0.
        client->write(QByteArray("\x05\x02\x00\x01\x00\x00\x00\x00\x00\x00", 10));
    }

    QTcpServer m_server;
    bool m_asksForLogin;
};

} // namespace

// A SOCKS proxy the desktop names refuses: told from its own answer, as the proxy's refusal or
// its call for a login, never as a server's reply that cannot be read.
TEST(Proxy, ASocksProxysRefusalIsToldAsTheProxys)
{
    FixtureServer server;
    server.serve("/version.html", Response::page(page));
    const ProxyEnvironment environment({});
    for (const bool asksForLogin : {false, true}) {
        SCOPED_TRACE(asksForLogin ? "a login asked, none given" : "a connection not allowed");
        RefusingSocksProxy socks(asksForLogin);
        const DesktopProxy desktop([&](const QNetworkProxyQuery &) {
            return QList<QNetworkProxy>{QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), socks.port())};
        });
        QString reason;
        EXPECT_EQ(platform::urlpeek(QStringLiteral("http://tavolin.test:%1/version.html").arg(server.port()), 50, 5000,
                                    &reason),
                  QString());
        EXPECT_EQ(reason, asksForLogin ? proxyLogin : proxyRefused);
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

// Names under nowhere.test are found nowhere: the system's resolver says so at once, as a name
// server says of a name that does not exist.
extern "C" int getaddrinfo(const char *node, const char *service, const addrinfo *hints, addrinfo **result)
{
    using Real = int (*)(const char *, const char *, const addrinfo *, addrinfo **);
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "getaddrinfo"));
    if (node && QByteArray(node).endsWith(".nowhere.test"))
        return EAI_NONAME;
    return real(node, service, hints, result);
}

// Each way a proxy fails is told as the proxy's, never as the server's: a proxy whose name is
// found nowhere, and one that hangs up in the middle of an answer it passes on, whether the
// environment or the desktop names it, for plain and secure requests alike.
TEST(Proxy, EachFailureOfTheProxyIsToldAsTheProxys)
{
    TestAuthority authority;
    ASSERT_TRUE(authority.isValid());
    platform::setWebAuthorityFileForTests(authority.authorityFile());
    const QByteArray body = QByteArray("0123456789abcdef").repeated(12500); // 200 000 bytes
    FixtureServer plainServer;
    plainServer.serve("/express.xls", Response::page(body));
    FixtureServer secureServer(authority.server(QStringLiteral("DNS:tavolin.test")));
    secureServer.serve("/express.xls", Response::page(body));
    const QString plain = QStringLiteral("http://tavolin.test:%1/express.xls").arg(plainServer.port());
    const QString secure = QStringLiteral("https://tavolin.test:%1/express.xls").arg(secureServer.port());
    TestProxy hangingUp;
    hangingUp.setHangUpAfter(50000);
    const QString nowhere = QStringLiteral("proxy.nowhere.test");
    const QString notFound = QStringLiteral("프록시 서버 이름(proxy.nowhere.test)을 찾을 수 없습니다. 프록시 설정이 맞는지, "
                                            "인터넷에 연결되어 있는지 확인해 주세요.");
    const QString cut = QStringLiteral("프록시 서버(127.0.0.1)를 거쳐 받는 중에 연결이 끊어져 받기를 멈췄습니다.");
    const struct {
        const char *name;
        QString url;
        std::map<QByteArray, QString> environment;
        QNetworkProxy desktop;
        QString reason;
    } cases[] = {
        {"a name found nowhere, http_proxy", plain, {{"http_proxy", QStringLiteral("http://%1:3128").arg(nowhere)}},
         QNetworkProxy(QNetworkProxy::NoProxy), notFound},
        {"a name found nowhere, https_proxy", secure, {{"https_proxy", QStringLiteral("%1:3128").arg(nowhere)}},
         QNetworkProxy(QNetworkProxy::NoProxy), notFound},
        {"a name found nowhere, the desktop's", plain, {}, QNetworkProxy(QNetworkProxy::HttpProxy, nowhere, 3128),
         notFound},
        {"a hang-up, http_proxy", plain, {{"http_proxy", hangingUp.address()}}, QNetworkProxy(QNetworkProxy::NoProxy),
         cut},
        {"a hang-up in a tunnel, https_proxy", secure, {{"https_proxy", hangingUp.address()}},
         QNetworkProxy(QNetworkProxy::NoProxy), cut},
        {"a hang-up, the desktop's", plain, {},
         QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), hangingUp.port()), cut},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ProxyEnvironment environment(c.environment);
        const DesktopProxy desktop([&](const QNetworkProxyQuery &) { return QList<QNetworkProxy>{c.desktop}; });
        QTemporaryDir dir;
        QString reason = QStringLiteral("not set");
        EXPECT_FALSE(platform::downloadFile(c.url, dir.filePath("express.txt"), 5000, {}, &reason));
        EXPECT_EQ(reason, c.reason);
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
        if (c.reason == notFound) {
            QString peekReason = QStringLiteral("not set");
            EXPECT_EQ(platform::urlpeek(c.url, 50, 5000, &peekReason), QString());
            EXPECT_EQ(peekReason, notFound);
        }
    }
    // The hang-ups were the proxy's: the servers sent every answer whole.
    EXPECT_EQ(hangingUp.passedOn().size(), 3);
    EXPECT_TRUE(plainServer.requests().size() == 2 && secureServer.requests().size() == 1);
    platform::setWebAuthorityFileForTests({});
}
