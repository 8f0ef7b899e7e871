// The page peek and the URL-to-file download, against a loopback server.
#include "platform/core/Web.h"

#include "support/FixtureServer.h"
#include "support/QStringPrinting.h"
#include "support/Fixtures.h"
#include "support/FloodServer.h"
#include "support/SizeLimitedChild.h"
#include "support/Watchdog.h"
#include "support/Waits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

#include <iconv.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::downloadFile;
using platform::urlpeek;
using Response = FixtureServer::Response;

namespace {

// A short limit for the cases that are meant to run into it.
constexpr int shortLimitMs = 300;
// A limit only against a hang, for a server that answers at once: a busy machine may serve the
// answer later than the short limit, which would then decide in its place.
constexpr int answeredLimitMs = 60000;

// The limit a case calls with: the short one where the server is meant to stall.
int limitFor(const std::optional<FixtureServer::Response> &r)
{
    using Mode = FixtureServer::Response::Mode;
    return r && (r->mode == Mode::Silent || r->mode == Mode::Hold) ? shortLimitMs : answeredLimitMs;
}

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
        EXPECT_EQ(urlpeek(url, 50, limitFor(c.response)), QString());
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
        EXPECT_FALSE(downloadFile(url, dir.filePath("score2.mdb"), limitFor(c.response)));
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
    QString reason;
    // The server never lets go: only the silence limit ends the wait, and the reason names it.
    EXPECT_FALSE(downloadFile(server.url("/stops"), target, 400, {}, &reason));
    EXPECT_GE(clock.elapsed(), 350); // the toolkit's timers may fire a little early
    EXPECT_EQ(reason, QStringLiteral("서버가 0.4초 동안 응답하지 않아 기다리기를 멈췄습니다."));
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
    EXPECT_FALSE(downloadFile(server.url("/20141.html"), target, answeredLimitMs));
    EXPECT_EQ(readAll(target), "12345 01\r\n");
    EXPECT_EQ(filesIn(dir.path()), QStringList{"SULOADER.txt"});
}

// A download goes into the data folder as one of the program's own files: a name there that is a
// symbolic link (to a program elsewhere, as root might follow it) is replaced by the download, and
// the file the link led to stays byte for byte as it was.
TEST(DownloadFile, ANameThatIsALinkIsReplacedAndItsTargetNeverWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("Data") && QDir(dir.path()).mkdir("elsewhere"));
    const QString target = dir.filePath("elsewhere/system-program");
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("#!/bin/sh\necho a system program\n");
    kept.close();
    const QString name = dir.filePath("Data/score2.mdb");
    ASSERT_TRUE(QFile::link(target, name));

    FixtureServer server;
    server.serve("/tavolin/score2.mdb", Response::page("the popularity database", "application/octet-stream"));
    EXPECT_TRUE(downloadFile(server.url("/tavolin/score2.mdb"), name));
    EXPECT_FALSE(QFileInfo(name).isSymLink());
    EXPECT_EQ(readAll(name), "the popularity database");
    EXPECT_EQ(readAll(target), "#!/bin/sh\necho a system program\n");
    EXPECT_EQ(filesIn(dir.filePath("Data")), QStringList{"score2.mdb"});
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
        const bool ok = c.peek ? !urlpeek(url, 50, limitFor(c.response)).isEmpty()
                               : downloadFile(url, dir.filePath("file"), limitFor(c.response));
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
        EXPECT_GE(took, c.atLeastMs); // what ended it the reason says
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
        EXPECT_TRUE(downloadFile(server.url("/exactly"), dir.filePath("a"), answeredLimitMs, {}, &reason));
        EXPECT_EQ(reason, QString());
        EXPECT_FALSE(downloadFile(server.url("/one-more"), dir.filePath("b"), answeredLimitMs, {}, &reason));
        EXPECT_EQ(reason, QStringLiteral("서버가 보낸 내용이 100 바이트를 넘어 받기를 멈췄습니다."));
        EXPECT_EQ(filesIn(dir.path()), QStringList{"a"});
        // A failure that is no bound has its reason too.
        reason = QStringLiteral("not set");
        bool atBound = true;
        EXPECT_FALSE(downloadFile(server.url("/nowhere"), dir.filePath("c"), answeredLimitMs, {}, &reason, &atBound));
        EXPECT_EQ(reason, QStringLiteral("서버에 해당 페이지가 없습니다(404). 주소를 확인해 주세요."));
        EXPECT_FALSE(atBound);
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
    // A chain of six hops: /r1 -> /r2 -> ... -> /r6 -> /export.
    for (int i = 1; i <= 6; ++i)
        server.serve(QStringLiteral("/r%1").arg(i),
                     Response::redirect(i == 6 ? QByteArray("/export") : "/r" + QByteArray::number(i + 1)));
    const QString elsewhere = QStringLiteral("서버가 설정된 서버 밖의 주소(%1)로 보내려 해서 받기를 멈췄습니다.");
    const struct {
        const char *target;
        bool ok;
        QString reason;
    } cases[] = {
        {"/relative", true, {}},
        {"/absolute", true, {}},
        {"/twice", true, {}},
        {"/r6", true, {}},
        {"/r4", true, {}}, // three hops on one server
        {"/r2", true, {}}, // five hops: the most followed
        {"/r1", false, QStringLiteral("서버가 주소를 5번 넘게 옮겨 받기를 멈췄습니다.")},
        {"/port", false, elsewhere.arg(other.baseUrl())},
        {"/host", false, elsewhere.arg(QStringLiteral("http://localhost:") + QString::fromLatin1(port))},
        {"/https-port", false, elsewhere.arg(QStringLiteral("https://127.0.0.1:") + QString::fromLatin1(port))},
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

namespace {

// The reason a call gave, for the cases below.
struct Outcome {
    QString peekReason;
    QString downloadReason;
    bool atBound = false;
};

Outcome tryBoth(const QString &url, int limitMs)
{
    Outcome out;
    QTemporaryDir dir;
    EXPECT_EQ(urlpeek(url, 50, limitMs, &out.peekReason), QString());
    EXPECT_FALSE(downloadFile(url, dir.filePath("express.txt"), limitMs, {}, &out.downloadReason, &out.atBound));
    EXPECT_EQ(filesIn(dir.path()), QStringList());
    return out;
}

// A gzip file of bytes, as a server that compresses its pages sends it.
QByteArray gzipped(const QByteArray &bytes)
{
    const QByteArray zlib = qCompress(bytes, 9).mid(4); // without Qt's length prefix
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    QByteArray out = hex("1f8b0800000000000003");
    out += zlib.mid(2, zlib.size() - 6); // the raw deflate stream
    for (const quint32 v : {crc, quint32(bytes.size())})
        for (int i = 0; i < 4; ++i)
            out += char((v >> (8 * i)) & 0xFF);
    return out;
}

} // namespace

// Every failure says why, in words a person can act on, and each cause in its own words: the
// peek and the download alike.
TEST(WebFailures, EachCauseHasItsOwnReason)
{
    const QByteArray longLine = "X-Filler: " + QByteArray(9000, 'a') + "\r\n";
    QByteArray bigHead;
    for (int i = 0; i < 80; ++i)
        bigHead += "X-Filler-" + QByteArray::number(i) + ": " + QByteArray(1000, 'b') + "\r\n";
    const QString tooBig = QStringLiteral("서버가 보낸 응답 머리글(헤더)이 너무 커서 받기를 멈췄습니다.");
    const struct {
        const char *name;
        std::optional<Response> response; // none: nobody listens
        QString reason;
        bool atBound;
    } cases[] = {
        {"refused connection", std::nullopt,
         QStringLiteral("서버(127.0.0.1)에 연결할 수 없습니다. 서버가 꺼져 있거나 주소가 잘못되었을 수 있습니다."), false},
        {"never answers", Response::silent(), QStringLiteral("서버가 0.3초 동안 응답하지 않아 기다리기를 멈췄습니다."), false},
        {"404", Response::withStatus(404, "<html>not here</html>"),
         QStringLiteral("서버에 해당 페이지가 없습니다(404). 주소를 확인해 주세요."), false},
        {"500", Response::withStatus(500), QStringLiteral("서버가 오류 상태(500)로 응답했습니다."), false},
        {"503", Response::withStatus(503), QStringLiteral("서버가 오류 상태(503)로 응답했습니다."), false},
        {"no status line", Response::raw("this is no answer of a web server\r\n\r\n", "at all"),
         QStringLiteral("서버의 응답을 읽을 수 없습니다. 웹 서버의 응답 형식이 아닙니다."), false},
        {"a header line over 8 KB", Response::raw("HTTP/1.1 200 OK\r\n" + longLine + "Content-Length: 2\r\n\r\n", "ok"),
         tooBig, true},
        {"a head over 64 KB", Response::raw("HTTP/1.1 200 OK\r\n" + bigHead + "Content-Length: 2\r\n\r\n", "ok"), tooBig,
         true},
        {"a head without end", Response::rawEndless("HTTP/1.1 200 OK\r\n", "X-Again: and again\r\n"), tooBig, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FixtureServer server;
        server.serve("/express.xls", c.response.value_or(Response::page("")));
        const QString url = c.response ? server.url("/express.xls")
                                       : QStringLiteral("http://127.0.0.1:%1/express.xls").arg(closedPort());
        const Outcome out = tryBoth(url, limitFor(c.response));
        EXPECT_EQ(out.peekReason, c.reason);
        EXPECT_EQ(out.downloadReason, c.reason);
        EXPECT_EQ(out.atBound, c.atBound);
    }

    const Outcome notWeb = tryBoth(QStringLiteral("ftp://127.0.0.1/express.xls"), answeredLimitMs);
    EXPECT_EQ(notWeb.peekReason, QStringLiteral("웹 주소(http 또는 https)가 아니어서 요청하지 않았습니다."));
    EXPECT_EQ(notWeb.downloadReason, notWeb.peekReason);
    const Outcome unknown = tryBoth(QStringLiteral("http://tavolin.invalid/express.xls"), 5000);
    EXPECT_EQ(unknown.peekReason, QStringLiteral("서버 이름(tavolin.invalid)을 찾을 수 없습니다. 주소가 맞는지, 인터넷에 "
                                                 "연결되어 있는지 확인해 주세요."));
    EXPECT_EQ(unknown.downloadReason, unknown.peekReason);

    // The texts come from one place, which the callers may show.
    EXPECT_EQ(platform::webFailureText({platform::WebFailure::ErrorStatus, 500}), cases[3].reason);
    EXPECT_EQ(platform::webFailureText({}), QString());
}

// A servlet's session, a load balancer's first visit: the server sets a cookie and sends the
// program back to the same page, which it serves only to a caller with that cookie. The cookie
// lives for that one call.
TEST(Redirects, ACookieSetOnARedirectIsSentBackWithinTheSameCall)
{
    FixtureServer server;
    server.handle([](const FixtureServer::Request &r) -> std::optional<Response> {
        if (r.header("Cookie").contains("JSESSIONID=4F2A"))
            return Response::page("1629 Tavolin http://127.0.0.1/setup.exe ");
        Response again = Response::redirect(r.target);
        again.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("JSESSIONID=4F2A; Path=/; HttpOnly")));
        return again;
    });
    EXPECT_EQ(urlpeek(server.url("/tavolin1.html?downtimekey=1"), 50),
              QStringLiteral("1629 Tavolin http://127.0.0.1/setup.exe "));
    QTemporaryDir dir;
    QString reason;
    EXPECT_TRUE(downloadFile(server.url("/express.xls"), dir.filePath("express.txt"), 2000, {}, &reason)) << reason.toStdString();
    EXPECT_EQ(readAll(dir.filePath("express.txt")), "1629 Tavolin http://127.0.0.1/setup.exe ");

    // Each call starts without a cookie: none is kept from the one before.
    QStringList cookies;
    for (const FixtureServer::Request &r : server.requests())
        cookies << QString::fromLatin1(r.header("Cookie"));
    EXPECT_EQ(cookies, (QStringList{"", "JSESSIONID=4F2A", "", "JSESSIONID=4F2A"}));
}

// A Location in EUC-KR bytes (an old server's Korean file name) is asked for with those bytes.
TEST(Redirects, ALocationInKoreanLegacyBytesIsFollowedByItsBytes)
{
    const QByteArray name = hex("c0dab7e1"); // "자료" in EUC-KR
    FixtureServer server;
    server.serve("/export", Response::redirect("/" + name + ".xls?year=2014"));
    server.serve("/%C0%DA%B7%E1.xls", Response::page("export bytes"));
    QTemporaryDir dir;
    QString reason;
    EXPECT_TRUE(downloadFile(server.url("/export"), dir.filePath("express.txt"), 2000, {}, &reason)) << reason.toStdString();
    EXPECT_EQ(readAll(dir.filePath("express.txt")), "export bytes");
    EXPECT_EQ(server.requestLines(),
              (QStringList{"GET /export HTTP/1.1", "GET /%C0%DA%B7%E1.xls?year=2014 HTTP/1.1"}));
}

// Answers that are right though unusual: interim answers before the real one, a length given
// twice, a page compressed though the program asked for no compression.
TEST(Answers, UnusualButRightAnswersAreRead)
{
    const QByteArray page = "1629 Tavolin http://127.0.0.1/setup.exe ";
    const QByteArray plain = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n";
    const QByteArray zipped = gzipped(page);
    const struct {
        const char *name;
        Response response;
    } cases[] = {
        {"100 Continue and 102 Processing first",
         Response::raw("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 102 Processing\r\n\r\n" + plain + "Content-Length: "
                           + QByteArray::number(page.size()) + "\r\n\r\n",
                       page)},
        {"a length given twice", Response::raw(plain + "Content-Length: " + QByteArray::number(page.size()) + ", "
                                                   + QByteArray::number(page.size()) + "\r\n\r\n",
                                               page)},
        {"gzip unasked", Response::raw(plain + "Content-Encoding: gzip\r\nContent-Length: "
                                           + QByteArray::number(zipped.size()) + "\r\n\r\n",
                                       zipped)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FixtureServer server;
        server.serve("/version.html", c.response);
        QString reason;
        EXPECT_EQ(urlpeek(server.url("/version.html"), 100, 2000, &reason), QString::fromLatin1(page)) << reason.toStdString();
        QTemporaryDir dir;
        EXPECT_TRUE(downloadFile(server.url("/version.html"), dir.filePath("v.html"), 2000, {}, &reason)) << reason.toStdString();
        EXPECT_EQ(readAll(dir.filePath("v.html")), page);
        for (const FixtureServer::Request &r : server.requests())
            EXPECT_EQ(r.header("Accept-Encoding"), QByteArray());
    }
}

// Interim answers are no body: one now and then does not keep a download alive past the silence
// limit, and a flood of them meets the bound on a head's size; long before the deadline.
TEST(Answers, InterimAnswersWithoutEndAreStopped)
{
    const QByteArray interim = "HTTP/1.1 100 Continue\r\n\r\n";
    Response now = Response::trickle(interim.repeated(400), interim.size(), 50); // 20 seconds of them
    now.rawHead = interim;
    const struct {
        const char *name;
        Response response;
        QString reason;
        bool atBound;
    } cases[] = {
        {"one every 50 ms", now, QStringLiteral("서버가 0.5초 동안 응답하지 않아 기다리기를 멈췄습니다."), false},
        {"a flood", Response::rawEndless(interim, interim.repeated(100)),
         QStringLiteral("서버가 보낸 응답 머리글(헤더)이 너무 커서 받기를 멈췄습니다."), true},
    };
    const platform::ScopedDownloadBounds bounds(platform::downloadMaxBytes, 60000);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FixtureServer server;
        server.serve("/express.xls", c.response);
        QTemporaryDir dir;
        QString reason;
        bool atBound = !c.atBound;
        EXPECT_FALSE(downloadFile(server.url("/express.xls"), dir.filePath("express.txt"), 500, {}, &reason, &atBound));
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(atBound, c.atBound);
        EXPECT_EQ(filesIn(dir.path()), QStringList());
    }
}

namespace {

// An address that drops every new connection, as a firewall does: a socket on [::1] whose only
// place in the queue is taken, so that the system answers no further knock at it.
class SilentAddress
{
public:
    explicit SilentAddress(quint16 port)
    {
        m_listener = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int one = 1;
        ::setsockopt(m_listener, IPPROTO_IPV6, IPV6_V6ONLY, &one, sizeof one);
        sockaddr_in6 at{};
        at.sin6_family = AF_INET6;
        at.sin6_addr = in6addr_loopback;
        at.sin6_port = htons(port);
        m_ok = ::bind(m_listener, reinterpret_cast<sockaddr *>(&at), sizeof at) == 0 && ::listen(m_listener, 0) == 0;
        m_filler = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
        m_ok = m_ok && ::connect(m_filler, reinterpret_cast<sockaddr *>(&at), sizeof at) == 0;
    }
    ~SilentAddress()
    {
        ::close(m_filler);
        ::close(m_listener);
    }
    bool isSilent() const { return m_ok; }

private:
    int m_listener = -1;
    int m_filler = -1;
    bool m_ok = false;
};

} // namespace

// A name with two addresses whose first (IPv6) drops connections: the other is tried at once,
// and the page comes well within the call's limit.
TEST(Addresses, ANameWhoseFirstAddressIsSilentIsReachedAtTheNext)
{
    FixtureServer server;
    server.serve("/version.html", Response::page("1629 Tavolin http://127.0.0.1/setup.exe "));
    const SilentAddress silent(server.port());
    if (!silent.isSilent())
        GTEST_SKIP() << "this machine's loopback has no IPv6 address ([::1]) to leave silent";
    platform::setWebResolveForTests({QStringLiteral("tavolin.test:%1:[::1],127.0.0.1").arg(server.port())});
    const QString url = QStringLiteral("http://tavolin.test:%1/version.html").arg(server.port());
    QString reason;
    EXPECT_EQ(urlpeek(url, 50, 3000, &reason), QStringLiteral("1629 Tavolin http://127.0.0.1/setup.exe ")) << reason.toStdString();
    QTemporaryDir dir;
    EXPECT_TRUE(downloadFile(url, dir.filePath("v.html"), 3000, {}, &reason)) << reason.toStdString();
    platform::setWebResolveForTests({});
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[0].header("Host"), "tavolin.test:" + QByteArray::number(server.port()));
}

namespace {

// Runs the real download helper on url in folder with its files limited to limit bytes; its
// exit code and error output.
std::pair<int, QString> helperWithSizeLimit(const QString &url, const QString &folder, rlim_t limit)
{
    const QByteArray program = QByteArrayLiteral(TAVOLIN_BINARY_DIR "/app/DV.exe");
    const QByteArray address = url.toUtf8();
    const QByteArray dir = QFile::encodeName(folder);
    const QByteArray err = QFile::encodeName(folder + QStringLiteral("/../helper.err"));
    const pid_t pid = ::fork();
    if (pid == 0) {
        rlimit rl{};
        ::getrlimit(RLIMIT_FSIZE, &rl);
        rl.rlim_cur = limit;
        const int fd = ::open(err.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ::dup2(fd, STDERR_FILENO) < 0 || ::setrlimit(RLIMIT_FSIZE, &rl) != 0 || ::chdir(dir.constData()) != 0)
            ::_exit(126);
        ::execl(program.constData(), program.constData(), address.constData(), "express.txt", static_cast<char *>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            QString::fromUtf8(readAll(folder + QStringLiteral("/../helper.err"))).trimmed()};
}

} // namespace

// A download whose file cannot grow (a full disk, a size limit) says so in the words of the
// programs' own saves, in the program and in the download helper, and leaves no file.
TEST(DownloadFile, AFileThatCannotBeWrittenSaysWhy)
{
    const QByteArray body = bigBody(200000);
    FloodServer server("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body, {});
    ASSERT_TRUE(server.isListening());
    QTemporaryDir dir;
    const QString target = dir.filePath("express.txt");
    const QString expected = QStringLiteral("받은 내용을 파일(%1)에 쓰지 못했습니다. 파일이 너무 커서 이 디스크에 쓸 수 없습니다.")
                                 .arg(QDir::toNativeSeparators(target));

    const QByteArray answer = inSizeLimitedChild(64 * 1024, [&] {
        QString reason;
        bool atBound = true;
        const bool ok = downloadFile(server.url("/express.xls"), target, 5000, {}, &reason, &atBound);
        return QByteArray(ok ? "ok " : "failed ") + (atBound ? "at bound " : "") + reason.toUtf8();
    });
    EXPECT_EQ(QString::fromUtf8(answer), QStringLiteral("failed ") + expected);
    EXPECT_EQ(filesIn(dir.path()), QStringList());

    QTemporaryDir parent;
    ASSERT_TRUE(QDir(parent.path()).mkdir(QStringLiteral("data")));
    const QString folder = parent.filePath(QStringLiteral("data"));
    const auto [code, said] = helperWithSizeLimit(server.url("/express.xls"), folder, 64 * 1024);
    EXPECT_EQ(code, 3);
    EXPECT_EQ(said, QStringLiteral("받은 내용을 파일(%1)에 쓰지 못했습니다. 파일이 너무 커서 이 디스크에 쓸 수 없습니다.")
                        .arg(QDir::toNativeSeparators(QDir(folder).absoluteFilePath(QStringLiteral("express.txt")))));
    EXPECT_EQ(filesIn(folder), QStringList());
}

// The program is quitting while a request waits (the window closed, the desktop logs out): the
// request ends at once, not at its limit, the caller's thread comes back to the quitting loop,
// and a download leaves nothing behind.
TEST(WebCalls, AQuitEndsTheRequestAtOnce)
{
    const QString cancelled = QStringLiteral("프로그램이나 창을 닫아서 요청을 멈췄습니다.");
    for (const bool peek : {true, false}) {
        SCOPED_TRACE(peek ? "peek of a silent server" : "download of a server that holds the body");
        FixtureServer server;
        server.serve("/version.html", Response::silent());
        server.serve("/express.xls", Response::hold(bigBody(100000), 5000));
        QObject::connect(&server, &FixtureServer::requestReceived, [peek] {
            if (peek)
                QCoreApplication::quit();
        });
        QObject::connect(&server, &FixtureServer::holding, [] { QCoreApplication::quit(); });
        QTemporaryDir dir;
        QString reason = QStringLiteral("not set");
        bool result = true;
        bool returnedInTime = false;
        {
            const Watchdog watchdog;
            QTimer::singleShot(0, [&] {
                result = peek ? !urlpeek(server.url("/version.html"), 50, waits::kBeyondHangMs, &reason).isEmpty()
                              : downloadFile(server.url("/express.xls"), dir.filePath("express.txt"),
                                             waits::kBeyondHangMs, {}, &reason);
                returnedInTime = !watchdog.fired();
            });
            QCoreApplication::exec();
        }
        EXPECT_TRUE(returnedInTime);
        EXPECT_FALSE(result);
        EXPECT_EQ(reason, cancelled);
        EXPECT_EQ(filesIn(dir.path()), QStringList());
    }
}

// A peek made on behalf of a window ends as soon as that window is closed, or its owner is
// gone, rather than holding whoever waits on it until the limit.
TEST(Urlpeek, EndsAtOnceWhenItsOwnerGoesAway)
{
    const QString cancelled = QStringLiteral("프로그램이나 창을 닫아서 요청을 멈췄습니다.");
    for (const bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "the owning window closed" : "the owner deleted");
        FixtureServer server;
        server.serve("/version.html", Response::silent());
        QWidget window;
        window.show();
        QObject *owner = closed ? static_cast<QObject *>(&window) : new QObject;
        QObject::connect(&server, &FixtureServer::requestReceived, [&] {
            if (closed)
                window.close();
            else
                delete owner;
        });
        QString reason;
        bool returnedInTime = false;
        {
            const Watchdog watchdog;
            EXPECT_EQ(urlpeek(server.url("/version.html"), 50, waits::kBeyondHangMs, &reason, owner), QString());
            returnedInTime = !watchdog.fired();
        }
        EXPECT_TRUE(returnedInTime);
        EXPECT_EQ(reason, cancelled);
    }
    // A window minimised is still there: its peek goes on to the page.
    FixtureServer server;
    server.serve("/version.html", Response::page("1629 Tavolin http://127.0.0.1/setup.exe "));
    QWidget window;
    window.show();
    EXPECT_EQ(urlpeek(server.url("/version.html"), 50, 5000, nullptr, &window),
              QStringLiteral("1629 Tavolin http://127.0.0.1/setup.exe "));
}

// A Content-Length that is not a decimal number says nothing of the body's length: the reply is
// malformed, and neither a peek nor a download takes a part of it as the whole.
TEST(Answers, ALengthThatIsNoNumberIsAMalformedReply)
{
    const QString malformed = QStringLiteral("서버의 응답을 읽을 수 없습니다. 웹 서버의 응답 형식이 아닙니다.");
    const QByteArray body = "034.001\r\n034.002\r\n"; // 18 bytes of a pass/fail list
    for (const QByteArray &length : {QByteArray("12abc"), QByteArray("0x12"), QByteArray("-18"), QByteArray("18, 12"),
                                    QByteArray("1 8"), QByteArray("")}) {
        SCOPED_TRACE(length.constData());
        FixtureServer server;
        server.serve("/express.xls", Response::raw("HTTP/1.1 200 OK\r\nContent-Length: " + length
                                                       + "\r\nConnection: close\r\n\r\n",
                                                   body));
        const Outcome out = tryBoth(server.url("/express.xls"), 2000);
        EXPECT_EQ(out.peekReason, malformed);
        EXPECT_EQ(out.downloadReason, malformed);
    }
    // The same length given twice is one length.
    FixtureServer server;
    server.serve("/express.xls",
                 Response::raw("HTTP/1.1 200 OK\r\nContent-Length: 18, 18\r\nConnection: close\r\n\r\n", body));
    QTemporaryDir dir;
    QString reason;
    EXPECT_TRUE(downloadFile(server.url("/express.xls"), dir.filePath("a"), 2000, {}, &reason)) << reason.toStdString();
    EXPECT_EQ(readAll(dir.filePath("a")), body);
}

// A caller tells one failure from another by its kind, never by its sentence.
TEST(DownloadFile, TellsTheKindOfEachFailure)
{
    FixtureServer server;
    server.serve("/empty", Response::page(""));
    server.serve("/gone", Response::withStatus(404));
    server.serve("/whole", Response::page("034.001"));
    using platform::WebFailure;
    const struct {
        QString url;
        WebFailure kind;
    } cases[] = {
        {server.url("/empty"), WebFailure::EmptyBody},
        {server.url("/gone"), WebFailure::PageNotFound},
        {server.url("/whole"), WebFailure::None},
        {QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort()), WebFailure::NoConnection},
        {QStringLiteral("ftp://127.0.0.1/x"), WebFailure::NotWebAddress},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        QTemporaryDir dir;
        WebFailure kind = WebFailure::TooLarge;
        EXPECT_EQ(downloadFile(c.url, dir.filePath("a"), 2000, {}, nullptr, nullptr, &kind), c.kind == WebFailure::None);
        EXPECT_EQ(kind, c.kind);
    }
}
