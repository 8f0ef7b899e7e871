// Pass/fail, popularity and taken-course marks against a loopback web space and a real catalogue.
#include "catalogue/core/Marks.h"

#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "common/core/Hosts.h"
#include "platform/core/Db.h"
#include "platform/core/Runtime.h"
#include "platform/core/Web.h"
#include "support/FixtureServer.h"
#include "support/QStringPrinting.h"
#include "support/FloodServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace catalogue;

namespace {

const QString kBreaks = QStringLiteral("\r\n\r\n");

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The web space's popularity database: `score` with a row of each of values ("'title', 'prof', n").
void popularityDatabase(const QString &path, const QStringList &values)
{
    platform::Database db = platform::Database::create(path, QString::fromLatin1(common::catalogPassword));
    db.createTable(QStringLiteral("score"), {{"Name", platform::FieldType::Text},
                                             {"prof", platform::FieldType::Text},
                                             {"section", platform::FieldType::Double}});
    platform::Transaction tx(db);
    for (const QString &v : values)
        db.execute(QStringLiteral("INSERT INTO score (Name, prof, section) VALUES (") + v + u')');
    tx.commit();
}

// A line of this process's /proc status ("VmHWM", "VmRSS"), in kilobytes; -1 when missing.
long statusKb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(QByteArray(field) + ':'))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Makes the process's peak memory its present memory, so that what follows measures its own.
bool resetPeakMemory()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

class Marks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir data(common::dataFolder());
        for (const QString &f : data.entryList(QDir::Files))
            data.remove(f);
        qputenv("TAVOLIN_WEB_SPACE", server.url(QStringLiteral("/space")).toUtf8());
        platform::setClock([] { return QDateTime(QDate(2014, 6, 3), QTime(9, 5, 7)); });
        common::createCatalog();
    }
    void TearDown() override
    {
        qunsetenv("TAVOLIN_WEB_SPACE");
        platform::setClock({});
    }

    void catalogue(const QString &log, const QList<QStringList> &rows)
    {
        platform::Database db = common::openCatalog();
        db.execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('%1', '2014-06-03 오전 9:05:07')")
                       .arg(log));
        for (const QStringList &r : rows)
            db.execute(QStringLiteral("INSERT INTO sugang (Num, subnum, Name, prof, infobigo, nouse2) "
                                      "VALUES ('%1', '%2', '%3', '%4', '%5', ' ')")
                           .arg(r[0], r[1], platform::sqlLiteralText(r[2]), r[3], r[4]));
    }

    // Column values of the sections, by course number and section number.
    QString field(const QString &num, const QString &sub, const QString &column)
    {
        platform::Database db = common::openCatalog();
        platform::RecordSet rs = db.openRecordset(
            QStringLiteral("SELECT * FROM sugang WHERE Num='%1' AND subnum='%2'").arg(num, sub));
        return rs.eof() ? QStringLiteral("<none>") : rs.text(column);
    }

    void serveVersion() { server.serve(QStringLiteral("/space/version.html"),
                                       FixtureServer::Response::page("1550 Tavolin http://x/setup.exe")); }

    int requestsFor(const QString &path) const
    {
        int n = 0;
        for (const FixtureServer::Request &r : server.requests())
            n += r.path == path;
        return n;
    }

    FixtureServer server;
};

TEST_F(Marks, UnreachableWebSpaceGivesBothWarningsInOrder)
{
    catalogue(QStringLiteral("2014 1학기 수강편람"), {{"033.001", "1", "대학국어", "김", "원어"}});
    qputenv("TAVOLIN_WEB_SPACE", "http://127.0.0.1:1/space");
    // Each warning is followed by the web layer's reason for the failed read, when it tells one.
    QString reason;
    EXPECT_FALSE(webSpaceAvailable(&reason));
    const QString because = reason.isEmpty() ? QString() : QStringLiteral("\r\n") + reason;
    QString warnings = QStringLiteral("old");
    EXPECT_EQ(suadd(warnings), SuOutcome::Unreachable);
    EXPECT_FALSE(scoreadd(warnings));
    EXPECT_EQ(warnings, kBreaks + QStringLiteral("페이지 접속 문제로 해당 학기의 S/U 과목 정보를 불러올 수 없었습니다. "
                                                 "S/U 정보가 입력되지 않았습니다.")
                            + because
                            + kBreaks + QStringLiteral("강의별 수강신청 인기도 정보를 불러올 수 없었습니다. "
                                                       "인기도 정보가 입력되지 않았습니다.")
                            + because);
    EXPECT_EQ(field("033.001", "1", "infobigo"), QStringLiteral("원어"));
}

TEST_F(Marks, AvailabilityNeedsTheProductNameFromTheFifthCharacter)
{
    const struct { const char *page; bool available; } cases[] = {
        {"1550 Tavolin http://x", true},
        {"12345Tavolin", true},
        {"Tavolin 1550", false},
        {"155Tavolin", false},
        {"1550 tavolin", false}, // case matters
        {"", false},
    };
    for (const auto &c : cases) {
        FixtureServer local;
        local.serve(QStringLiteral("/space/version.html"), FixtureServer::Response::page(c.page));
        qputenv("TAVOLIN_WEB_SPACE", local.url(QStringLiteral("/space")).toUtf8());
        EXPECT_EQ(webSpaceAvailable(), c.available) << c.page;
    }
}

TEST_F(Marks, MissingListIsTriedThreeTimesWithFreshStamps)
{
    catalogue(QStringLiteral("2014 여름학기 수강편람"), {{"033.001", "1", "대학국어", "김", "원어"}});
    serveVersion();
    QString warnings;
    EXPECT_EQ(suadd(warnings), SuOutcome::FetchFailed);
    // The warning names why: the list is not on the server.
    EXPECT_EQ(warnings, kBreaks + common::withWebReason(QStringLiteral("해당 학기의 S/U 과목 정보를 불러올 수 없었습니다. "
                                                                      "S/U 정보가 입력되지 않았습니다."),
                                                       platform::webFailureText({platform::WebFailure::PageNotFound})));
    EXPECT_EQ(requestsFor(QStringLiteral("/space/2014S.html")), 3) << server.requestLines().join(QLatin1Char('\n')).toStdString();
    for (const FixtureServer::Request &r : server.requests())
        if (r.path.endsWith(QLatin1String("2014S.html"))) {
            EXPECT_EQ(r.query, QStringLiteral("downtimekey=201463957"));
        }
    EXPECT_EQ(field("033.001", "1", "infobigo"), QStringLiteral("원어"));
}

TEST_F(Marks, FetchStopsAtTheFirstAttemptThatGivesTheFile)
{
    int calls = 0;
    server.handle([&](const FixtureServer::Request &r) -> std::optional<FixtureServer::Response> {
        if (r.path != QLatin1String("/space/score2.mdb"))
            return std::nullopt;
        return ++calls < 2 ? FixtureServer::Response::withStatus(404)
                           : FixtureServer::Response::page("bytes");
    });
    writeBytes(common::dataFile(QStringLiteral("score2.mdb")), "stale");
    EXPECT_TRUE(fetchWithRetries(QStringLiteral("score2.mdb"), QStringLiteral("\\score2.mdb")));
    EXPECT_EQ(calls, 2);
    QFile f(common::dataFile(QStringLiteral("score2.mdb")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("bytes"));
}

TEST_F(Marks, PassFailPageIsNamedByTheLastLogRowsTerm)
{
    const struct { const char *log; const char *page; } cases[] = {
        {"2014 여름학기 수강편람", "/space/2014S.html"},
        {"2013 겨울학기 수강편람", "/space/2013W.html"},
        {"2015 1학기 수강편람", "/space/20151.html"},
        {"2015 2학기 수강편람", "/space/20152.html"},
    };
    serveVersion();
    for (const auto &c : cases) {
        SetUp();
        serveVersion();
        server.clearLog();
        catalogue(QString::fromUtf8(c.log), {});
        QString warnings;
        suadd(warnings);
        EXPECT_EQ(requestsFor(QString::fromUtf8(c.page)), 3) << c.log;
    }
}

TEST_F(Marks, PassFailListMarksListedSectionsAndSkipsBrokenLines)
{
    catalogue(QStringLiteral("2014 1학기 수강편람"),
              {{"033.001", "1", "대학국어", "김", "원어"},
               {"033.001", "2", "대학국어", "이", "원어"},
               {"100.200", "3", "물리학", "박", ""},
               {"300.100", "1", "화학", "최", "영강"}});
    serveVersion();
    server.serve(QStringLiteral("/space/20141.html"),
                 FixtureServer::Response::page("033.001 1\r\n033.001 1\r\n100.200 3 extra words\r\n"
                                               "onlyonepiece\r\n999.999 1\r\n30'0.100 1\r\n"));
    QString warnings;
    EXPECT_EQ(suadd(warnings), SuOutcome::Marked);
    EXPECT_EQ(field("033.001", "1", "infobigo"), QStringLiteral("S/U S/U 원어"));
    EXPECT_EQ(field("033.001", "2", "infobigo"), QStringLiteral("원어"));
    EXPECT_EQ(field("100.200", "3", "infobigo"), QStringLiteral("S/U "));
    EXPECT_EQ(field("300.100", "1", "infobigo"), QStringLiteral("영강"));
    // The one-piece line is not a section: skipped, and the run is told the list was not whole.
    EXPECT_EQ(warnings, kBreaks + QStringLiteral("해당 학기의 S/U 과목 정보를 불러올 수 없었습니다. "
                                                 "S/U 정보가 입력되지 않았습니다."));
    EXPECT_FALSE(QFile::exists(common::dataFile(QStringLiteral("SULOADER.txt"))));
}

TEST_F(Marks, EmptyPassFailListMarksNothingAndWarnsOfNothing)
{
    catalogue(QStringLiteral("2014 1학기 수강편람"), {{"033.001", "1", "대학국어", "김", "원어"}});
    serveVersion();
    server.serve(QStringLiteral("/space/20141.html"), FixtureServer::Response::page(""));
    QString warnings;
    EXPECT_EQ(suadd(warnings), SuOutcome::Marked);
    EXPECT_EQ(warnings, QString());
    EXPECT_EQ(field("033.001", "1", "infobigo"), QStringLiteral("원어"));
    EXPECT_FALSE(QFile::exists(common::dataFile(QStringLiteral("SULOADER.txt"))));
    // One request: the empty page is the list.
    EXPECT_EQ(requestsFor(QStringLiteral("/space/20141.html")), 1);
}

// What the web space sends in the list's place with status 200 when it is no list (an error
// page) marks nothing, and the run says so as for a missing list. A list is applied without a
// word, whether it marks some sections or names only sections this catalogue lacks.
TEST_F(Marks, PassFailPageThatIsNoListWarnsAsAMissingOne)
{
    const struct {
        const char *what;
        QByteArray page;
        SuOutcome outcome;
        bool warns;
        const char *marked; // the first section's remarks afterwards
    } cases[] = {
        {"an error page",
         "<!DOCTYPE html>\r\n<html lang=\"ko\"><head><title>404 Not Found</title></head>\r\n"
         "<body><h1>Not Found</h1> The requested URL was not found on this server.</body></html>\r\n",
         SuOutcome::FetchFailed, true, "원어"},
        {"an error page on one line",
         "<html><head><title>Error</title></head><body>Service temporarily unavailable</body></html>",
         SuOutcome::FetchFailed, true, "원어"},
        {"sections of another catalogue", "999.999 1\r\n888.888 2\r\n", SuOutcome::Marked, false, "원어"},
        {"a list that marks one section", "999.999 1\r\n033.001 1\r\n", SuOutcome::Marked, false, "S/U 원어"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        catalogue(QStringLiteral("2014 1학기 수강편람"), {{"033.001", "1", "대학국어", "김", "원어"}});
        FixtureServer space;
        space.serve(QStringLiteral("/space/version.html"), FixtureServer::Response::page("1550 Tavolin http://x/"));
        space.serve(QStringLiteral("/space/20141.html"), FixtureServer::Response::page(c.page, "text/html"));
        qputenv("TAVOLIN_WEB_SPACE", space.url(QStringLiteral("/space")).toUtf8());
        QString warnings;
        EXPECT_EQ(suadd(warnings), c.outcome);
        EXPECT_EQ(warnings, c.warns ? kBreaks + QStringLiteral("해당 학기의 S/U 과목 정보를 불러올 수 없었습니다. "
                                                               "S/U 정보가 입력되지 않았습니다.")
                                    : QString());
        EXPECT_EQ(field("033.001", "1", "infobigo"), QString::fromUtf8(c.marked));
        EXPECT_FALSE(QFile::exists(common::dataFile(QStringLiteral("SULOADER.txt"))));
    }
}

// A list or a popularity database that could not be had: the warning names the web layer's reason
// on a line of its own after it (here a file past the download's size bound, a redirect away from
// the web space), so that the person can tell a full disk or a wrong address from a passing fault.
TEST_F(Marks, AFileThatCouldNotBeHadWarnsWithItsReason)
{
    catalogue(QStringLiteral("2014 1학기 수강편람"), {{"033.001", "1", "대학국어", "김", "원어"}});
    FixtureServer elsewhere;
    elsewhere.serve(QStringLiteral("/score2.mdb"), FixtureServer::Response::page("not this one"));
    serveVersion();
    server.serve(QStringLiteral("/space/20141.html"), FixtureServer::Response::page(QByteArray(5000, '1')));
    server.serve(QStringLiteral("/space/score2.mdb"),
                 FixtureServer::Response::redirect(elsewhere.url(QStringLiteral("/score2.mdb")).toUtf8()));
    const platform::ScopedDownloadBounds bounds(1000, 5000);
    QTemporaryDir dir;
    // The reasons the web layer gives for these two addresses.
    QString tooLong, away;
    EXPECT_FALSE(platform::downloadFile(server.url(QStringLiteral("/space/20141.html")), dir.filePath("a"),
                                        platform::downloadTimeLimitMs(), {}, &tooLong));
    EXPECT_FALSE(platform::downloadFile(server.url(QStringLiteral("/space/score2.mdb")), dir.filePath("b"),
                                        platform::downloadTimeLimitMs(), {}, &away));
    ASSERT_FALSE(tooLong.isEmpty());
    ASSERT_FALSE(away.isEmpty());

    QString warnings;
    EXPECT_EQ(suadd(warnings), SuOutcome::FetchFailed);
    EXPECT_FALSE(scoreadd(warnings));
    EXPECT_EQ(warnings, kBreaks + QStringLiteral("해당 학기의 S/U 과목 정보를 불러올 수 없었습니다. "
                                                 "S/U 정보가 입력되지 않았습니다.\r\n")
                            + tooLong + kBreaks
                            + QStringLiteral("강의별 수강신청 인기도 정보를 불러올 수 없었습니다. "
                                             "인기도 정보가 입력되지 않았습니다.\r\n")
                            + away);
    EXPECT_EQ(field("033.001", "1", "infobigo"), QStringLiteral("원어"));
    EXPECT_TRUE(elsewhere.requests().isEmpty());
}

TEST_F(Marks, EmptyLogLeavesWarningsAndAsksNothingOfTheWeb)
{
    serveVersion();
    QString warnings = QStringLiteral("earlier");
    EXPECT_EQ(suadd(warnings), SuOutcome::EmptyLog);
    EXPECT_EQ(warnings, QStringLiteral("earlier"));
    EXPECT_EQ(server.requests().size(), 1); // the availability test only
}

TEST_F(Marks, LogTermWithPathCharactersIsNeverRequested)
{
    catalogue(QStringLiteral("../.. 1학기"), {});
    serveVersion();
    QString warnings;
    EXPECT_EQ(suadd(warnings), SuOutcome::FetchFailed);
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(warnings.endsWith(QStringLiteral("S/U 정보가 입력되지 않았습니다.")));
}

TEST_F(Marks, PopularityCopiedWhereTitleAndProfessorBothMatch)
{
    catalogue(QStringLiteral("2014 1학기 수강편람"),
              {{"033.001", "1", "대학국어", "김", ""},
               {"033.001", "2", "대학국어", "김", ""},
               {"033.001", "3", "대학국어", "이", ""},
               {"100.100", "1", "물리학", "박", ""}});
    QTemporaryDir dir;
    const QString score = dir.filePath(QStringLiteral("score2.mdb"));
    popularityDatabase(score, {QStringLiteral("'대학국어', '김', 4.5"), QStringLiteral("'물리학', '최', 2")});
    serveVersion();
    server.serve(QStringLiteral("/space/score2.mdb"), FixtureServer::Response::file(score));
    QString warnings = QStringLiteral("keep");
    EXPECT_TRUE(scoreadd(warnings));
    EXPECT_EQ(warnings, QStringLiteral("keep"));
    EXPECT_EQ(field("033.001", "1", "section"), QStringLiteral("4.5"));
    EXPECT_EQ(field("033.001", "2", "section"), QStringLiteral("4.5"));
    EXPECT_EQ(field("033.001", "3", "section"), QString());
    EXPECT_EQ(field("100.100", "1", "section"), QString());
    EXPECT_TRUE(QFile::exists(common::dataFile(QStringLiteral("score2.mdb"))));
}

// The mark runs over slices of the catalogue, all in one transaction: every slice is marked, and
// a catalogue that refuses a later slice keeps no mark.
TEST_F(Marks, PopularityReachesEverySliceAndIsAllOrNothing)
{
    const int courses = 2 * scoreSliceRows + 5;
    QTemporaryDir dir;
    const QString score = dir.filePath(QStringLiteral("score2.mdb"));
    QStringList values;
    for (int i = 0; i < courses; ++i)
        values << QStringLiteral("'과목 %1', '김', %2").arg(i).arg(i % 9);
    popularityDatabase(score, values);
    serveVersion();
    server.serve(QStringLiteral("/space/score2.mdb"), FixtureServer::Response::file(score));

    for (const bool refused : {false, true}) {
        SetUp();
        platform::Database db = common::openCatalog();
        {
            platform::Transaction tx(db);
            for (int i = 0; i < courses; ++i)
                db.execute(QStringLiteral("INSERT INTO sugang (Num, subnum, Name, prof) VALUES ('%1.001', '1', '과목 %2', '김')")
                               .arg(100 + i)
                               .arg(i));
            tx.commit();
        }
        if (refused) {
            // The catalogue refuses the mark of the last course, in the third slice.
            db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF section ON sugang WHEN OLD.Num = '%1.001' "
                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                           .arg(100 + courses - 1));
        }
        db.close();
        QString warnings;
        EXPECT_EQ(scoreadd(warnings), !refused);
        for (const int i : {0, scoreSliceRows - 1, scoreSliceRows, 2 * scoreSliceRows + 3, courses - 2})
            EXPECT_EQ(field(QStringLiteral("%1.001").arg(100 + i), QStringLiteral("1"), QStringLiteral("section")),
                      refused ? QString() : QString::number(i % 9))
                << i << " " << refused;
        EXPECT_EQ(warnings.isEmpty(), !refused);
    }
}

TEST_F(Marks, DamagedPopularityFileWarnsAndChangesNothing)
{
    catalogue(QStringLiteral("2014 1학기 수강편람"), {{"033.001", "1", "대학국어", "김", ""}});
    serveVersion();
    server.serve(QStringLiteral("/space/score2.mdb"),
                 FixtureServer::Response::page(QByteArray(4096, '\x5a')));
    QString warnings;
    EXPECT_FALSE(scoreadd(warnings));
    EXPECT_EQ(warnings, kBreaks + QStringLiteral("강의별 수강신청 인기도 정보를 불러올 수 없었습니다. "
                                                 "인기도 정보가 입력되지 않았습니다."));
    EXPECT_EQ(field("033.001", "1", "section"), QString());
}

TEST_F(Marks, TakenCourseFileSetsFlagsByTitle)
{
    catalogue(QStringLiteral("2014 1학기 수강편람"),
              {{"1", "1", "대학국어", "김", ""},
               {"1", "2", "대학국어", "이", ""},
               {"2", "1", "물리학", "박", ""},
               {"3", "1", "화학", "최", ""},
               {"4", "1", "입출력/실습", "정", ""},
               {"4", "2", "입출력", "정", ""},
               {"5", "1", "O'Neil 문학", "한", ""},
               {"6", "1", "미술", "유", ""}});
    writeBytes(common::dataFile(QStringLiteral("TavolinSC.ini")),
               QStringLiteral("\"Y/대학국어\"\r\n\"N/물리학\"\r\nY/화학\r\n\"Y/입출력/실습\"\r\n"
                              "\"Y/O'Neil 문학\"\r\n\r\n")
                   .toUtf8());
    retakeadd();
    const struct { const char *num, *sub, *flag; } expected[] = {
        {"1", "1", "Y"}, {"1", "2", "Y"}, {"2", "1", "N"},
        {"3", "1", "N"},  // no enclosing quote: not a "Y" line
        {"4", "1", "Y"},  // a title holding "/" keeps its flag
        {"4", "2", " "},  // and the part before the "/" gets none
        {"5", "1", "Y"},  // an apostrophe in a title is a title like any other
        {"6", "1", " "},
    };
    for (const auto &e : expected)
        EXPECT_EQ(field(e.num, e.sub, "nouse2"), QString::fromUtf8(e.flag)) << e.num << "-" << e.sub;
}

// Taken-course files of both kinds: a Korean Windows' whose titles are syllables the code page
// shares with two-byte UTF-8 letters ("Y/회화" reads "Y/ȸȭ" as UTF-8), and ours, UTF-8 whose
// accented Latin titles hold those same letters ("ç" is the pair of "챌"); bytes from Python
// and iconv (tests/fixtures/cp949/make_cp949.sh).
TEST_F(Marks, TakenCourseFilesOfBothKindsSetTheirFlags)
{
    const struct {
        const char *file;
        const char *flags; // of the courses 1 to 9, in order
    } cases[] = {
        {"retake.cp949.ini", "YN       "},
        {"retake-latin.utf8.ini", "   YN    "},
        // Signs and a lone accented word in UTF-8 titles without Hangul ("25°C", "à la carte"),
        // and a Korean Windows' syllables glued to a digit or in brackets ("회화2", "(책)").
        {"retake-signs.utf8.ini", "     YN  "},
        {"retake-glued.cp949.ini", "       YN"},
    };
    for (const auto &c : cases) {
        QFile::remove(common::catalogPath());
        common::createCatalog();
        catalogue(QStringLiteral("2014 1학기 수강편람"), {{"1", "1", "회화", "김", ""},
                                                         {"2", "1", "책", "이", ""},
                                                         {"3", "1", "물리학", "박", ""},
                                                         {"4", "1", "Français 1", "Martin", ""},
                                                         {"5", "1", "Zoë", "Müller", ""},
                                                         {"6", "1", "Physics at 25°C", "Kim", ""},
                                                         {"7", "1", "à la carte", "Lee", ""},
                                                         {"8", "1", "회화2", "최", ""},
                                                         {"9", "1", "(책)", "정", ""}});
        QFile fixture(QStringLiteral(TAVOLIN_FIXTURES "/cp949/") + QLatin1String(c.file));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        writeBytes(common::dataFile(QStringLiteral("TavolinSC.ini")), fixture.readAll());
        retakeadd();
        for (int n = 1; n <= 9; ++n)
            EXPECT_EQ(field(QString::number(n), "1", "nouse2"), QString(QLatin1Char(c.flags[n - 1])))
                << c.file << " course " << n;
    }
}

} // namespace

// Tavolin fetches the web space's files itself. Whatever the server sends in their place (a chunk
// announced as 4 GB or 8 EB long, a plain body without end), its three tries leave the program's
// memory within 100 MB of what it was before them, and each ends at the size bound.
TEST_F(Marks, AFloodingWebSpaceTakesLittleMemory)
{
    constexpr long boundKb = 100 * 1024;
    for (const FloodReply &c : floodReplies("application/octet-stream")) {
        SCOPED_TRACE(c.name);
        FloodServer flood(c.head, QByteArray(64 * 1024, 'x'));
        ASSERT_TRUE(flood.isListening());
        qputenv("TAVOLIN_WEB_SPACE", flood.url(QStringLiteral("/space")).toUtf8());
        ASSERT_TRUE(resetPeakMemory());
        const long rest = statusKb("VmRSS");
        EXPECT_FALSE(fetchWithRetries(QStringLiteral("score2.mdb"), QStringLiteral("\\score2.mdb")));
        const long peak = statusKb("VmHWM");
        EXPECT_LT(peak - rest, boundKb) << peak << " kB at the peak, " << rest << " kB before";
        // Each try stopped by the size bound, not by time: the server sent little past it.
        EXPECT_LT(flood.sent(), fetchAttempts * (platform::downloadByteLimit() + flood.buffered()))
            << flood.sent() << " bytes sent";
        EXPECT_EQ(flood.requests(), fetchAttempts);
        EXPECT_EQ(QDir(common::dataFolder()).entryList({"score2*"}, QDir::Files | QDir::Hidden), QStringList());
    }
}
