// The older runs' remarks imports, their joins and the section download driver, on a wizard
// bound to its DormantWizard, against a loopback course-guide server.
#include "dormant/DormantWizard.h"

#include "catalogue/wizard.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "dormant/core/DormantCatalog.h"
#include "dormant/core/SectionTable.h"
#include "platform/core/Db.h"
#include "platform/core/Runtime.h"
#include "platform/core/Web.h"
#include "support/FixtureServer.h"
#include "support/OlderRunHosts.h"
#include "support/ScriptedDialogs.h"
#include "support/QStringPrinting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QProgressBar>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

using dormant::DormantWizard;

// The message that a failed remarks page must bring up, both for the whole catalogue and for a
// single area.
const QString downloadError = QStringLiteral("수강편람 파일 다운로드 도중 오류가 발생했습니다.");
const QString downloadErrorTitle = QStringLiteral("다운로드 오류");

// One course row of an enrolment page: fourteen cell lines.
QStringList row(const QString &num, const QString &time, const QString &room, const QString &remarks = {},
                const QString &year = QStringLiteral("1"))
{
    // The section is 001 in every row, so two rows with the same num are the same course and
    // section to the merge. "40 (37)" is the capacity with the enrolment in brackets, which the
    // imports store as jungwon 40 and hyunwon 37.
    return {"<td>국어국문학과</td>", "<td>" + year + "</td>", "<td>" + num + "</td>", "<td>001</td>",
            "<td>대학 글쓰기</td>", "<td>전필</td>", "<td>3-3-0</td>", "<td>" + time + "</td>",
            "<td></td>", "<td>" + room + "</td>", "<td>김하늘</td>", "<td>40 (37)</td>",
            "<td></td>", "<td>" + remarks + "</td>"};
}

// An enrolment page (UTF-8, which the page reader takes as it takes CP949).
QByteArray enrolmentPage(const QList<QStringList> &rows)
{
    // Seven lines come before the first course row, so the header lies within the sixteen lines in
    // which a page has to show one. The term written here is fixed, whatever term a test asks for.
    QStringList lines{"<html>", "<head>", "<title>수강편람</title>", "<body>",
                      "<tr><td>년도학기 2014년 2학기</td>", "<tr>", "<td align=left>&nbsp;전체 수강편람</td></tr>"};
    for (const QStringList &r : rows)
        lines << r;
    lines << "</html>";
    return lines.join("\r\n").toUtf8();
}

// Opens a wizard with year and term filled in and an empty staging catalogue for the imports to
// write to. A test chooses the enrolment page with servePage, calls a driver on dw, and reads back
// the tables, the log, the sent queries and the progress bar's steps.
class Drivers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(common::dataFolder()).removeRecursively();
        QDir().mkpath(common::dataFolder());
        // Points the course-guide requests at the loopback server before the wizard exists.
        qputenv("TAVOLIN_COURSE_GUIDE_SERVER", server.baseUrl().toUtf8());
        platform::setClock([] { return QDateTime(QDate(2014, 9, 1), QTime(10, 0, 0)); });
        w = std::make_unique<wizard>(nullptr, [](wizard &x) { new DormantWizard(x); });
        dw = DormantWizard::of(*w);
        ASSERT_NE(dw, nullptr);
        // Year and term are taken from these two boxes and appear in each query as gaesul_year and
        // gaesul_hakgi.
        w->Combo1->setEditText("2014");
        w->Combo2->setEditText("2");
        // The imports write to the catalogue named by mdbpath, so its tables have to be created
        // before a driver runs.
        w->mdbpath = common::dataFile("staging.mdb");
        dormant::createCatalog(w->mdbpath);
        // valueChanged fires only when the value really changes, so bar holds the changes and not
        // every setValue call.
        QObject::connect(w->pbar, &QProgressBar::valueChanged, [this](int v) { bar << v; });
    }
    void TearDown() override
    {
        // Resetting the wizard first also ends the bar connection, which captures this fixture.
        w.reset();
        qunsetenv("TAVOLIN_COURSE_GUIDE_SERVER");
        platform::setClock({});
    }

    // The enrolment page the server gives from now on; none: "404 Not Found".
    void servePage(const std::optional<QByteArray> &bytes)
    {
        // The handler reads enrolment at each request, so a later call only has to swap the page.
        // The handled flag keeps a second handler from being added.
        enrolment = bytes;
        if (handled)
            return;
        handled = true;
        server.handle([this](const FixtureServer::Request &r) -> std::optional<FixtureServer::Response> {
            if (r.path != QLatin1String("/ssg/Ssg02601.jsp"))
                return std::nullopt;
            return enrolment ? FixtureServer::Response::page(*enrolment) : FixtureServer::Response::withStatus(404);
        });
    }
    // Follows the wizard's own choice: the staging file while mdbpath is set, otherwise the common
    // catalogue.
    QString catalogue() const { return w->mdbpath.isEmpty() ? common::catalogPath() : w->mdbpath; }
    // Gives one text per record with the chosen columns joined by "|", as in "100|37|격주". Ordering
    // by num and subnum makes the result independent of the order of import.
    QStringList rows(const QString &table, const QStringList &columns)
    {
        platform::Database db = common::openCatalog(catalogue());
        QStringList out;
        for (platform::RecordSet rs = db.openRecordset("SELECT * FROM " + table + " order by num,subnum");
             !rs.eof(); rs.moveNext()) {
            QStringList v;
            for (const QString &c : columns)
                v << rs.text(c);
            out << v.join('|');
        }
        return out;
    }
    // A remarks import that succeeds adds one log row and a failed one adds none, so the count
    // tells how many went through.
    int logRows()
    {
        platform::Database db = common::openCatalog(catalogue());
        return db.openRecordset("SELECT * FROM log").recordCount();
    }

    FixtureServer server;
    ScriptedDialogs person;
    std::unique_ptr<wizard> w;
    DormantWizard *dw = nullptr;
    QList<int> bar;
    std::optional<QByteArray> enrolment;
    bool handled = false;
};

} // namespace

TEST_F(Drivers, WholeCatalogueRemarksAreImportedMergedAndTheirPageKept)
{
    // The two rows of 100 become one record: both times are kept, with 월1-2 first although the
    // page lists it second, and the shared room appears once. M1, with the year 석사, must not be
    // imported.
    servePage(enrolmentPage({row("100", "월3-2", "25-101", "격주"), row("100", "월1-2", "25-101"),
                             row("M1", "화1", "26-1", "", "석사")}));
    // The summer term goes out as the code S together with its full name, 여름학기.
    w->Combo2->setEditText("여름");
    dw->totalbigo();

    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(sentQuery(server.requests().first()),
              "/ssg/Ssg02601.jsp?job_gubun=11&gaesul_year=2014&gaesul_hakgi=S&gyo_name=&gaesul_hakgi_name=여름학기"
              "&cond_gubun=2&cond_val=");
    EXPECT_EQ(rows("bigo", {"Num", "hyunwon", "infobigo", "fulltime", "wheredong"}),
              QStringList{"100|37|격주|월1-2 월3-2|25-101"});
    EXPECT_EQ(logRows(), 1);
    EXPECT_EQ(w->Label1->text(), "전체 수강편람을 정리하고 있습니다.");
    EXPECT_EQ(w->cursor().shape(), Qt::WaitCursor);
    EXPECT_TRUE(QFile::exists(common::dataFile("totaltmp.txt")));
    EXPECT_TRUE(person.calls().empty());
}

TEST_F(Drivers, APageThatIsNotACourseGuidePageOrDoesNotComeIsReportedAndNothingMore)
{
    // Exactly sixteen lines without a header, enough for the reader to give the page up.
    QStringList junk;
    for (int i = 0; i < 16; ++i)
        junk << "<p>" + QString::number(i) + "</p>";
    const struct { const char *what; std::optional<QByteArray> body; } cases[] = {
        {"no header in sixteen lines", junk.join("\r\n").toUtf8()},
        {"not found", std::nullopt},
    };
    for (const auto &c : cases) {
        server.clearLog();
        servePage(c.body);
        person.answer(platform::vbOK);
        dw->totalbigo();
        // back() is only valid if a dialog was shown. Calls pile up over the two cases, so the
        // last one belongs to the current case.
        ASSERT_FALSE(person.calls().empty()) << c.what;
        expectMessage(person.calls().back(), downloadError, downloadErrorTitle, platform::MsgButtons::OK,
                      platform::MsgIcon::Exclamation);
        EXPECT_EQ(logRows(), 0) << c.what;
        EXPECT_TRUE(rows("bigo", {"Num"}).isEmpty()) << c.what;
    }
}

TEST_F(Drivers, AreaRemarksByPageKindTheirFileGoneAndTheBoxRespected)
{
    // Three calls read this same page into one table. Each adds "월1 수1" to the time already
    // stored, which therefore ends up three times over, while the equal room stays single.
    servePage(enrolmentPage({row("100", "월1", "25-101"), row("100", "수1", "25-101")}));
    // kind is the job_gubun of the query and key the name of the parameter that carries the area
    // code. 핵심교양 differs from the colleges in its kind, 자유전공학부 in its key.
    const struct { const char *area, *code, *kind, *key; } cases[] = {
        {"핵심교양", "20", "8", "condition2"},
        {"인문대학", "100", "9", "condition2"},
        {"자유전공학부", "990", "9", "condition3"},
    };
    for (const auto &c : cases) {
        server.clearLog();
        dw->partbigo(QString::fromUtf8(c.area), QString::fromUtf8(c.code));
        ASSERT_EQ(server.requests().size(), 1) << c.area;
        EXPECT_EQ(sentQuery(server.requests().first()),
                  QStringLiteral("/ssg/Ssg02601.jsp?job_gubun=%1&gaesul_year=2014&gaesul_hakgi=2&gyo_name="
                                 "&gaesul_hakgi_name=2학기&cond_gubun=1&cond_val=&condition1=2&%2=%3")
                      .arg(QString::fromUtf8(c.kind), QString::fromUtf8(c.key), QString::fromUtf8(c.code)));
        // Once imported, the area's page file is deleted, unlike the whole catalogue's page, which
        // stays.
        EXPECT_FALSE(QFile::exists(common::dataFile("part" + QString::fromUtf8(c.code) + ".txt"))) << c.area;
        EXPECT_EQ(w->Label1->text(), QString::fromUtf8(c.area) + " 수강편람을 정리하고 있습니다.");
    }
    // Every call merges over the whole table.
    EXPECT_EQ(rows("bigo", {"Num", "fulltime", "wheredong"}), QStringList{"100|월1 수1 월1 수1 월1 수1|25-101"});
    EXPECT_EQ(logRows(), 3);

    // An unticked box: nothing asked, shown or written; both medical schools follow box 19.
    for (const char *area : {"치의학대학원", "의학대학원", "인문대학"}) {
        server.clearLog();
        // Box 19 governs the two medical schools and box 0 governs 인문대학, so with both cleared all
        // three calls have to return early.
        dw->setCol(19, 0);
        dw->setCol(0, 0);
        // A known text, so that any write to the label would show.
        w->Label1->setText("before");
        dw->partbigo(QString::fromUtf8(area), "100");
        EXPECT_TRUE(server.requests().isEmpty()) << area;
        EXPECT_EQ(w->Label1->text(), "before") << area;
    }

    // After the download error the page stays for a look.
    QStringList junk;
    for (int i = 0; i < 16; ++i)
        junk << "<p></p>";
    servePage(junk.join("\r\n").toUtf8());
    person.answer(platform::vbOK);
    // This area's box has not been cleared above, so the call does fetch the page and then fails
    // on its missing header.
    dw->partbigo("사회과학대학", "200");
    ASSERT_EQ(person.calls().size(), 1u);
    EXPECT_EQ(person.calls()[0].text, downloadError);
    EXPECT_TRUE(QFile::exists(common::dataFile("part200.txt")));
}

TEST_F(Drivers, AreaRemarksGiveTheAreasFirstCourseItsCatalogueTime)
{
    {
        platform::Database db = common::openCatalog(w->mdbpath);
        // The catalogue has 월1-1.5 for course 100 where the page below says 월1-2. The catalogue's
        // time has to win, while 200, which has no row here, keeps the page's 화1-2.
        db.execute("INSERT INTO sugang (Num, subnum, fulltime, nouse3) VALUES ('100', '001', '월1-1.5', "
                   "'인문대학 - 국어국문학과')");
    }
    servePage(enrolmentPage({row("100", "월1-2", "25-101"), row("200", "화1-2", "26-1")}));
    dw->partbigo("인문대학", "100");
    EXPECT_EQ(rows("bigo", {"Num", "fulltime"}), QStringList({"100|월1-1.5", "200|화1-2"}));
}

TEST_F(Drivers, JoinsCarryRemarksIntoSugangAndLabelsBack)
{
    {
        platform::Database db = common::openCatalog(w->mdbpath);
        // This row has no remarks of its own. gatherbigo has to find the bigo row with the same
        // Num and subnum and copy its enrolment, remark, time and room.
        db.execute("INSERT INTO sugang (Num, subnum, nouse3) VALUES ('100', '001', '전공 - 수학과')");
        db.execute("INSERT INTO bigo (Num, subnum, hyunwon, infobigo, fulltime, wheredong) "
                   "VALUES ('100', '001', '12', '격주', '월1', '25-101')");
    }
    dw->gatherbigo();
    EXPECT_EQ(rows("sugang", {"Num", "hyunwon", "infobigo", "fulltime", "wheredong"}),
              QStringList{"100|12|격주|월1|25-101"});
}

TEST_F(Drivers, ExpressImportFillsTheSugangLayoutAndMovesTheBar)
{
    {
        platform::Database db = common::openCatalog(w->mdbpath);
        // expressbigo fills bigo in the layout of sugang, so the remarks table made in SetUp is
        // replaced by one with those fields.
        db.execute("DROP TABLE bigo");
        db.createTable("bigo", dormant::sugangFields());
        // Course 100 is known with its time and cells: 월3-1.5 starts in row 7 and covers three
        // half hours, (7,2)(8,2)(9,2). Course 200 is not, so its cells have to be worked out from
        // the page's 수1,2.
        db.execute("INSERT INTO sugang (Num, subnum, fulltime, nouse4, nouse3) VALUES ('100', '001', '월3-1.5', "
                   "'(7,2)(8,2)(9,2)', '학문의 기초 - 외국어')");
    }
    servePage(enrolmentPage({row("100", "월3-1.5", "25-101"), row("200", "수1,2", "26-1")}));
    dw->expressbigo();
    EXPECT_EQ(bar.first(), 40);
    EXPECT_EQ(rows("bigo", {"Num", "fulltime", "nouse4", "nouse3", "jungwon", "hyunwon"}),
              QStringList({"100|월3-1.5|(7,2)(8,2)(9,2)|전공 - 국어국문학과|40|37",
                           "200|수1,2|(3,4)(4,4)(5,4)(6,4)|전공 - 국어국문학과|40|37"}));
    // Labels now come from sugang where the course exists there. 100 changes to 학문의 기초 - 외국어, and
    // 200 without a match keeps the label built from the page.
    dw->gatherbigo2();
    EXPECT_EQ(rows("bigo", {"Num", "nouse3"}), QStringList({"100|학문의 기초 - 외국어", "200|전공 - 국어국문학과"}));
}

// With every area box unticked no section page is fetched or read, yet the bar passes through
// all its steps; the whole-catalogue remarks still come, and the cleanup takes the page files
// (23-1 among them) and leaves everything else of the data folder.
TEST_F(Drivers, SectionDriverWithEveryBoxUntickedStillWalksTheBarAndCleansUp)
{
    servePage(enrolmentPage({row("100", "월1", "25-101")}));
    // Has to come before the loop, as ticking it afterwards would set boxes again that the loop
    // has cleared.
    w->Check1->setChecked(true); // which ticks the graduate schools' boxes
    for (int i = 0; i < 29; ++i)
        dw->setCol(i, 0);
    // Four names of page files for the cleanup to take and one text file of the user's that only
    // shares the ending.
    const QStringList planted{"9data.txt", "23-1data.txt", "temph22.txt", "385-2data.txt", "Tavolin 메모장.txt"};
    for (const QString &name : planted) {
        QFile f(common::dataFile(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // 385-2data.txt is gated (box 28) and never re-fetched, but a planted copy is read by nobody.
    w->pbar->setValue(3);
    bar.clear();

    dw->allsections();

    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(sentQuery(server.requests().first()).startsWith("/ssg/Ssg02601.jsp?job_gubun=11&"));
    EXPECT_EQ(bar.first(), 2);
    EXPECT_TRUE(bar.contains(52));
    const qsizetype at91 = bar.indexOf(91);
    // indexOf gives -1 if 91 never came, and the comparison of the steps after it would then mean
    // nothing.
    ASSERT_GE(at91, 0);
    // The bar steps back from 98 to 97 once near the end; that step belongs to the expected
    // sequence.
    EXPECT_EQ(bar.mid(at91), QList<int>({91, 98, 97, 98}));
    EXPECT_EQ(w->pbar->value(), 98);
    EXPECT_EQ(w->Label1->text(), "임시 데이터를 삭제합니다.");
    EXPECT_EQ(rows("bigo", {"Num"}), QStringList{"100"});
    EXPECT_EQ(QDir(common::dataFolder()).entryList({"*.txt"}, QDir::Files), QStringList{"Tavolin 메모장.txt"});
    EXPECT_TRUE(person.calls().empty());
}

// The ticked groups' pages are fetched and parsed: each page here holds one course whose number
// is the page's department code. Row 23-1 is parsed like any other, row 257-1 under
// "미술대학 - 미술경영", and row 380 right after row 371.
TEST_F(Drivers, SectionDriverParsesTheTickedGroupsInItsOrder)
{
    // With no staging path the driver works on the common catalogue, and catalogue() makes the
    // helpers read from there too.
    w->mdbpath.clear();
    dormant::createCatalog(common::catalogPath());
    // Answers the section pages only. The remarks request goes to the handler servePage adds, as
    // each of the two passes over the other's path.
    server.handle([](const FixtureServer::Request &r) -> std::optional<FixtureServer::Response> {
        if (r.path != QLatin1String("/ssg/Ssg02102.jsp"))
            return std::nullopt;
        const QString query = sentQuery(r);
        const bool graduate = query.contains("job_gubun=5");
        // Takes what follows the parameter name up to the next "&", so "&hakgwa_code=614&..."
        // gives 614. job_gubun 5 and 2 carry the code in hakgwa_code, the others in yungyuk_code.
        const QString code = query.section(graduate || query.contains("job_gubun=2") ? "&hakgwa_code=" : "&yungyuk_code=", 1)
                                 .section('&', 0, 0);
        QStringList lines{"<html><head><title>::수강편람 조회 결과입니다</title>", "<tr>", "a", "b",
                          "<tr><td>&nbsp;2014</td>", "c", "<td align=left>&nbsp;2학기</td></tr>", "d",
                          "<td align=left colspan=3>&nbsp;영역</td></tr>"};
        // Graduate pages number their course "G" + code: the two readers file a college's
        // pages under the same labels, and the merge folds equal sections of a label together.
        QStringList cells{"1", (graduate ? "G" : "") + code, "001", "강좌", "전선", "3-3-0", "월1", "&nbsp;", "25-101", "김교수", "60", "버림"};
        // A graduate page has thirteen cells for a course, one more than the twelve of the other
        // pages.
        if (graduate)
            cells << "더";
        for (const QString &c : cells)
            lines << "<td>" + c + "</td>";
        return FixtureServer::Response::page(lines.join("\r\n").toUtf8());
    });
    servePage(enrolmentPage({row("251", "월3", "25-101")}));
    w->Check1->setChecked(true);
    // Ticks just boxes 2, 4, 10 and 19, after Check1 has done its own ticking.
    for (int i = 0; i < 29; ++i)
        dw->setCol(i, i == 2 || i == 4 || i == 10 || i == 19 ? 1 : 0);

    dw->allsections();

    platform::Database db = common::openCatalog();
    QStringList order;
    QMap<QString, QString> labels;
    // No "order by" here on purpose: the records are wanted as they were stored, which shows the
    // order in which the pages were parsed.
    for (platform::RecordSet rs = db.openRecordset("SELECT * FROM sugang"); !rs.eof(); rs.moveNext()) {
        order << rs.text("Num");
        labels.insert(rs.text("Num"), rs.text("nouse3"));
    }
    EXPECT_EQ(labels.value("251"), "경영대학 - 경영학과");
    EXPECT_EQ(labels.value("G614"), "미술대학 - 미술경영");
    const qsizetype chemistry = order.indexOf("G3343");
    ASSERT_GE(chemistry, 0);
    // value() gives an empty text beyond the end of the list, so a missing row fails the
    // comparison and doesn't crash the test.
    EXPECT_EQ(order.value(chemistry + 1), "G911") << order.join(' ').toStdString();
    EXPECT_EQ(order.value(chemistry + 2), "G851");
    EXPECT_FALSE(labels.contains("810")); // 간호대학, box 14 unticked
    // The remarks hold only the course of the enrolment page, whatever the section pages brought
    // in.
    EXPECT_EQ(rows("bigo", {"Num"}), QStringList{"251"});
    // The data folder was empty at the start, so every page file the driver saved has to be gone
    // again.
    EXPECT_TRUE(QDir(common::dataFolder()).entryList({"*.txt"}, QDir::Files).isEmpty());
    EXPECT_TRUE(person.calls().empty());
}
