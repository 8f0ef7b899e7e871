// The older full run after its checks and the Express run, driven by their buttons against a
// loopback course guide whose pages each hold one course numbered after the page.
#include "dormant/DormantWizard.h"

#include "catalogue/core/Marks.h"
#include "catalogue/core/Run.h"
#include "catalogue/wizard.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "common/core/Hosts.h"
#include "dormant/core/DormantCatalog.h"
#include "platform/ButtonPlus.h"
#include "platform/core/Db.h"
#include "platform/core/Runtime.h"
#include "platform/core/Web.h"
#include "support/FixtureServer.h"
#include "support/OlderRunHosts.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

#include <memory>

namespace {

using dormant::DormantWizard;
using platform::MsgButtons;
using platform::MsgIcon;

// completion() puts this before each of its two warnings, so each stands apart from the text above
// it by an empty line.
const QString twoBreaks = QStringLiteral("\r\n\r\n");

// The key is sought as "&key=", so a longer key that merely ends in the same letters does not
// match, and a parameter at the very start of the query, with no '&' before it, comes back empty.
QString queryValue(const QString &query, const QString &key)
{
    const qsizetype at = query.indexOf('&' + key + '=');
    if (at < 0)
        return {};
    // The 2 skips the '&' and the '='. For the last parameter no further '&' is found, the length
    // turns negative and mid() returns all that is left.
    const qsizetype from = at + key.size() + 2;
    return query.mid(from, query.indexOf('&', from) - from);
}

// A section page (twelve cells a course) holding the course num, or none.
QByteArray sectionPage(const QString &num)
{
    // Nine heading lines come before the first cell. The single letters are filler that keeps
    // year, term and area on the fifth, seventh and ninth lines.
    QStringList lines{"<html><head><title>::수강편람 조회 결과입니다</title>", "<tr>", "a", "b",
                      "<tr><td>&nbsp;2013</td>", "c", "<td align=left>&nbsp;2학기</td></tr>", "d",
                      "<td align=left colspan=3>&nbsp;영역</td></tr>"};
    // One cell to a line, the course number in the second. An empty num leaves the heading alone,
    // which is how withCourses = false makes a term without courses.
    if (!num.isEmpty())
        for (const QString &c : {QStringLiteral("1"), num, QStringLiteral("001"), QStringLiteral("강좌"),
                                 QStringLiteral("교양"), QStringLiteral("3-3-0"), QStringLiteral("월1"),
                                 QStringLiteral("&nbsp;"), QStringLiteral("25-101"), QStringLiteral("김교수"),
                                 QStringLiteral("60"), QStringLiteral("버림")})
            lines << "<td>" + c + "</td>";
    return lines.join("\r\n").toUtf8();
}

// An enrolment page (fourteen cells a course) with one row per course number.
QByteArray enrolmentPage(const QStringList &nums)
{
    QStringList lines{"<html>", "<head>", "<title>수강편람</title>", "<body>",
                      "<tr><td>년도학기 2013년 2학기</td>", "<tr>", "<td align=left>&nbsp;전체 수강편람</td></tr>"};
    // The tests find three of these cells again in the catalogue: "40 (37)" gives hyunwon 37, the
    // last cell gives infobigo, and the department becomes the label of a course that no area page
    // lists.
    for (const QString &n : nums)
        lines << "<td>국어국문학과</td>" << "<td>1</td>" << "<td>" + n + "</td>" << "<td>001</td>"
              << "<td>강좌</td>" << "<td>교양</td>" << "<td>3-3-0</td>" << "<td>월1</td>" << "<td></td>"
              << "<td>25-101</td>" << "<td>김교수</td>" << "<td>40 (37)</td>" << "<td></td>" << "<td>격주</td>";
    lines << "</html>";
    return lines.join("\r\n").toUtf8();
}

// Each test starts with an empty data folder, a loopback server and a fixed time. It sets the page
// switches and the boxes, queues an answer, clicks a button, and then reads what the run left
// behind: the request log, the bar steps, the labels, the title, the dialogs and the files. The
// click returns only when the run is over, so the checks can follow it directly.
class CatalogueRuns : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Files left by the test before would otherwise show up in textFiles() and in the checks
        // for the catalogue and the favourites.
        QDir(common::dataFolder()).removeRecursively();
        QDir().mkpath(common::dataFolder());
        // A fatal failure here keeps the test body from running; TearDown still runs, with w still
        // null.
        ASSERT_TRUE(hosts.academic.isListening());
        platform::setClock([] { return QDateTime(QDate(2014, 6, 3), QTime(14, 5, 7)); });
        // Time moves only when the pump hook adds 50, so a wait measured by this clock passes by
        // pumping: twenty pumps advance it by 1000.
        platform::setMonotonicClock([this] { return monotonic; });
        // Label1 is noted at each pump because a run overwrites its text as it goes on; a passing
        // message can be checked only from this list. w is null while makeWizard() swaps the
        // wizard, hence the test.
        platform::setPumpHook([this] {
            if (w)
                labels << w->Label1->text();
            QCoreApplication::processEvents();
            monotonic += 50;
        });
        // Answers by path alone, except that an area page takes its course number from the query.
        // The enrolment page is the same for every query, so tests tell those requests apart by
        // the server's log.
        server.handle([this](const FixtureServer::Request &r) -> std::optional<FixtureServer::Response> {
            const QString q = sentQuery(r);
            if (r.path == QLatin1String("/ssg/Ssg02101.jsp")) // the check page: its marker at character 6
                return FixtureServer::Response::page(
                    "<htm>\xB1\xB3\xBE\xE7\xB0\xFA\xB8\xF1\xBC\xF6\xB0\xAD\xC6\xED\xB6\xF7", "text/html; charset=euc-kr");
            if (r.path == QLatin1String("/ssg/Ssg02102.jsp")) {
                if (pagesMissing)
                    return FixtureServer::Response::withStatus(404);
                // Taken as the request arrives, so it shows how far the bar had come before this
                // page was delivered. w is not tested for null here, since these pages are asked
                // for during a button click.
                barAtPage << w->pbar->value();
                // The upper area and the area code together make the number: 10 and 11 give
                // "A1011", 30 and 19 give "A3019". A key the query lacks adds nothing.
                const QString num = queryValue(q, "sangwi_yungyuk") + queryValue(q, "yungyuk_code");
                return FixtureServer::Response::page(sectionPage(withCourses ? "A" + num : QString()));
            }
            if (r.path == QLatin1String("/ssg/Ssg02601.jsp"))
                return FixtureServer::Response::page(enrolmentPage(enrolled));
            return std::nullopt;
        });
        makeWizard();
    }
    // The wizard goes first, while the hooks and recorders it may call still stand. The empty
    // functions then drop the lambdas that hold this fixture's address, which must not outlive it.
    void TearDown() override
    {
        w.reset();
        platform::setClock({});
        platform::setMonotonicClock({});
        platform::setPumpHook({});
    }

    // Tests with several cases call this again for each one. It renews the wizard and clears the
    // request log, the bar, the labels and the title, but not the data folder, the dialogs seen so
    // far, favouritesCleared or the page switches; a test that depends on those resets them or
    // counts from a noted value.
    void makeWizard()
    {
        w.reset();
        w = std::make_unique<wizard>(nullptr, [this](wizard &x) {
            new DormantWizard(x, {[this] { ++favouritesCleared; }});
        });
        dw = DormantWizard::of(*w);
        w->Combo1->setEditText(QStringLiteral("2013"));
        w->Combo2->setEditText(QStringLiteral("2"));
        w->Check4->setChecked(true);
        w->setMainTitle = [this](const QString &t) { title = t; };
        // valueChanged comes only when the value differs, so bar lists the distinct steps and not
        // each call that sets one. With the wizard as context the connection ends when the wizard
        // does.
        QObject::connect(w->pbar, &QProgressBar::valueChanged, w.get(), [this](int v) { bar << v; });
        // Cleared last, so that nothing recorded while the wizard was built and its boxes were
        // filled counts as part of a run.
        server.clearLog();
        bar.clear();
        barAtPage.clear();
        labels.clear();
        title.clear();
    }
    // Clears all 29 boxes, 0 to 28, before ticking the given ones, so whatever was ticked at the
    // start does not matter. An empty list leaves none ticked.
    void onlyBoxes(std::initializer_list<int> ticked)
    {
        for (int i = 0; i < 29; ++i)
            dw->setCol(i, 0);
        for (int i : ticked)
            dw->setCol(i, 1);
    }
    // Keeps the order in which the server logged the requests, so a test can check the order of
    // fetching as well as the number.
    QStringList queries(const QString &path) const
    {
        QStringList out;
        for (const FixtureServer::Request &r : server.requests())
            if (r.path == path)
                out << sentQuery(r);
        return out;
    }
    // Opens the catalogue anew at each call and so sees what the run left on disk. Each row
    // becomes its columns joined by '|', an empty column leaving two bars side by side; sorting by
    // num and subnum makes the order independent of insertion.
    QStringList rows(const QString &columns, const QString &table = QStringLiteral("sugang"))
    {
        platform::Database db = common::openCatalog();
        QStringList out;
        for (platform::RecordSet rs = db.openRecordset("SELECT * FROM " + table + " order by num,subnum"); !rs.eof();
             rs.moveNext()) {
            QStringList v;
            for (const QString &c : columns.split(','))
                v << rs.text(c);
            out << v.join('|');
        }
        return out;
    }
    static QStringList textFiles() { return QDir(common::dataFolder()).entryList({"*.txt"}, QDir::Files); }
    // ASSERT_TRUE needs a function returning void and leaves only this one: the calling test goes
    // on after a failed open.
    static void touch(const QString &name, const QByteArray &bytes = "x")
    {
        QFile f(common::dataFile(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened reads as empty bytes, the same as an empty file, so tests that
    // care about presence ask QFile::exists.
    static QByteArray bytesOf(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Both finishing steps fail here: the web space does not answer. Each warning names the web
    // layer's reason for the failed read, when it tells one.
    static QString completion()
    {
        QString reason;
        catalogue::webSpaceAvailable(&reason);
        return catalogue::successMessage(twoBreaks + common::withWebReason(catalogue::suUnreachableWarning(), reason)
                                         + twoBreaks + common::withWebReason(catalogue::scoreWarning(), reason));
    }

    FixtureServer server;
    // Built from server, which therefore has to be declared above it.
    OlderRunHosts hosts{server};
    ScriptedDialogs person;
    std::unique_ptr<wizard> w;
    DormantWizard *dw = nullptr;
    qint64 monotonic = 0;
    bool withCourses = true;
    bool pagesMissing = false;
    QStringList enrolled{"A1011"};
    QList<int> bar, barAtPage;
    QStringList labels;
    QString title;
    // Counted by the callback given to DormantWizard. makeWizard() leaves it alone, so a test with
    // several cases sets it back itself.
    int favouritesCleared = 0;
};

// Both ends are included: upTo(5, 19) holds fifteen values.
QList<int> upTo(int from, int to)
{
    QList<int> out;
    for (int i = from; i <= to; ++i)
        out << i;
    return out;
}

// Only the foundations ticked: their six pages are fetched and parsed, their remarks come group
// by group, every page file goes, and the run completes under the year and term of the boxes.
TEST_F(CatalogueRuns, FullRunWithTheFoundationsTickedBuildsTheCatalogueAndCompletes)
{
    struct Case {
        const char *term, *title;
    };
    // Term 3 has no name to show, so the title ends in "2013년 " with nothing after the space; the
    // other expectations are the same for both terms.
    const Case cases[] = {{"2", "Tavolin 1.6B - [2013년 2학기]"}, {"3", "Tavolin 1.6B - [2013년 ]"}};
    for (const Case &c : cases) {
        makeWizard();
        w->Combo2->setEditText(QString::fromUtf8(c.term));
        // Both files end in .txt, but only the second is a page: the run has to remove it and
        // leave the memo.
        touch("Tavolin 메모장.txt", "memo");
        touch("141-1data.txt"); // a page of an earlier run
        onlyBoxes({22});
        person.answer(platform::vbOK);
        // person keeps its calls from one case to the next, so the new message is counted from
        // here.
        const std::size_t before = person.calls().size();

        w->ButtonPlus2->click();

        QStringList areas;
        for (const QString &q : queries("/ssg/Ssg02102.jsp"))
            areas << queryValue(q, "yungyuk_code");
        EXPECT_EQ(areas, QStringList({"11", "12", "17", "18", "19", "39"})) << c.term;
        const QStringList remarks = queries("/ssg/Ssg02601.jsp");
        ASSERT_EQ(remarks.size(), 1) << c.term;
        EXPECT_TRUE(remarks[0].contains("job_gubun=8&")) << remarks[0].toStdString();
        EXPECT_TRUE(remarks[0].endsWith("&condition2=10")) << remarks[0].toStdString();

        // The bar passes through each value up to 95 and then skips 96 and 99.
        EXPECT_EQ(bar, upTo(1, 95) + QList<int>({97, 98, 100})) << c.term;
        // Only A1011 is on the enrolment page, so it alone gets a count and a remark. The other
        // five keep an empty hyunwon and a single space in infobigo, which gives the "|| " at
        // their ends.
        EXPECT_EQ(rows("Num,nouse3,hyunwon,infobigo"),
                  QStringList({"A1011|학문의 기초 - 국어와 작문|37|격주", "A1012|학문의 기초 - 외국어와 외국문화|| ",
                               "A1017|학문의 기초 - 기초과학|| ", "A1018|학문의 기초 - 체육 및 기타|| ",
                               "A1019|학문의 기초 - 기초교육 특별프로그램|| ", "A1039|학문의 기초 - 학문의 기초|| "}))
            << c.term;
        EXPECT_EQ(textFiles(), QStringList{"Tavolin 메모장.txt"}) << c.term;
        EXPECT_FALSE(QFile::exists(catalogue::stagingCatalogPath()));
        EXPECT_TRUE(QFile::exists(common::dataFile("\\TavolinL.ini"))) << c.term;

        ASSERT_EQ(person.calls().size(), before + 1) << c.term;
        expectMessage(person.calls().back(), completion(), QStringLiteral("수강편람 작성 완료"), MsgButtons::OK,
                      MsgIcon::Information);
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        // This path leaves the label of its last step standing, whereas the graduate path and
        // Express end on a completion text.
        EXPECT_EQ(w->Label1->text(), QStringLiteral("강의의 수강신청시 인기도를 불러오고 있습니다."));
        EXPECT_EQ(w->result(), QDialog::Accepted);
        EXPECT_TRUE(w->isEnabled());
        EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
        EXPECT_EQ(w->pbar->value(), 100);
    }
}

// The download stage moves the bar after rows 1, 3 and 6 although the foundations are unticked.
TEST_F(CatalogueRuns, FullRunBarRisesAfterAreaRowsItDidNotFetch)
{
    onlyBoxes({23});
    person.answer(platform::vbOK);
    w->ButtonPlus2->click();
    EXPECT_EQ(queries("/ssg/Ssg02102.jsp").size(), 6);
    // One value for each of the six pages: the bar stands at 6 when the first two are asked for
    // and at 7 for the other four.
    EXPECT_EQ(barAtPage, QList<int>({6, 6, 7, 7, 7, 7}));
    EXPECT_EQ(w->pbar->value(), 100);
}

// More than eleven ticked boxes, or the teacher-training or elective box, take the whole
// term's remarks; otherwise each ticked group's remarks come on their own.
TEST_F(CatalogueRuns, FullRunChoosesItsRemarksPathByTheBoxes)
{
    const std::initializer_list<int> eleven{15, 16, 17, 18, 19, 20, 21, 28, 22, 23, 24};
    struct Case {
        const char *what;
        QList<int> boxes;
        int pages;           // listing pages fetched
        QStringList remarks; // job_gubun of each remarks request
    };
    // Eleven boxes are the most that still take the remarks by group, here in three requests of
    // kind 8. Box 9 as the twelfth adds two pages and turns the three requests into one of kind
    // 11; box 25 or 26 does the same on its own.
    const Case cases[] = {
        {"eleven boxes", QList<int>(eleven), 21, {"8", "8", "8"}},
        {"twelve boxes", QList<int>(eleven) << 9, 23, {"11"}},
        {"teacher training alone", {25}, 4, {"11"}},
        {"general electives alone", {26}, 1, {"11"}},
    };
    for (const Case &c : cases) {
        makeWizard();
        // The boxes are a QList here, which onlyBoxes() does not accept, so each box is set from
        // the list directly.
        for (int i = 0; i < 29; ++i)
            dw->setCol(i, c.boxes.contains(i) ? 1 : 0);
        person.answer(platform::vbOK);
        w->ButtonPlus2->click();
        EXPECT_EQ(queries("/ssg/Ssg02102.jsp").size(), c.pages) << c.what;
        QStringList kinds;
        // Takes what stands between "job_gubun=" and the next '&'. queryValue() would not find the
        // key if it came first in the query.
        for (const QString &q : queries("/ssg/Ssg02601.jsp"))
            kinds << q.section("job_gubun=", 1).section('&', 0, 0);
        EXPECT_EQ(kinds, c.remarks) << c.what;
        // The downloads and parses move the bar the same whatever the boxes say.
        EXPECT_EQ(bar.mid(0, 83), upTo(1, 83)) << c.what;
        EXPECT_EQ(w->pbar->value(), 100) << c.what;
    }
}

// With the graduate box the section driver builds the catalogue; the remarks join and the
// completion follow.
TEST_F(CatalogueRuns, GraduatePathBuildsThroughTheSectionDriverAndCompletes)
{
    w->Check1->setChecked(true);
    onlyBoxes({22});
    person.answer(platform::vbOK);
    w->ButtonPlus2->click();
    EXPECT_EQ(queries("/ssg/Ssg02102.jsp").size(), 6);
    const QStringList remarks = queries("/ssg/Ssg02601.jsp");
    ASSERT_EQ(remarks.size(), 1);
    // The same single box asks for kind 8 on the plain path; here the whole term's remarks, kind
    // 11, are fetched.
    EXPECT_TRUE(remarks[0].contains("job_gubun=11&")) << remarks[0].toStdString();
    EXPECT_EQ(rows("Num,hyunwon,infobigo").first(), "A1011|37|격주");
    EXPECT_EQ(rows("Num").size(), 6);
    EXPECT_TRUE(textFiles().isEmpty());
    ASSERT_EQ(person.calls().size(), 1u);
    expectMessage(person.calls().back(), completion(), QStringLiteral("수강편람 작성 완료"), MsgButtons::OK,
                  MsgIcon::Information);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("전체 수강편람 불러오기가 완료되었습니다."));
    EXPECT_EQ(bar.mid(bar.size() - 2), QList<int>({98, 100}));
    EXPECT_EQ(title, QStringLiteral("Tavolin 1.6B - [2013년 2학기]"));
    EXPECT_TRUE(QFile::exists(common::dataFile("TavolinL.ini")));
}

// Pages without courses: the failure, and everything the person had stays, on either path.
TEST_F(CatalogueRuns, ARunWithoutCoursesKeepsTheOldCatalogueAndTheFavourites)
{
    withCourses = false;
    for (const bool graduate : {false, true}) {
        makeWizard();
        // Made anew for each path, so the second case does not lean on what the first one left.
        QFile::remove(common::catalogPath());
        common::createCatalog(common::catalogPath());
        const QByteArray oldCatalogue = bytesOf(common::catalogPath());
        touch("Tavolin.fav", "favourites");
        w->Check1->setChecked(graduate);
        onlyBoxes({22});
        // The favourites are there and their deletion is asked for, so their survival shows that a
        // failed run does not get as far as deleting them.
        w->Check2->setChecked(true);
        person.answer(platform::vbOK);
        const std::size_t before = person.calls().size();

        w->ButtonPlus2->click();

        ASSERT_EQ(person.calls().size(), before + 1) << graduate;
        expectMessage(person.calls().back(),
                      QStringLiteral("아직 선택하신 학기의 수강편람이 공개되어 있지 않거나 개설된 강의가 없습니다. "
                                     "따라서 수강편람을 검색하실 수 없습니다."),
                      QStringLiteral("수강편람 작성 실패"), MsgButtons::OK, MsgIcon::Exclamation);
        EXPECT_EQ(bytesOf(common::catalogPath()), oldCatalogue) << graduate;
        EXPECT_FALSE(QFile::exists(catalogue::stagingCatalogPath())) << graduate;
        EXPECT_FALSE(QFile::exists(common::dataFile("\\TavolinL.ini"))) << graduate;
        EXPECT_TRUE(title.isEmpty()) << graduate;
        EXPECT_EQ(bytesOf(common::dataFile("Tavolin.fav")), QByteArray("favourites")) << graduate;
        EXPECT_EQ(favouritesCleared, 0) << graduate;
        // Rejected is also the result of a dialog that was never finished, so this shows only that
        // the run did not accept.
        EXPECT_EQ(w->result(), QDialog::Rejected) << graduate;
        EXPECT_TRUE(textFiles().isEmpty()) << graduate;
    }
}

// Deletion needs both the ticked box and the file. Only then does the file go, the callback run
// once and the deletion label appear; the run completes in all three cases.
TEST_F(CatalogueRuns, FavouritesGoOnlyWhenAskedForAndThere)
{
    const QString deleting = QStringLiteral("관심 강의 목록을 삭제합니다.");
    struct Case {
        bool ask, file;
        bool deleted;
    };
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const Case &c : cases) {
        makeWizard();
        favouritesCleared = 0;
        QFile::remove(common::dataFile("Tavolin.fav"));
        if (c.file)
            touch("Tavolin.fav", "favourites");
        onlyBoxes({22});
        w->Check2->setChecked(c.ask);
        person.answer(platform::vbOK);
        w->ButtonPlus2->click();
        // The file is left only where it was made and not deleted, which is the third case; in the
        // second it never existed.
        EXPECT_EQ(QFile::exists(common::dataFile("Tavolin.fav")), c.file && !c.deleted) << c.ask << c.file;
        EXPECT_EQ(favouritesCleared, c.deleted ? 1 : 0) << c.ask << c.file;
        EXPECT_EQ(labels.contains(deleting), c.deleted) << c.ask << c.file;
        EXPECT_EQ(title, QStringLiteral("Tavolin 1.6B - [2013년 2학기]"));
    }
}

// Express with no area box ticked: every area page for the labels, the whole term's page for
// the courses, and that table made the catalogue; the memo file survives.
TEST_F(CatalogueRuns, ExpressTakesEveryAreaAndMakesTheWholeTermTheCatalogue)
{
    // The first two numbers also occur on area pages; M900 occurs on none of them and so tests the
    // label made from the department.
    enrolled = {"A1011", "A3019", "M900"};
    touch("Tavolin 메모장.txt", "memo");
    touch("7data.txt"); // an earlier run's page
    common::createCatalog(common::catalogPath());
    w->Check5->setChecked(true);
    onlyBoxes({});
    w->Check3->setChecked(true);
    person.answer(platform::vbOK);

    w->ButtonPlus1->click();

    EXPECT_EQ(queries("/ssg/Ssg02102.jsp").size(), 21);
    const QStringList whole = queries("/ssg/Ssg02601.jsp");
    ASSERT_EQ(whole.size(), 1);
    EXPECT_TRUE(whole[0].contains("job_gubun=11&")) << whole[0].toStdString();
    // Fifteen single steps from 5 to 19, then larger jumps: the bar shows no value between 30 and
    // 40 or between 40 and 95.
    EXPECT_EQ(bar, upTo(5, 19) + QList<int>({30, 40, 95, 96, 97, 98, 100}));
    EXPECT_EQ(rows("Num,nouse3,hyunwon"),
              QStringList({"A1011|학문의 기초 - 국어와 작문|37", "A3019|일반교양 - 기초교육 특별프로그램|37",
                           "M900|전공 - 국어국문학과|37"}));
    // The table built from the area pages stays under this name, one course for each of the 21
    // pages, while sugang holds the three courses of the whole term's page.
    EXPECT_EQ(rows("Num", "sugang_old").size(), 21);
    EXPECT_EQ(bytesOf(common::dataFile("Tavolin 메모장.txt")), QByteArray("memo"));
    EXPECT_EQ(textFiles(), QStringList{"Tavolin 메모장.txt"});
    EXPECT_TRUE(bytesOf(common::dataFile("\\Tavolin2.ini")).startsWith("\"E\"\r\n"));
    EXPECT_EQ(w->colcount, 0);
    ASSERT_EQ(person.calls().size(), 1u);
    expectMessage(person.calls().back(), completion(), QStringLiteral("수강편람 작성 완료"), MsgButtons::OK,
                  MsgIcon::Information);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("전체 수강편람 불러오기가 완료되었습니다."));
    EXPECT_EQ(title, QStringLiteral("Tavolin 1.6B - [2013년 2학기]"));
}

// A page that never comes stops the Express run: its button back, the old catalogue in place.
TEST_F(CatalogueRuns, ExpressStoppedByAMissingPageGivesItsButtonBack)
{
    // Only the area pages answer 404; the check page still comes, so the run gets past its check
    // and stops at the first download.
    pagesMissing = true;
    common::createCatalog(common::catalogPath());
    const QByteArray oldCatalogue = bytesOf(common::catalogPath());
    w->Check5->setChecked(true);
    person.answer(platform::vbOK);

    w->ButtonPlus1->click();

    ASSERT_EQ(person.calls().size(), 1u);
    // The message names the first area page, and the single dialog shows that no further page was
    // tried after it.
    expectMessage(person.calls().back(), QStringLiteral("학문의 기초 - 국어와 작문 수강편람 파일을 다운로드할 수 없습니다."),
                  QStringLiteral("다운로드 오류"), MsgButtons::OK, MsgIcon::Exclamation);
    EXPECT_EQ(w->ButtonPlus1->caption(), QStringLiteral("수강편람 마법사 Express"));
    EXPECT_TRUE(w->ButtonPlus1->isEnabled());
    EXPECT_FALSE(w->ButtonPlus1->isDown());
    EXPECT_EQ(w->ButtonPlus2->caption(), QStringLiteral("수강편람 마법사 시작하기"));
    EXPECT_TRUE(w->isEnabled());
    // Compared byte for byte, so any write to the old catalogue would show, not just a change in
    // its courses.
    EXPECT_EQ(bytesOf(common::catalogPath()), oldCatalogue);
    EXPECT_FALSE(QFile::exists(catalogue::stagingCatalogPath()));
    EXPECT_TRUE(title.isEmpty());
}

} // namespace
