// The main window's course-guide probes, called through its wiring, against a course-guide
// server and an academic-affairs server of the test's own on 127.0.0.1.
#include "dormant/CourseGuideProbes.h"

#include "app/Wiring.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "platform/Grid.h"
#include "platform/core/Runtime.h"
#include "support/CourseGuidePages.h"
#include "support/FixtureServer.h"
#include "support/LoadedWindow.h"
#include "support/ScriptedDialogs.h"

#include <QLabel>
#include <QTcpServer>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

using common::Detail;
using platform::MsgButtons;
using platform::MsgIcon;

// Must match the probe's own loading caption to the letter: the guard test puts it in the remarks
// label to make a fetch step back.
const QString kLoading = QStringLiteral("불러오는 중..");

// Gives the tests a loaded window, a small catalogue and two local servers: `guide` answers with
// the section pages and `academic` is there to be connected to. The servers' addresses reach the
// probes through environment variables. A test fills `pages`, picks a section with select(), calls
// a probe and then reads the label, the catalogue or the request log.
class ProbesTest : public LoadedWindowTest
{
protected:
    // Fills the catalogue the probes work on. The log text stands for year 2009 and term S when
    // the term has to be read from it. Of the four sections, 033.005 001 starts out marked S/U, so
    // the survey can show that it keeps an earlier mark.
    void beforeLoad() override
    {
        common::createCatalog();
        platform::Database db = common::openCatalog();
        db.execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('2009-여름학기 수강편람', 'x')"));
        for (const char *row : {"'L0440.000100', '001', ''", "'L0440.000100', '002', ''", "'033.005', '001', 'S/U'",
                                "'100.101', '001', ''"})
            db.execute(QStringLiteral("INSERT INTO sugang (Num, subnum, howafsu) VALUES (%1)").arg(QString::fromUtf8(row)));
    }
    void SetUp() override
    {
        LoadedWindowTest::SetUp();
        // Listening without a port number takes a free one, which is why the port is handed on
        // through the environment below. No test accepts the connections; they stay pending, and
        // that is enough to see that one was made.
        ASSERT_TRUE(academic.listen(QHostAddress::LocalHost));
        qputenv("TAVOLIN_COURSE_GUIDE_SERVER", guide.baseUrl().toUtf8());
        qputenv("TAVOLIN_ACADEMIC_SERVER", "127.0.0.1");
        qputenv("TAVOLIN_ACADEMIC_PORT2", QByteArray::number(academic.serverPort()));
        // Each section's page, by its numbers; a section without a page gets 404.
        guide.handle([this](const FixtureServer::Request &r) -> std::optional<FixtureServer::Response> {
            // `pages` is looked up when a request comes in, so a test may add pages after SetUp.
            // The key is the course number, a blank and the section number, as in "033.005 001".
            const QUrlQuery q(r.query);
            const auto page = pages.find(q.queryItemValue(QStringLiteral("gyo_code")) + QLatin1Char(' ')
                                         + q.queryItemValue(QStringLiteral("gangjwa_code")));
            if (page == pages.end())
                return std::nullopt;
            return FixtureServer::Response::page(page->toUtf8(), "text/html; charset=utf-8");
        });
        // With year and term both set, the probes need not read the log. Tests of that path clear
        // one of them.
        state().catyear = QStringLiteral("2009");
        state().catterm = QStringLiteral("S");
    }
    void TearDown() override
    {
        // The clocks are global and the monotonic one may hold a lambda that points into this
        // fixture, so both are taken out before the fixture goes.
        platform::setClock({});
        platform::setMonotonicClock({});
        // Environment variables belong to the whole process; left set, they would send later tests
        // to servers that are gone.
        for (const char *v : {"TAVOLIN_COURSE_GUIDE_SERVER", "TAVOLIN_ACADEMIC_SERVER", "TAVOLIN_ACADEMIC_PORT2"})
            qunsetenv(v);
        LoadedWindowTest::TearDown();
    }

    dormant::CourseGuideProbes &probes() { return *w->wiring().probes; }

    // Writes the two detail labels from which the probes take the section to ask for.
    void select(const QString &number, const QString &section)
    {
        state().setDetail(Detail::labelnum, number);
        state().setDetail(Detail::Labelsubnum, section);
    }
    QString remarks() const { return w->state().detail(Detail::labelbigo2).caption; }

    // Lists the sections as "number section=mark" in the order of number and section, as text:
    // "033.005" comes before "100.101" and both before "L0440.000100". An unmarked section ends in
    // "=".
    QStringList marks()
    {
        QStringList out;
        platform::Database db = common::openCatalog();
        for (platform::RecordSet rs = db.openRecordset(QStringLiteral("SELECT * FROM sugang ORDER BY Num, subnum"));
             !rs.eof(); rs.moveNext())
            out << rs.text(QStringLiteral("Num")) + QLatin1Char(' ') + rs.text(QStringLiteral("subnum"))
                       + QLatin1Char('=') + rs.text(QStringLiteral("howafsu"));
        return out;
    }

    // The academic-affairs server refuses: its port is closed, and the wait's two seconds pass
    // in a few hundred pumps.
    void academicDown()
    {
        academic.close();
        // Time moves by 10 ms with each reading, so 2,000 ms are over after 200 readings, however
        // fast the machine is.
        platform::setMonotonicClock([this] { return ms += 10; });
    }

    FixtureServer guide;
    QTcpServer academic;
    QHash<QString, QString> pages;
    ScriptedDialogs dialogs;
    qint64 ms = 0;
};

TEST_F(ProbesTest, RemarksOfTheSelectedSection)
{
    pages[QStringLiteral("L0440.000100 001")] = courseGuidePage(QStringLiteral("영어"), QStringLiteral("S/U"), QString());
    select(QStringLiteral("L0440.000100"), QStringLiteral("001"));
    probes().fetchremarks();
    EXPECT_EQ(remarks(), QStringLiteral("영어 S/U "));
    // The state's caption and the widget's text are checked apart, since a change to the state
    // alone would not show on the window.
    EXPECT_EQ(w->labelbigo2->text(), QStringLiteral("영어 S/U "));
    // "N" means a fetch has run and ended. Before the first one the flag is empty, which the guard
    // test relies on.
    EXPECT_EQ(probes().remarksbusy(), QStringLiteral("N"));
    ASSERT_EQ(guide.requests().size(), 1);
    EXPECT_EQ(guide.requests()[0].target,
              QByteArray("/ssg/Ssg02103.jsp?gaesul_year=2009&gaesul_hakgi=S&gyo_code=L0440.000100&gangjwa_code=001"));
    // The page file of the fetch must not be left in the data folder.
    EXPECT_FALSE(QFile::exists(common::dataFile(QStringLiteral("getbigo1.txt"))));
    // The academic-affairs server was asked for a connection first.
    EXPECT_TRUE(academic.hasPendingConnections());
}

TEST_F(ProbesTest, PagesThatCannotBeReadShowError)
{
    QString farRowEnd = courseGuidePage(QStringLiteral("영어"), QStringLiteral("S/U"), QString());
    // The grading is in the page and readable by eye, but 300 blanks push "</TR>" out of the
    // window in which the substitute cell's end is looked for, so the whole caption fails.
    farRowEnd.replace(QStringLiteral("</TD></TR>"), QStringLiteral("</TD>") + QString(300, QLatin1Char(' ')) + QStringLiteral("</TR>"));
    pages[QStringLiteral("033.005 001")] = farRowEnd;
    select(QStringLiteral("033.005"), QStringLiteral("001"));
    probes().fetchremarks();
    EXPECT_EQ(remarks(), QStringLiteral("ERROR"));
    // A page the server never gives: a few tries, then "ERROR", and the probe is ready again.
    guide.clearLog();
    select(QStringLiteral("999.000"), QStringLiteral("001"));
    probes().fetchremarks();
    EXPECT_EQ(remarks(), QStringLiteral("ERROR"));
    // The bounds ask for at least one retry and for an end to them, without fixing the exact
    // number of tries.
    EXPECT_GE(guide.requests().size(), 2);
    EXPECT_LE(guide.requests().size(), 5);
    EXPECT_EQ(probes().remarksbusy(), QStringLiteral("N"));
}

TEST_F(ProbesTest, GuardsLeaveEverythingAlone)
{
    pages[QStringLiteral("L0440.000100 001")] = courseGuidePage(QStringLiteral("영어"), QStringLiteral("A~F"), QString());
    select(QStringLiteral("L0440.000100"), QStringLiteral("001"));
    // A search fill under way.
    w->grdThis->setRedraw(false);
    probes().fetchremarks();
    w->grdThis->setRedraw(true);
    // The label already loading.
    state().setDetail(Detail::labelbigo2, kLoading);
    probes().fetchremarks();
    EXPECT_EQ(remarks(), kLoading);
    state().setDetail(Detail::labelbigo2, QString());
    // Remarks fetching switched off.
    w->setscreenmode(1024);
    probes().fetchremarks();
    w->setscreenmode(1280);
    EXPECT_TRUE(guide.requests().isEmpty());
    // Still empty, not "N": none of the three guarded calls got as far as marking the probe busy.
    EXPECT_EQ(probes().remarksbusy(), QString());
    // A second fetch started while the first waits for its page does nothing.
    int inner = 0;
    // The signal arrives while the outer fetch waits for its page, so the inner call really is
    // nested. Had it fetched too, the server would have a second request and `inner` would pass 1.
    QObject::connect(&guide, &FixtureServer::requestReceived, w.get(), [&] {
        probes().fetchremarks();
        ++inner;
    });
    probes().fetchremarks();
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(guide.requests().size(), 1);
    EXPECT_EQ(remarks(), QStringLiteral("영어 "));
}

TEST_F(ProbesTest, TermIsReadFromTheCatalogueWhenMissing)
{
    pages[QStringLiteral("L0440.000100 002")] = courseGuidePage(QStringLiteral("한국어"), QStringLiteral("A~F"), QStringLiteral("대학 영어 2"));
    // The year stays set, so one missing value is enough to send the probe to the log. The second
    // half clears the year instead.
    state().catterm.clear();
    select(QStringLiteral("L0440.000100"), QStringLiteral("002"));
    probes().fetchremarks();
    EXPECT_EQ(remarks(), QStringLiteral("한국어 대학 영어 2"));
    EXPECT_EQ(state().catyear, QStringLiteral("2009"));
    EXPECT_EQ(state().catterm, QStringLiteral("S"));
    EXPECT_EQ(state().catsql, QStringLiteral("SELECT * FROM log"));
    EXPECT_EQ(state().catpath, common::catalogPath());

    // A catalogue without a log row: the box, and nothing else changes.
    common::openCatalog().execute(QStringLiteral("DELETE FROM log"));
    state().catyear.clear();
    // An earlier caption, to show that the failure leaves the label as it was.
    state().setDetail(Detail::labelbigo2, QStringLiteral("앞의 비고"));
    guide.clearLog();
    // The answer has to be queued before the call, because the box is opened inside
    // fetchremarks().
    dialogs.answer(platform::vbOK);
    probes().fetchremarks();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    expectMessage(dialogs.calls()[0], QStringLiteral("에러 발생 : Tavolin 수강편람 파일이 올바르지 않습니다."),
                  QStringLiteral("파일 오류"), MsgButtons::OK, MsgIcon::Exclamation);
    EXPECT_EQ(remarks(), QStringLiteral("앞의 비고"));
    EXPECT_TRUE(guide.requests().isEmpty());
}

TEST_F(ProbesTest, UnreachableServerInAndOutOfTheClosedHours)
{
    academicDown();
    struct Case {
        QDateTime at;
        bool closed;
    };
    // 2026-12-12 is a Saturday, 2026-12-13 a Sunday.
    const Case cases[] = {
        {QDateTime(QDate(2026, 12, 12), QTime(12, 30)), true},  {QDateTime(QDate(2026, 12, 12), QTime(23, 10)), true},
        {QDateTime(QDate(2026, 12, 13), QTime(9, 59)), true},   {QDateTime(QDate(2026, 12, 12), QTime(22, 30)), false},
        {QDateTime(QDate(2026, 12, 13), QTime(0, 30)), false},  {QDateTime(QDate(2026, 12, 13), QTime(10, 5)), false},
    };
    // The cases lie on both sides of the limits: Saturday 22:30 is open and 23:10 closed, Sunday
    // 9:59 closed and 10:05 open. Half an hour past midnight on Sunday counts as open, half past
    // noon on Saturday as closed.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.at.toString().toStdString());
        platform::setClock([at = c.at] { return at; });
        // A closed case leaves the window in mode 1024, in which the next fetch would return at
        // once without a box.
        w->setscreenmode(1280);
        // A list of boxes for this case alone, so the count below starts from nothing.
        ScriptedDialogs boxes;
        boxes.answer(platform::vbOK);
        if (c.closed)
            boxes.answer(platform::vbOK);
        select(QStringLiteral("L0440.000100"), QStringLiteral("001"));
        probes().fetchremarks();
        ASSERT_EQ(boxes.calls().size(), c.closed ? 2u : 1u);
        // The refused connection first, as the socket reports it.
        EXPECT_EQ(boxes.calls()[0].title, QStringLiteral("비고 정보를 가져올 수 없습니다."));
        EXPECT_EQ(boxes.calls()[0].icon, MsgIcon::Critical);
        // In the closed hours the remarks are switched off for good: the mode drops to 1024 and
        // the label's Tag records it. Outside them the label tells of the failure and the mode
        // stays, so the next selection tries again.
        if (c.closed) {
            expectMessage(boxes.calls()[1],
                          QStringLiteral("온새미대학교 학사행정 서버에 접속이 되지 않습니다.\r\n\r\n지금은 온새미대학교 학사행정 "
                                         "서버가 닫혀있는 시간입니다. 따라서 현재는 비고 정보를 출력하지 않습니다."),
                          QStringLiteral("Tavolin"), MsgButtons::OK, MsgIcon::Exclamation);
            EXPECT_EQ(remarks(), QStringLiteral("불러오지 않음"));
            EXPECT_EQ(w->screenmode, 1024);
            EXPECT_EQ(w->labelbigo2->property("Tag").toString(), QStringLiteral("1024"));
        } else {
            EXPECT_EQ(remarks(), QStringLiteral("서버 접속 실패"));
            EXPECT_EQ(w->screenmode, 1280);
        }
        EXPECT_EQ(probes().remarksbusy(), QStringLiteral("N"));
    }
    // The academic-affairs server is tried first; without it the course-guide server is not asked
    // for anything.
    EXPECT_TRUE(guide.requests().isEmpty());
}

TEST_F(ProbesTest, SurveyMarksThePassFailSections)
{
    // The blank and the "&nbsp;" around S/U must not keep the section from being marked.
    pages[QStringLiteral("L0440.000100 001")] = courseGuidePage(QStringLiteral("영어"), QStringLiteral(" S/U&nbsp;"), QString());
    pages[QStringLiteral("L0440.000100 002")] = courseGuidePage(QStringLiteral("영어"), QStringLiteral("A~F"), QString());
    // 033.005 001 keeps its earlier mark, though its page now grades by letters.
    pages[QStringLiteral("033.005 001")] = courseGuidePage(QStringLiteral("영어"), QStringLiteral("A~F"), QString());
    // 100.101 001 has no page: skipped after a few tries.
    state().catyear.clear();
    QStringList statuses;
    // Notes the status line at the moment of each request, since the last status overwrites the
    // ones before it.
    QObject::connect(&guide, &FixtureServer::requestReceived, w.get(), [&] { statuses << w->statustext(); });
    w->wiring().probes->sufinder();
    // 100.101 001 stays unmarked because it has no page, and the survey still goes on to the
    // sections after it.
    EXPECT_EQ(marks(), (QStringList{"033.005 001=S/U", "100.101 001=", "L0440.000100 001=S/U", "L0440.000100 002="}));
    EXPECT_EQ(w->statustext(), QStringLiteral("Tavolin 1.6B :: S/U 과목 조사를 완료했습니다."));
    // The term came from the log; the query left behind is the survey's.
    EXPECT_EQ(state().catterm, QStringLiteral("S"));
    EXPECT_EQ(state().catsql, QStringLiteral("SELECT * FROM sugang order by num,subnum"));
    QStringList sections;
    for (const FixtureServer::Request &r : guide.requests()) {
        const QUrlQuery q(r.query);
        EXPECT_EQ(q.queryItemValue(QStringLiteral("gaesul_year")), QStringLiteral("2009"));
        EXPECT_EQ(q.queryItemValue(QStringLiteral("gaesul_hakgi")), QStringLiteral("S"));
        sections << q.queryItemValue(QStringLiteral("gyo_code")) + QLatin1Char(' ') + q.queryItemValue(QStringLiteral("gangjwa_code"));
    }
    // A section without a page is asked for more than once. Dropping the repeats leaves the order
    // in which the sections were first visited.
    sections.removeDuplicates();
    EXPECT_EQ(sections, (QStringList{"033.005 001", "100.101 001", "L0440.000100 001", "L0440.000100 002"}));
    // While a page is fetched the status names the section read before it.
    EXPECT_TRUE(statuses.contains(QStringLiteral("033.005 001")));
    EXPECT_FALSE(QFile::exists(common::dataFile(QStringLiteral("getbigo1.txt"))));
}

TEST_F(ProbesTest, SurveyOfAnEmptyCatalogue)
{
    common::openCatalog().execute(QStringLiteral("DELETE FROM sugang"));
    dialogs.answer(platform::vbOK);
    w->wiring().probes->sufinder();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    expectMessage(dialogs.calls()[0], QStringLiteral("오류가 발생했습니다. 아직 해당 학기의 수강편람이 공개되어 있지 않습니다."),
                  QStringLiteral("Tavolin 수강편람 마법사"), MsgButtons::OK, MsgIcon::Information);
    // The status reports the survey as finished even though the box has just told of an empty
    // catalogue.
    EXPECT_EQ(w->statustext(), QStringLiteral("Tavolin 1.6B :: S/U 과목 조사를 완료했습니다."));
    EXPECT_EQ(state().catsql, QStringLiteral("SELECT * FROM sugang order by num,subnum"));
    EXPECT_TRUE(guide.requests().isEmpty());
}

} // namespace
