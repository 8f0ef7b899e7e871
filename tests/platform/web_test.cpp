// The page peek and the URL-to-file download, against a loopback server.
#include "platform/core/Web.h"

#include "support/FixtureServer.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

#include <iconv.h>

using platform::downloadFile;
using platform::urlpeek;
using Response = FixtureServer::Response;

namespace {

// A short limit for the cases that are meant to run into it.
constexpr int shortLimitMs = 300;

QByteArray hex(const char *h) { return QByteArray::fromHex(h); }

// A committed seed of the page decoder's fuzz target.
QByteArray pageSeed(const char *name)
{
    QFile f(fixturePath(QStringLiteral("fuzz/page/") + QLatin1String(name)));
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing seed " << name;
    return f.readAll();
}

// "수강신청 일정" in CP949 / EUC-KR.
const QByteArray eucKrNotice = hex("bcf6b0adbdc5c3bb20c0cfc1a4");

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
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

// Binary content with zero bytes and every byte value, large enough to arrive in many pieces.
QByteArray bigBody(qsizetype size)
{
    QByteArray b(size, '\0');
    quint32 x = 2463534242u;
    for (qsizetype i = 0; i < size; ++i) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        b[i] = char(x & 0xFF);
    }
    return b;
}

} // namespace

TEST(Urlpeek, ReadsAtMostNBytesOfThePageAsText)
{
    struct Case {
        const char *name;
        Response response;
        int n;
        QString expected;
    };
    const QByteArray longPage = "1629 Tavolin http://example.invalid/dl " + QByteArray(200, 'x');
    const Case cases[] = {
        {"short page, whole", Response::page("1628 Tavolin abc.exe "), 50,
         QStringLiteral("1628 Tavolin abc.exe ")},
        {"long page, exactly n", Response::page(longPage), 50, QString::fromLatin1(longPage.left(50))},
        {"utf-8 Korean", Response::page("<p>수강신청 일정</p>", "text/html; charset=utf-8"), 250,
         QStringLiteral("<p>수강신청 일정</p>")},
        {"undeclared EUC-KR falls back", Response::page("<p>" + eucKrNotice + "</p>"), 250,
         QStringLiteral("<p>수강신청 일정</p>")},
        {"EUC-KR declared in the header", Response::page(eucKrNotice, "text/html; charset=EUC-KR"), 250,
         QStringLiteral("수강신청 일정")},
        {"EUC-KR declared in the page",
         Response::page("<meta charset=\"euc-kr\">" + eucKrNotice, "text/html"), 250,
         QStringLiteral("<meta charset=\"euc-kr\">수강신청 일정")},
        // The cut falls inside a character: the broken tail is dropped, not shown as garbage.
        {"utf-8 cut mid-character", Response::page("12345수강"), 9, QStringLiteral("12345수")},
        {"EUC-KR cut mid-character", Response::page("1234" + eucKrNotice), 7, QStringLiteral("1234수")},
        {"empty page", Response::page(""), 50, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FixtureServer server;
        ASSERT_TRUE(server.isListening());
        server.serve("/version.html", c.response);
        const QString text = urlpeek(server.url("/version.html"), c.n);
        EXPECT_EQ(text, c.expected);
        EXPECT_LE(text.size(), c.n);
    }
}

TEST(Urlpeek, AnyFailureGivesTheEmptyText)
{
    struct Case {
        const char *name;
        std::optional<Response> response; // none: nobody listens
        bool reachesServer;
    };
    const Case cases[] = {
        // An error page longer than the read: judged by its status, not by its text.
        {"404 error page", Response::withStatus(404, "1629 Tavolin not found " + QByteArray(100, '.')), true},
        {"500", Response::withStatus(500, "1629 Tavolin server error "), true},
        {"never answers", Response::silent(), true},
        {"headers, then silence", Response::hold("1629 Tavolin http://x/ ", 0), true},
        {"refused connection", std::nullopt, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FixtureServer server;
        server.serve("/version.html", c.response.value_or(Response::page("")));
        const QString url = c.response ? server.url("/version.html")
                                       : QStringLiteral("http://127.0.0.1:%1/version.html").arg(closedPort());
        EXPECT_EQ(urlpeek(url, 50, shortLimitMs), QString());
        EXPECT_EQ(server.requests().size(), c.reachesServer ? 1 : 0);
    }
    EXPECT_EQ(urlpeek(QStringLiteral("not an address"), 50, shortLimitMs), QString());
    EXPECT_EQ(urlpeek(QStringLiteral("http://tavolin.invalid/version.html"), 50, shortLimitMs), QString());
}

// The first line of a page: whole when a line break or the page's end comes within the bound,
// cut when the bound comes first; a body that goes on after the line is not waited for.
TEST(Urlpeekline, FirstLineAndWhetherItWasReadToItsEnd)
{
    const QByteArray line = "1629 Tavolin http://127.0.0.1/setup.exe";
    struct Case {
        const char *name;
        Response response;
        int maxBytes;
        QString text;
        bool whole;
    };
    const Case cases[] = {
        {"CR LF", Response::page(line + "\r\n<html>"), 1024, QString::fromLatin1(line), true},
        {"LF", Response::page(line + "\n"), 1024, QString::fromLatin1(line), true},
        {"page ends with the line", Response::page(line), 1024, QString::fromLatin1(line), true},
        {"page of exactly the bound", Response::page(line), int(line.size()), QString::fromLatin1(line), true},
        {"line break just past the bound", Response::page(line + "\r\n"), int(line.size()),
         QString::fromLatin1(line), true},
        {"line longer than the bound", Response::page(line + "\r\n"), 20, QString::fromLatin1(line.left(20)),
         false},
        {"endless line", Response::endless("a"), 100, QString(100, 'a'), false},
        {"endless body after the line", Response::endless(line + "\r\n"), 1024, QString::fromLatin1(line), true},
        {"empty page", Response::page(""), 1024, QString(), true},
        {"404", Response::withStatus(404, line + "\r\n"), 1024, QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FixtureServer server;
        server.serve("/version.html", c.response);
        bool whole = !c.whole;
        EXPECT_EQ(platform::urlpeekline(server.url("/version.html"), c.maxBytes, &whole, 5000), c.text);
        EXPECT_EQ(whole, c.whole);
    }
}

TEST(WebTimeLimits, CallsWithoutALimitKeepToTheOneATestSets)
{
    EXPECT_EQ(platform::peekTimeLimitMs(), platform::peekTimeoutMs);
    EXPECT_EQ(platform::downloadTimeLimitMs(), platform::downloadTimeoutMs);
    {
        const platform::ScopedWebTimeLimits limits(shortLimitMs, 2 * shortLimitMs);
        EXPECT_EQ(platform::peekTimeLimitMs(), shortLimitMs);
        EXPECT_EQ(platform::downloadTimeLimitMs(), 2 * shortLimitMs);

        QTemporaryDir dir;
        FixtureServer server;
        server.serve("/version.html", Response::silent());
        server.serve("/score2.mdb", Response::silent());
        EXPECT_EQ(urlpeek(server.url("/version.html"), 50), QString());
        EXPECT_FALSE(downloadFile(server.url("/score2.mdb"), dir.filePath("score2.mdb")));
        EXPECT_EQ(filesIn(dir.path()), QStringList());
        EXPECT_EQ(server.requests().size(), 2);
    }
    // The program's own limits are back once the test's scope ends.
    EXPECT_EQ(platform::peekTimeLimitMs(), 10000);
    EXPECT_EQ(platform::downloadTimeLimitMs(), 30000);
}

TEST(Urlpeek, ServesTimersWhileWaiting)
{
    FixtureServer server;
    server.serve("/slow", Response::silent());
    bool timerRan = false;
    QTimer::singleShot(20, [&] { timerRan = true; });
    EXPECT_EQ(urlpeek(server.url("/slow"), 50, 1000), QString());
    EXPECT_TRUE(timerRan);
}

TEST(Urlpeek, AsksTheServerEveryTimeAndSaysWhoItIs)
{
    FixtureServer server;
    int served = 0;
    server.handle([&](const FixtureServer::Request &) {
        return Response::page(QByteArray::number(++served) + " Tavolin");
    });
    const QString url = server.url("/tavolin1.html?downtimekey=2014375");
    EXPECT_EQ(urlpeek(url, 50), QStringLiteral("1 Tavolin"));
    EXPECT_EQ(urlpeek(url, 50), QStringLiteral("2 Tavolin"));

    ASSERT_EQ(server.requests().size(), 2);
    for (const FixtureServer::Request &r : server.requests()) {
        EXPECT_EQ(r.requestLine, "GET /tavolin1.html?downtimekey=2014375 HTTP/1.1");
        EXPECT_EQ(r.url.toString(), url);
        EXPECT_EQ(r.header("User-Agent"), "DID-Idiva test program");
        EXPECT_EQ(r.header("Cache-Control"), "no-cache");
    }
}

TEST(DownloadFile, WritesTheWholeBodyUnderTheGivenName)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("express.txt");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older, longer export that must be replaced entirely");
    old.close();

    const QByteArray body = bigBody(1 << 20);
    FixtureServer server;
    server.serve("/sugang/cc/cc100excel.action", Response::page(body, "application/vnd.ms-excel"));
    EXPECT_TRUE(downloadFile(server.url("/sugang/cc/cc100excel.action?srchCond=1&downtimekey=1"), target));
    EXPECT_EQ(readAll(target), body);
    EXPECT_EQ(filesIn(dir.path()), QStringList{"express.txt"});
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].query, QStringLiteral("srchCond=1&downtimekey=1"));
}

TEST(DownloadFile, AFailedDownloadLeavesNoFile)
{
    const QByteArray body = bigBody(64 * 1024);
    struct Case {
        const char *name;
        std::optional<Response> response; // none: nobody listens
    };
    const Case cases[] = {
        {"404", Response::withStatus(404, "<html>not here</html>")},
        {"503", Response::withStatus(503)},
        {"connection closed mid-body", Response::closeMidBody(body, body.size() / 2)},
        {"connection closed after the headers", Response::closeMidBody(body, 0)},
        {"never answers", Response::silent()},
        {"stalls mid-body", Response::hold(body, 1000)},
        {"refused connection", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        FixtureServer server;
        server.serve("/score2.mdb", c.response.value_or(Response::page("")));
        const QString url = c.response ? server.url("/score2.mdb")
                                       : QStringLiteral("http://127.0.0.1:%1/score2.mdb").arg(closedPort());
        EXPECT_FALSE(downloadFile(url, dir.filePath("score2.mdb"), shortLimitMs));
        EXPECT_EQ(filesIn(dir.path()), QStringList());
    }
}

// The limit is on silence, not on the whole transfer: a slow server that keeps sending is waited
// for however long it takes, one that stops sending is given up on.
TEST(DownloadFile, ASlowDownloadFinishesAndASilentOneEndsAtTheLimit)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("express.txt");
    const QByteArray body = bigBody(4000);
    FixtureServer server;
    server.serve("/slow", Response::trickle(body, 400, 100)); // about a second in all
    server.serve("/stops", Response::hold(body, 1000));
    QList<qint64> heard;
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(downloadFile(server.url("/slow"), target, 400, [&heard](qint64 n) { heard << n; }));
    EXPECT_GT(clock.elapsed(), 400);
    EXPECT_EQ(readAll(target), body);
    ASSERT_FALSE(heard.isEmpty());
    EXPECT_EQ(heard.last(), body.size());
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));

    QFile::remove(target);
    clock.restart();
    EXPECT_FALSE(downloadFile(server.url("/stops"), target, 400));
    EXPECT_GE(clock.elapsed(), 350); // the toolkit's timers may fire a little early
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(filesIn(dir.path()), QStringList());
}

TEST(DownloadFile, AFailedDownloadKeepsAnOlderFileAsItWas)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("SULOADER.txt");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("12345 01\r\n");
    old.close();

    FixtureServer server;
    server.serve("/20141.html", Response::closeMidBody("67890 02\r\n", 4));
    EXPECT_FALSE(downloadFile(server.url("/20141.html"), target, shortLimitMs));
    EXPECT_EQ(readAll(target), "12345 01\r\n");
    EXPECT_EQ(filesIn(dir.path()), QStringList{"SULOADER.txt"});
}

TEST(DownloadFile, NoReaderSeesHalfAFile)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("1data.txt");
    const QByteArray body = bigBody(5000);
    FixtureServer server;
    server.serve("/export", Response::hold(body, 1000));

    // While the server holds back the rest, the target name must not appear: a reader that
    // waits for the file would take the first 1000 bytes for the whole export. (The partial
    // bytes may sit under another name or in an unnamed file; neither is the target.)
    bool targetAppeared = true;
    QStringList whileHeld;
    QObject::connect(&server, &FixtureServer::holding, &server, [&] {
        targetAppeared = QTest::qWaitFor([&] { return QFile::exists(target); }, 500);
        whileHeld = filesIn(dir.path());
        server.release();
    });

    EXPECT_TRUE(downloadFile(server.url("/export"), target));
    EXPECT_FALSE(targetAppeared);
    EXPECT_FALSE(whileHeld.contains(QStringLiteral("1data.txt")));
    EXPECT_EQ(readAll(target), body);
    EXPECT_EQ(filesIn(dir.path()), QStringList{"1data.txt"});
}

TEST(WebCalls, NoneLeavesAMessageOnStandardError)
{
    // Every message the toolkit would print while a call runs and just after it (a reply that
    // is ended twice says so on standard error, once per catalogue run).
    static QStringList printed;
    printed.clear();
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { printed << text; });

    const QByteArray body = bigBody(64 * 1024);
    const QByteArray longPage = "1629 Tavolin http://example.invalid/dl " + QByteArray(200, 'x');
    struct Case {
        const char *name;
        std::optional<Response> response; // none: nobody listens
        bool peek;                        // urlpeek of 50 bytes, else downloadFile
        bool succeeds;
    };
    const Case cases[] = {
        {"download", Response::page(body), false, true},
        {"download of a 404 page", Response::withStatus(404, "<html>not here</html>"), false, false},
        {"download of a long 404 page", Response::withStatus(404, body), false, false},
        {"download of a 503", Response::withStatus(503), false, false},
        {"download cut off mid-body", Response::closeMidBody(body, body.size() / 2), false, false},
        {"download that stalls", Response::hold(body, 1000), false, false},
        {"download nobody answers", Response::silent(), false, false},
        {"download refused", std::nullopt, false, false},
        {"peek of a short page", Response::page("1628 Tavolin abc.exe "), true, true},
        {"peek cut at 50 bytes", Response::page(longPage), true, true},
        {"peek of a long 404 page", Response::withStatus(404, longPage), true, false},
        {"peek of a 500", Response::withStatus(500, "1629 Tavolin server error "), true, false},
        {"peek cut off mid-body", Response::closeMidBody(longPage, 20), true, false},
        {"peek nobody answers", Response::silent(), true, false},
        {"peek refused", std::nullopt, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        FixtureServer server;
        server.serve("/file", c.response.value_or(Response::page("")));
        const QString url = c.response ? server.url("/file")
                                       : QStringLiteral("http://127.0.0.1:%1/file").arg(closedPort());
        const bool ok = c.peek ? !urlpeek(url, 50, shortLimitMs).isEmpty()
                               : downloadFile(url, dir.filePath("file"), shortLimitMs);
        EXPECT_EQ(ok, c.succeeds);
        QTest::qWait(50); // what the network thread still had queued for the call arrives
        EXPECT_EQ(printed.join(QLatin1Char('\n')).toStdString(), "");
        printed.clear();
    }
    qInstallMessageHandler(before);
}

TEST(DecodePageText, ABadCharacterIsOneReplacementAndTheTextGoesOnAfterIt)
{
    const QString bad(QChar::ReplacementCharacter);
    const QByteArray euckr = "text/html; charset=euc-kr";
    const struct
    {
        const char *what;
        QByteArray bytes;
        QByteArray contentType;
        QString expected;
    } cases[] = {
        {"a page of the two bytes A2 E8", pageSeed("cp949-a2e8-at-end"), {}, bad},
        {"the same page declared EUC-KR", pageSeed("cp949-a2e8-at-end"), euckr, bad},
        {"A2 E8 before A", pageSeed("cp949-a2e8-mid-page"), {}, bad + "A"},
        {"A2 E8 between two syllables", hex("b0a1a2e8b3aa"), euckr, "가" + bad + "나"},
        {"bad pairs back to back", hex("a2e8a2e8a2e8"), euckr, bad + bad + bad},
        {"a byte that starts no character", QByteArray("ab\x80" "cd"), euckr, "ab" + bad + "cd"},
        {"the byte FF", QByteArray("ab\xff" "cd"), euckr, "ab" + bad + "cd"},
        {"a first byte before plain text", hex("b0") + " x", euckr, bad + " x"},
        {"a first byte cut off at the end", "1234" + hex("b0"), euckr, QStringLiteral("1234")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::decodePageText(c.bytes, c.contentType), c.expected);
    }
}

TEST(DecodePageText, KoreanPagesReadAsTheirText)
{
    const struct
    {
        const char *what;
        QByteArray bytes;
        QByteArray contentType;
        QString expected;
    } cases[] = {
        {"EUC-KR notice, undeclared", eucKrNotice, {}, QStringLiteral("수강신청 일정")},
        {"declared in the page",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ks_c_5601-1987\"><b>"
             + eucKrNotice + "</b>",
         "text/html",
         QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; "
                        "charset=ks_c_5601-1987\"><b>수강신청 일정</b>")},
        {"CP949's extra syllables, one with a letter as its second byte", hex("8c63814197cd"),
         "text/html; charset=cp949", QStringLiteral("똠갂쀍")},
        {"last syllable, ideographic space, euro sign", hex("c652a1a1a2e6"),
         "text/html; charset=euc-kr", QStringLiteral("힣　€")},
        {"UTF-8 stays UTF-8", QByteArray("수강신청 일정"), "text/html; charset=utf-8",
         QStringLiteral("수강신청 일정")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::decodePageText(c.bytes, c.contentType), c.expected);
    }

    // Every Hangul syllable, each followed by a plain character, as the system's converter
    // writes them in CP949.
    QString syllables;
    for (char16_t u = 0xAC00; u <= 0xD7A3; ++u) {
        syllables += QChar(u);
        syllables += QChar(u"Aa1 <"[u % 5]);
    }
    QByteArray utf8 = syllables.toUtf8();
    iconv_t cd = iconv_open("CP949", "UTF-8");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    QByteArray cp949(utf8.size(), '\0');
    char *in = utf8.data();
    size_t inLeft = size_t(utf8.size());
    char *out = cp949.data();
    size_t outLeft = size_t(cp949.size());
    ASSERT_NE(iconv(cd, &in, &inLeft, &out, &outLeft), size_t(-1));
    iconv_close(cd);
    cp949.truncate(out - cp949.data());
    EXPECT_EQ(cp949.size(), 3 * 11172);
    EXPECT_EQ(platform::decodePageText(cp949), syllables);
}

TEST(FixtureServer, RoutesInOrderAndLogsEveryRequest)
{
    FixtureServer server;
    server.serve("/a?x=1", Response::page("exact target"));
    server.serve("/a", Response::page("exact path"));
    server.handle([](const FixtureServer::Request &r) -> std::optional<Response> {
        if (r.query.contains("pass"))
            return std::nullopt;
        if (r.path.startsWith("/cb"))
            return Response::page("callback " + r.method + " " + r.query.toUtf8());
        return std::nullopt;
    });
    server.servePrefix("/cb", Response::page("prefix"));

    EXPECT_EQ(urlpeek(server.url("/a?x=1"), 100), "exact target");
    EXPECT_EQ(urlpeek(server.url("/a?x=2"), 100), "exact path");
    EXPECT_EQ(urlpeek(server.url("/cb/1?k=v"), 100), "callback GET k=v");
    EXPECT_EQ(urlpeek(server.url("/cb/2?pass"), 100), "prefix");
    EXPECT_EQ(urlpeek(server.url("/nowhere"), 100), "");

    EXPECT_EQ(server.requestLines(),
              (QStringList{"GET /a?x=1 HTTP/1.1", "GET /a?x=2 HTTP/1.1", "GET /cb/1?k=v HTTP/1.1",
                           "GET /cb/2?pass HTTP/1.1", "GET /nowhere HTTP/1.1"}));
    const FixtureServer::Request third = server.requests()[2];
    EXPECT_EQ(third.path, "/cb/1");
    EXPECT_EQ(third.query, "k=v");
    EXPECT_EQ(third.url, QUrl(server.baseUrl() + "/cb/1?k=v"));
}

// Whatever a server sends, a download ends at its bounds: no byte past the size limit reaches
// the disk, no wait outlasts the deadline, and the reason is said; nothing is left in the folder.
TEST(DownloadFile, StopsAtItsSizeLimitAndItsDeadlineAndSaysWhy)
{
    constexpr qint64 limit = 1 << 20;
    const QString tooLong = QStringLiteral("서버가 보낸 내용이 1 MB를 넘어 받기를 멈췄습니다.");
    const struct {
        const char *name;
        Response response;
        QString reason;
        bool heardAnything;
        qint64 atLeastMs;
    } cases[] = {
        {"a body without end", Response::endless(bigBody(64 * 1024)), tooLong, true, 0},
        {"a body announced past the limit", Response::page(bigBody(limit + 1)), tooLong, false, 0},
        // One byte every 20 ms: never silent for the one-second silence limit, and it would take
        // an hour to finish.
        {"a trickle past the deadline", Response::trickle(bigBody(180000), 1, 20),
         QStringLiteral("1.5초 안에 다 받지 못해 받기를 멈췄습니다."), true, 1400},
    };
    const platform::ScopedDownloadBounds bounds(limit, 1500);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        FixtureServer server;
        server.serve("/express.xls", c.response);
        QList<qint64> heard;
        QString reason = QStringLiteral("not set");
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(downloadFile(server.url("/express.xls"), dir.filePath("express.txt"), 1000,
                                  [&heard](qint64 n) { heard << n; }, &reason));
        const qint64 took = clock.elapsed();
        EXPECT_EQ(reason, c.reason);
        EXPECT_GE(took, c.atLeastMs);
        EXPECT_LT(took, 10000);
        EXPECT_EQ(heard.isEmpty(), !c.heardAnything);
        for (const qint64 n : heard)
            EXPECT_LE(n, limit);
        EXPECT_EQ(filesIn(dir.path()), QStringList());
    }
}

TEST(DownloadFile, BoundsAreTheProgramsOwnUnlessATestSetsOthers)
{
    EXPECT_EQ(platform::downloadByteLimit(), 64LL * 1024 * 1024);
    EXPECT_EQ(platform::downloadDeadlineLimitMs(), 15 * 60 * 1000);
    {
        const platform::ScopedDownloadBounds bounds(100, 2000);
        EXPECT_EQ(platform::downloadByteLimit(), 100);
        EXPECT_EQ(platform::downloadDeadlineLimitMs(), 2000);
        QTemporaryDir dir;
        FixtureServer server;
        server.serve("/exactly", Response::page(bigBody(100)));
        server.serve("/one-more", Response::page(bigBody(101)));
        QString reason = QStringLiteral("not set");
        EXPECT_TRUE(downloadFile(server.url("/exactly"), dir.filePath("a"), shortLimitMs, {}, &reason));
        EXPECT_EQ(reason, QString());
        EXPECT_FALSE(downloadFile(server.url("/one-more"), dir.filePath("b"), shortLimitMs, {}, &reason));
        EXPECT_EQ(reason, QStringLiteral("서버가 보낸 내용이 100 바이트를 넘어 받기를 멈췄습니다."));
        EXPECT_EQ(filesIn(dir.path()), QStringList{"a"});
        // A failure that is no bound leaves the reason empty.
        reason = QStringLiteral("not set");
        EXPECT_FALSE(downloadFile(server.url("/nowhere"), dir.filePath("c"), shortLimitMs, {}, &reason));
        EXPECT_EQ(reason, QString());
    }
    EXPECT_EQ(platform::downloadByteLimit(), platform::downloadMaxBytes);
    EXPECT_EQ(platform::downloadDeadlineLimitMs(), platform::downloadDeadlineMs);
}

// A redirect is followed only within the server asked; anywhere else the download stops, says
// where it was sent, and the other server never hears a request.
TEST(DownloadFile, FollowsRedirectsOnlyWithinTheServerAsked)
{
    FixtureServer other;
    other.serve("/secret", Response::page("another service's secret"));
    FixtureServer server;
    const QByteArray body = bigBody(5000);
    const QByteArray port = QByteArray::number(server.port());
    server.serve("/export", Response::page(body));
    server.serve("/relative", Response::redirect("/export"));
    server.serve("/absolute", Response::redirect(server.url("/export").toUtf8(), 301));
    server.serve("/twice", Response::redirect("/relative", 307));
    server.serve("/port", Response::redirect(other.url("/secret").toUtf8()));
    server.serve("/host", Response::redirect("http://localhost:" + port + "/export"));
    server.serve("/https-port", Response::redirect("https://127.0.0.1:" + port + "/export"));
    server.serve("/r1", Response::redirect("/r2"));
    server.serve("/r2", Response::redirect("/r3"));
    server.serve("/r3", Response::redirect("/r4"));
    server.serve("/r4", Response::redirect("/export"));
    const QString elsewhere = QStringLiteral("서버가 설정된 서버 밖의 주소(%1)로 보내려 해서 받기를 멈췄습니다.");
    const struct {
        const char *target;
        bool ok;
        QString reason;
    } cases[] = {
        {"/relative", true, {}},
        {"/absolute", true, {}},
        {"/twice", false, QStringLiteral("서버가 주소를 1번 넘게 옮겨 받기를 멈췄습니다.")},
        {"/r4", true, {}}, // one redirect: the most followed
        {"/r3", false, QStringLiteral("서버가 주소를 1번 넘게 옮겨 받기를 멈췄습니다.")},
        {"/port", false, elsewhere.arg(other.baseUrl())},
        {"/host", false, elsewhere.arg(QStringLiteral("http://localhost:") + QString::fromLatin1(port))},
        {"/https-port", false, elsewhere.arg(QStringLiteral("https://127.0.0.1:") + QString::fromLatin1(port))},
        {"/r1", false, QStringLiteral("서버가 주소를 1번 넘게 옮겨 받기를 멈췄습니다.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target);
        QTemporaryDir dir;
        server.clearLog();
        QString reason = QStringLiteral("not set");
        const QString target = dir.filePath("express.txt");
        EXPECT_EQ(downloadFile(server.url(QString::fromLatin1(c.target)), target, 2000, {}, &reason), c.ok);
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(readAll(target), c.ok ? body : QByteArray("<missing>"));
        if (!c.ok) {
            EXPECT_EQ(filesIn(dir.path()), QStringList());
        }
        // Nothing was asked of the other server, nor of this one under another name.
        EXPECT_TRUE(other.requests().isEmpty());
        for (const FixtureServer::Request &r : server.requests())
            EXPECT_EQ(r.header("Host"), "127.0.0.1:" + port);
    }
}

TEST(Urlpeek, FollowsRedirectsOnlyWithinTheServerAsked)
{
    FixtureServer other;
    other.serve("/version.html", Response::page("1629 Tavolin http://elsewhere/ "));
    FixtureServer server;
    server.serve("/version.html", Response::page("1628 Tavolin http://here/ "));
    server.serve("/moved.html", Response::redirect("/version.html"));
    server.serve("/away.html", Response::redirect(other.url("/version.html").toUtf8()));
    EXPECT_EQ(urlpeek(server.url("/moved.html"), 50), QStringLiteral("1628 Tavolin http://here/ "));
    EXPECT_EQ(urlpeek(server.url("/away.html"), 50), QString());
    EXPECT_TRUE(other.requests().isEmpty());
}

// A download that ends without a whole body has failed, and says why in Korean: no byte at all,
// fewer bytes than announced, a chunk cut off, a chunk-size line that is no number or overflows,
// a chunk without its line break. A redirect to an address that is no web address is refused
// with its reason too. Nothing is left in the folder.
TEST(DownloadFile, ABodyThatIsNotWholeFailsWithItsReason)
{
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nContent-Type: application/vnd.ms-excel\r\n"
                               "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    const QString empty = QStringLiteral("서버가 보낸 내용이 비어 있어 받기를 멈췄습니다.");
    const QString cut = QStringLiteral("서버가 내용을 다 보내기 전에 연결을 끊어 받기를 멈췄습니다.");
    const QString broken = QStringLiteral("서버가 보낸 내용의 묶음 길이를 읽을 수 없어 받기를 멈췄습니다.");
    const QString notWeb = QStringLiteral("서버가 웹 주소가 아닌 주소(%1:)로 보내려 해서 받기를 멈췄습니다.");
    const struct {
        const char *name;
        Response response;
        QString reason;
    } cases[] = {
        {"no byte, length 0", Response::page("", "application/vnd.ms-excel"), empty},
        {"no byte, no length", Response::raw("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"), empty},
        {"no byte, chunked", Response::raw(chunked + "0\r\n\r\n"), empty},
        {"a chunk-size line that overflows", Response::raw(chunked + "FFFFFFFFFFFFFFFFFFFF\r\n" + bigBody(5000)), broken},
        {"a chunk-size line past 63 bits, then more",
         Response::rawEndless(chunked + "8000000000000000\r\n", bigBody(4096)), broken},
        {"a chunk-size line that overflows after a chunk",
         Response::raw(chunked + "10\r\n0123456789abcdef\r\nFFFFFFFFFFFFFFFFFFFF\r\n" + bigBody(5000)), broken},
        {"a chunk-size line that is no number", Response::raw(chunked + "zz\r\n" + bigBody(5000)), broken},
        {"a chunk without its line break", Response::raw(chunked + "4\r\nabcdefgh\r\n0\r\n\r\n"), broken},
        {"fewer bytes than announced", Response::closeMidBody(bigBody(5000), 2500),
         QStringLiteral("서버가 알린 5000 바이트 중 2500 바이트만 보내고 연결을 끊어 받기를 멈췄습니다.")},
        {"a chunk cut off", Response::raw(chunked + "1000\r\n" + bigBody(100)), cut},
        {"cut off between two chunks", Response::raw(chunked + "64\r\n" + bigBody(100) + "\r\n"), cut},
        {"cut off before the last chunk's end", Response::raw(chunked + "4\r\nabcd\r\n0\r\n"), cut},
        {"a redirect to a file", Response::redirect("file:///etc/passwd"), notWeb.arg("file")},
        {"a redirect to data", Response::redirect("data:text/plain;base64,aGVsbG8="), notWeb.arg("data")},
        {"a redirect to ftp", Response::redirect("ftp://127.0.0.1/express.xls"), notWeb.arg("ftp")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        FixtureServer server;
        server.serve("/express.xls", c.response);
        QString reason = QStringLiteral("not set");
        EXPECT_FALSE(downloadFile(server.url("/express.xls"), dir.filePath("express.txt"), 2000, {}, &reason));
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(filesIn(dir.path()), QStringList());
    }

    // Chunks read whole, with an extension and trailers, and a chunk as long as 63 bits allow
    // (cut off by the size bound, not refused as unreadable).
    QTemporaryDir dir;
    FixtureServer server;
    server.serve("/chunks", Response::raw(chunked + "5;name=value\r\nhello\r\n000006\r\n world\r\n0\r\n"
                                          "X-Trailer: 1\r\n\r\n"));
    server.serve("/huge", Response::rawEndless(chunked + "7FFFFFFFFFFFFFFF\r\n", bigBody(4096)));
    QString reason = QStringLiteral("not set");
    EXPECT_TRUE(downloadFile(server.url("/chunks"), dir.filePath("a"), 2000, {}, &reason));
    EXPECT_EQ(readAll(dir.filePath("a")), "hello world");
    const platform::ScopedDownloadBounds bounds(100000, 5000);
    EXPECT_FALSE(downloadFile(server.url("/huge"), dir.filePath("b"), 2000, {}, &reason));
    EXPECT_EQ(reason, QStringLiteral("서버가 보낸 내용이 100000 바이트를 넘어 받기를 멈췄습니다."));
}
