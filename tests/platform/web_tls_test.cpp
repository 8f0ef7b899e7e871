// Pages over https: a certificate from an authority the request trusts is read; one that is not
// trusted, is for another name or has expired is refused, each with its own reason.
#include "platform/core/Web.h"

#include "support/FixtureServer.h"
#include "support/QStringPrinting.h"
#include "support/TestAuthority.h"

#include <QDir>
#include <QSslSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using Response = FixtureServer::Response;

namespace {

// The test's own authority, trusted for the length of a test besides the system's.
class TrustedAuthority
{
public:
    explicit TrustedAuthority(const TestAuthority &authority)
    {
        platform::setWebAuthorityFileForTests(authority.authorityFile());
    }
    ~TrustedAuthority() { platform::setWebAuthorityFileForTests({}); }
};

} // namespace

TEST(Https, OnlyATrustedCertificateForTheServersNameIsAccepted)
{
    ASSERT_TRUE(QSslSocket::supportsSsl());
    TestAuthority authority;
    ASSERT_TRUE(authority.isValid());
    const QString here = QStringLiteral("IP:127.0.0.1,DNS:localhost");
    const struct {
        const char *name;
        QSslConfiguration tls;
        QString reason; // empty: the page is read
    } cases[] = {
        {"trusted", authority.server(here), {}},
        {"an unknown authority", authority.fromUnknownAuthority(here),
         QStringLiteral("서버의 보안 인증서를 신뢰할 수 없어 연결하지 않았습니다. 이 컴퓨터가 믿는 기관이 발급한 인증서가 아닙니다.")},
        {"another server's name", authority.server(QStringLiteral("DNS:elsewhere.test")),
         QStringLiteral("서버의 보안 인증서가 다른 서버 이름의 것이어서 연결하지 않았습니다.")},
        {"expired", authority.server(here, true),
         QStringLiteral("서버의 보안 인증서가 만료되어(유효 기간이 아니어서) 연결하지 않았습니다.")},
    };
    const TrustedAuthority trusted(authority);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.tls.localCertificate().isNull());
        FixtureServer server(c.tls);
        ASSERT_TRUE(server.isListening());
        server.serve("/version.html", Response::page("1629 Tavolin https://127.0.0.1/setup.exe "));
        const QString url = server.url("/version.html");
        ASSERT_TRUE(url.startsWith(QLatin1String("https://127.0.0.1:")));

        QString peekReason = QStringLiteral("not set");
        const QString text = platform::urlpeek(url, 50, 5000, &peekReason);
        QTemporaryDir dir;
        QString downloadReason = QStringLiteral("not set");
        const bool downloaded = platform::downloadFile(url, dir.filePath("v.html"), 5000, {}, &downloadReason);
        EXPECT_EQ(peekReason, c.reason);
        EXPECT_EQ(downloadReason, c.reason);
        EXPECT_EQ(text, c.reason.isEmpty() ? QStringLiteral("1629 Tavolin https://127.0.0.1/setup.exe ") : QString());
        EXPECT_EQ(downloaded, c.reason.isEmpty());
        // A refused certificate: no request reached the server.
        EXPECT_EQ(server.requests().size(), c.reason.isEmpty() ? 2 : 0);
    }
}

// Without the test's authority, its certificate is as untrusted as any other: the product
// trusts the system's authorities alone.
TEST(Https, TheSystemsAuthoritiesAloneUnlessATestAddsItsOwn)
{
    TestAuthority authority;
    ASSERT_TRUE(authority.isValid());
    FixtureServer server(authority.server(QStringLiteral("IP:127.0.0.1")));
    server.serve("/version.html", Response::page("1629 Tavolin"));
    QString reason;
    EXPECT_EQ(platform::urlpeek(server.url("/version.html"), 50, 5000, &reason), QString());
    EXPECT_EQ(reason, QStringLiteral("서버의 보안 인증서를 신뢰할 수 없어 연결하지 않았습니다. 이 컴퓨터가 믿는 기관이 발급한 인증서가 아닙니다."));
}

// http to https on the same host's default port is followed; here the https server stands on a
// port of its own, so a plain server that sends there is refused, and one on the same server
// moves on within https.
TEST(Https, RedirectsWithinTheSecureServerAreFollowed)
{
    TestAuthority authority;
    ASSERT_TRUE(authority.isValid());
    const TrustedAuthority trusted(authority);
    FixtureServer server(authority.server(QStringLiteral("IP:127.0.0.1")));
    server.serve("/a", Response::redirect("/b"));
    server.serve("/b", Response::redirect(server.url("/c").toUtf8()));
    server.serve("/c", Response::page("export"));
    QTemporaryDir dir;
    QString reason;
    EXPECT_TRUE(platform::downloadFile(server.url("/a"), dir.filePath("x"), 5000, {}, &reason)) << reason.toStdString();
    EXPECT_EQ(server.requestLines(), (QStringList{"GET /a HTTP/1.1", "GET /b HTTP/1.1", "GET /c HTTP/1.1"}));
}

// Each hop of a chain is weighed against the address it leaves, not the first one: plain http
// may move to https on the same server, but once on https a request never steps back to plain
// http, not even to the address it started from.
TEST(Https, ARedirectNeverStepsBackFromHttpsToHttp)
{
    TestAuthority authority;
    ASSERT_TRUE(authority.isValid());
    const TrustedAuthority trusted(authority);
    // The default https port: only there is plain http's move to https followed.
    FixtureServer secure(authority.server(QStringLiteral("DNS:tavolin.test")), 443);
    if (!secure.isListening())
        GTEST_SKIP() << "port 443 of 127.0.0.1 cannot be had here";
    FixtureServer plain;
    platform::setWebResolveForTests(
        {QStringLiteral("tavolin.test:443:127.0.0.1"), QStringLiteral("tavolin.test:%1:127.0.0.1").arg(plain.port())});
    const QByteArray plainBase = "http://tavolin.test:" + QByteArray::number(plain.port());
    plain.serve("/forward", Response::redirect("https://tavolin.test/version.html"));
    plain.serve("/round", Response::redirect("https://tavolin.test/back"));
    plain.serve("/version.html", Response::page("1628 Tavolin over plain http"));
    secure.serve("/version.html", Response::page("1629 Tavolin over https"));
    secure.serve("/back", Response::redirect(plainBase + "/version.html"));
    const struct {
        const char *target;
        QString reason; // empty: the page over https is read
    } cases[] = {
        {"/forward", {}},
        {"/round", QStringLiteral("서버가 설정된 서버 밖의 주소(%1)로 보내려 해서 받기를 멈췄습니다.")
                       .arg(QString::fromLatin1(plainBase))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target);
        plain.clearLog();
        const QString url = QString::fromLatin1(plainBase) + QLatin1String(c.target);
        QString peekReason = QStringLiteral("not set");
        EXPECT_EQ(platform::urlpeek(url, 50, 5000, &peekReason),
                  c.reason.isEmpty() ? QStringLiteral("1629 Tavolin over https") : QString());
        EXPECT_EQ(peekReason, c.reason);
        QTemporaryDir dir;
        QString downloadReason = QStringLiteral("not set");
        EXPECT_EQ(platform::downloadFile(url, dir.filePath("v.html"), 5000, {}, &downloadReason), c.reason.isEmpty());
        EXPECT_EQ(downloadReason, c.reason);
        // The plain server heard only the two first requests, never the step back.
        EXPECT_EQ(plain.requestLines(), (QStringList(2, QStringLiteral("GET %1 HTTP/1.1").arg(QLatin1String(c.target)))));
    }
    platform::setWebResolveForTests({});
}
