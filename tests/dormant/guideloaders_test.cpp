// The page loaders of the oldest catalogue run, the all-majors reader, the enrolment readers and
// the run itself, on a wizard bound to its DormantWizard, against a loopback course guide.
#include "dormant/GuideLoaders.h"
#include "dormant/GuideRun.h"

#include "catalogue/wizard.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "common/core/Text.h"
#include "dormant/DormantWizard.h"
#include "dormant/core/DormantCatalog.h"
#include "dormant/core/GuideAddresses.h"
#include "platform/ButtonPlus.h"
#include "platform/Widgets.h"
#include "platform/core/Runtime.h"
#include "platform/core/Web.h"
#include "support/CourseGuidePages.h"
#include "support/FixtureServer.h"
#include "support/LoadedWindow.h"
#include "support/OlderRunHosts.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using dormant::DormantWizard;
using platform::MsgButtons;
using platform::MsgIcon;

// The caption Label1 still has to show when a page does not come: a reader that fails must not
// have put its own progress text there first.
const QString kReady = QStringLiteral("마법사 준비중입니다.");

// A row of the liberal-arts, teacher-training and elective pages: 12 cells.
QStringList row12(const QString &num, const QString &time, const QString &room)
{
    // The times are the 7th cell, the room the 9th and the capacity the 11th. The 12th only
    // completes the run of cells; the page reader does not store the last cell of a row, so its
    // text must not turn up in a table.
    return guideRow({"1", num, "001", "대학국어", "교양", "3", time, "&nbsp;", room, "김교수", "60", "버림"});
}

// A row of the majors and enrolment pages: 14 cells, the department first, the capacity 12th,
// the remarks line last.
QStringList row14(const QString &dept, const QString &num, const QString &sub, const QString &time,
                  const QString &room, const QString &capacity, const QString &name = "국어학개론(전공)",
                  const QString &remarks = "<td>비고</td></tr>")
{
    // Only 13 cells are made here; the remarks line appended below is the 14th. The five
    // characters cut from the last cell are the length of "</tr>", which a caller's own remarks
    // text therefore has to bring itself.
    QStringList out = guideRow({dept, "2", num, sub, name, "전선", "3", time, " ", room, "박교수", capacity, "버림"});
    out.last() = out.last().chopped(5); // the row ends after the remarks line
    out.append(remarks);
    return out;
}

// The parts keep their order. That matters for the page head, which has to come first because the
// page reader looks for the header in the first 16 lines only.
QStringList join(std::initializer_list<QStringList> parts)
{
    QStringList out;
    for (const QStringList &p : parts)
        out << p;
    return out;
}

// Binds a real wizard to a local server, scripted message boxes and a stopped clock. No catalogue
// is made here: a test first creates the one its reader writes to, with common::createCatalog or
// dormant::createCatalog.
class GuideLoaders : public DataFolderTest
{
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        QDir().mkpath(common::dataFolder());
        // The address is not held from the moment the wizard is built:
        // ServerCheckCountsOnlyThisAttempt changes the variable afterwards and its run goes to the
        // new server.
        qputenv("TAVOLIN_COURSE_GUIDE_SERVER", server.baseUrl().toUtf8());
        // A stopped clock lets logs() compare the stored time with platform::now() exactly; a
        // running one could tick between the write and the check.
        platform::setClock([] { return QDateTime(QDate(2009, 2, 20), QTime(9, 30, 0)); });
        // The DormantWizard is made while the wizard is being constructed, and DormantWizard::of
        // finds it again below. The host callback writes to a counter in this fixture, so the
        // wizard must go before the fixture's fields do.
        w = std::make_unique<wizard>(nullptr, [this](wizard &x) {
            dormant::DormantHost host;
            host.clearFavourites = [this] { ++favouritesCleared; };
            new DormantWizard(x, host);
        });
        dw = DormantWizard::of(*w);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use *dw
        // without checking it.
        ASSERT_NE(dw, nullptr);
        // Queries are built from these two boxes, and some log lines take their year and term from
        // them too. Expected texts with "2009 1학기" therefore depend on these values.
        w->Combo1->setEditText("2009");
        w->Combo2->setEditText("1");
        // QProgressBar emits valueChanged only when the value differs from the one before, so the
        // list holds the real moves of the bar and no repeated settings.
        QObject::connect(w->pbar, &QProgressBar::valueChanged, [this](int v) { bar << v; });
        // The map is searched when a request arrives, so a test may add, replace or remove pages
        // after SetUp.
        server.handle([this](const FixtureServer::Request &r) -> std::optional<FixtureServer::Response> {
            const QString q = sentQuery(r);
            if (pages.contains(q))
                return FixtureServer::Response::page(pages.value(q));
            // Leaving a query out of the map is how the tests make a page fail to come.
            return std::nullopt;
        });
    }
    void TearDown() override
    {
        // Destroyed by hand because bar, favouritesCleared and pages are declared after w and
        // would otherwise die before it, while the wizard's callbacks still point at them.
        w.reset();
        // The environment belongs to the whole process, so a later test would otherwise inherit
        // the address of a server that is gone.
        qunsetenv("TAVOLIN_COURSE_GUIDE_SERVER");
        platform::setClock({});
        DataFolderTest::TearDown();
    }

    // WriteOnly truncates, so nothing of an earlier page of that name is left. A failed open ends
    // this helper but not the test that called it.
    void writePage(const QString &file, const QStringList &lines)
    {
        QFile f(common::dataFile(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(guidePageBytes(lines));
    }
    // Rows of a table as "column=value" texts of the columns asked for ("Null" for Null).
    QStringList rows(const QString &table, const QStringList &columns, const QString &order = "num,subnum,rowid")
    {
        // Opened afresh on each call, because tests delete the catalogue file between cases and
        // guiderun puts another one in its place.
        platform::Database db = common::openCatalog();
        platform::RecordSet rs = db.openRecordset("SELECT * FROM " + table + " ORDER BY " + order);
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList fields;
            // Null is spelled out because the readers also store a single blank for an empty cell,
            // and the two must stay distinguishable in the expected rows.
            for (const QString &c : columns)
                fields.append(rs.isNull(c) ? QStringLiteral("Null") : rs.text(c));
            out.append(fields.join('|'));
        }
        return out;
    }
    // Besides returning the texts, this checks the time of each log row, so a test that asks for
    // the log also tests its time stamp.
    QStringList logs()
    {
        platform::Database db = common::openCatalog();
        QStringList out;
        for (platform::RecordSet rs = db.openRecordset("SELECT * FROM log"); !rs.eof(); rs.moveNext()) {
            out.append(rs.text("log"));
            EXPECT_EQ(rs.text("logtime"), txt::koreanDateTime(platform::now()));
        }
        return out;
    }
    QStringList requests() const
    {
        QStringList out;
        for (const FixtureServer::Request &r : server.requests())
            out << sentQuery(r);
        return out;
    }

    // Declared before the wizard, so the server and the scripted answers are still there whenever
    // the wizard is destroyed.
    FixtureServer server;
    ScriptedDialogs person;
    std::unique_ptr<wizard> w;
    // Points at the object bound to w and is of no use once w has been reset.
    DormantWizard *dw = nullptr;
    QList<int> bar;
    // Counts calls of the host's clearFavourites, which is separate from the deletion of the
    // favourites file on disk.
    int favouritesCleared = 0;
    QMap<QString, QByteArray> pages; // what the server gives, by the query it decodes
};

// ---- the page loaders ----

TEST_F(GuideLoaders, LoaddatafileFoldsSectionsOverThePagesOfARun)
{
    common::createCatalog();
    writePage("temp_hg1.txt", join({guidePageHead("학문의 기초 수강편람", "2009", "1학기", "학문의 기초"),
                                    row12("100", "월1-2", "005-101"), row12("200", "화1", "006-1")}));
    // The same section again on the teacher-training page, and one section in three rows.
    writePage("temp_hg5.txt", join({guidePageHead("교직과목 수강편람", "2009", "1학기", "교직이론"),
                                    row12("100", "월1-2", "005-101"), row12("300", "목1", "007-1"),
                                    row12("300", "금1", "007-1"), row12("300", "토1", "007-1")}));

    // The run hands the data folder's path and the bare name run together.
    EXPECT_TRUE(dormant::Loaddatafile(*dw, common::dataFolder() + "temp_hg1.txt"));
    // The second page goes into the same table, and its rows fold with those the first call left
    // there. Course 100 comes from both pages and ends as one row.
    EXPECT_TRUE(dormant::Loaddatafile(*dw, common::dataFolder() + "temp_hg5.txt"));

    // Folding joins the times even when they are equal, so 100 gets "월1-2 월1-2", but names a
    // repeated room once. Each period gives two slots and the second figure is the day: 월1-2
    // becomes (3,2)(4,2) for period 1 and (5,2)(6,2) for period 2, while 화1 becomes (3,3)(4,3).
    EXPECT_EQ(rows("sugang", {"Num", "fulltime", "nouse4", "wheredong", "nouse3", "infobigo", "jungwon"}),
              (QStringList{"100|월1-2 월1-2|(3,2)(4,2)(5,2)(6,2) (3,2)(4,2)(5,2)(6,2)|005-101| |Null|60",
                           "200|화1|(3,3)(4,3)|006-1| |Null|60",
                           "300|목1 금1 토1|(3,5)(4,5) (3,6)(4,6) (3,7)(4,7)|007-1| |Null|60"}));
    // The title is cut to nine characters. "학문의 기초 수강편람" therefore loses its last two, while "교직과목
    // 수강편람" is exactly nine long and stays whole.
    EXPECT_EQ(logs(), (QStringList{"2009 1학기 학문의 기초 수강 (학문의 기초)", "2009 1학기 교직과목 수강편람 (교직이론)"}));
    EXPECT_TRUE(person.calls().empty());
}

TEST_F(GuideLoaders, LoaddatafileTellsABrokenPageAndATermNotPublished)
{
    const QString notAPage = "이 파일은 올바른 수강편람 파일이 아닙니다. 다시 확인해주세요.";
    const QString notPublished = "오류가 발생했습니다. 아직 해당 학기의 수강편람이 공개되어 있지 않습니다.";
    // Twelve cells and five filler lines make 17 lines, enough to pass the 16th without a header.
    // The twelve cells complete one row before that point, which is why one row is expected
    // although the load fails.
    QStringList headerless = row12("100", "월1", "005-101");
    headerless << "x" << "x" << "x" << "x" << "x";
    struct Case {
        const char *name;
        std::optional<QStringList> page; // none: no page file
        // The return value tells whether the page could be read, not whether it held courses: a
        // page with a header and no rows returns true and is logged, yet still brings up a
        // message.
        bool loaded;
        int rows, logs;
        QString message, title;
        MsgIcon icon;
    } cases[] = {
        // The rows before the 16th line stay; nothing else follows.
        {"no header in 16 lines", headerless, false, 1, 0, notAPage, "파일 오류", MsgIcon::Exclamation},
        {"no page", std::nullopt, false, 0, 0, notAPage, "파일 오류", MsgIcon::Exclamation},
        {"no course at all", guidePageHead("학문의 기초 수강편람", "2009", "1학기"), true, 0, 1, notPublished,
         "Tavolin 수강편람 마법사", MsgIcon::Information},
        // A table of one row has nothing to fold.
        {"one course", join({guidePageHead("학문의 기초 수강편람", "2009", "1학기"), row12("100", "월1", "005-101")}),
         true, 1, 1, {}, {}, MsgIcon::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The catalogue and the page both go, so the row and log counts belong to this case alone
        // and the "no page" case cannot pick up its predecessor's file.
        QFile::remove(common::catalogPath());
        QFile::remove(common::dataFile("temp_hg3.txt"));
        common::createCatalog();
        if (c.page)
            writePage("temp_hg3.txt", *c.page);
        // The list of calls grows over the cases, so each one compares with the count it started
        // from.
        const std::size_t before = person.calls().size();
        if (!c.message.isEmpty())
            person.answer(platform::vbOK);
        EXPECT_EQ(dormant::Loaddatafile(*dw, common::dataFolder() + "temp_hg3.txt"), c.loaded);
        EXPECT_EQ(rows("sugang", {"Num"}).size(), c.rows);
        EXPECT_EQ(logs().size(), c.logs);
        if (c.message.isEmpty()) {
            EXPECT_EQ(person.calls().size(), before);
        } else {
            ASSERT_EQ(person.calls().size(), before + 1);
            expectMessage(person.calls().back(), c.message, c.title, MsgButtons::OK, c.icon);
        }
    }
}

TEST_F(GuideLoaders, Loaddatafile2FilesRowsUnderTheirDepartmentAndLogsTheBoxes)
{
    common::createCatalog();
    writePage("temp_hgd.txt",
              join({guidePageHead("대학원 수강편람", "2013", "2학기"),
                    row14("국어국문학과", "100", "001", "월1-2", "005-101", "60 (58)", "국어학개론 (대학원)"),
                    row14("국어국문학과", "100", "001", "수1-2", "005-101", "60 (58)"),
                    // No "(" in the name or the capacity, and a quote in the name; a capacity
                    // beyond 16 bits.
                    row14("물리학과", "200", "001", "화1", "056-1", "40", "Newton's 역학"),
                    row14("물리학과", "300", "001", "화2", "056-1", "70000 (3)", "(대학원)열역학")}));

    EXPECT_TRUE(dormant::Loaddatafile2(*dw, common::dataFolder() + "temp_hgd.txt"));

    // The name is what stands before the "(", its trailing blank included, and a single blank when
    // nothing stands there, as with "(대학원)열역학". The folded section 100 keeps the name of its first
    // row. 70000 does not fit a 16-bit number and becomes Null, and the bracketed head count is
    // not stored, so hyunwon is Null even for "60 (58)".
    EXPECT_EQ(rows("sugang", {"Num", "Name", "nouse3", "jungwon", "hyunwon", "infobigo", "infohak", "fulltime",
                              "wheredong"}),
              (QStringList{"100|국어학개론 |국어국문학과|60|Null|Null|Null|월1-2 수1-2|005-101",
                           "200|Newton's 역학|물리학과|40|Null|Null|Null|화1|056-1",
                           "300| |물리학과|Null|Null|Null|Null|화2|056-1"}));
    // The year and term the boxes show, whatever the page says.
    EXPECT_EQ(logs(), QStringList{"2009 1학기 전공과목 수강편람 (전체)"});
    EXPECT_TRUE(person.calls().empty());
}

// ---- the all-majors reader ----

TEST_F(GuideLoaders, MajorparseFetchesThePageAndFilesRowsUnderTheirDepartments)
{
    common::createCatalog();
    // The key is built by the same function whose text the request must equal below, so a reader
    // asking for another group, year or term gets no page.
    const QString query = dormant::groupListQuery(dormant::CourseGroup::Majors, "2009", "1");
    pages[query] = guidePageBytes(join(
        {guidePageHead("전공과목 수강편람", "2009", "1학기"),
         row14("국어국문학과", "100", "001", "월1-2", "005-101", "60 (58)", "국어학개론(㉫)", "<td> 격주<br>수업</td></tr>"),
         row14("국어국문학과", "100", "001", "수1-2", "005-101", "60 (58)"),
         row14("물리학과", "100", "001", "화1", "056-1", "2.5 (3.5)", "역학", "<td>&nbsp;</td></tr>")}));

    dormant::majorparse(*dw);

    EXPECT_EQ(requests(), QStringList{query});
    // One section per department; the first keeps both meetings and one room.
    EXPECT_EQ(rows("sugang", {"Num", "Name", "nouse3", "infohak", "jungwon", "hyunwon", "infobigo", "fulltime", "wheredong"},
                   "num,subnum,nouse3"),
              (QStringList{"100|국어학개론|개설학과 - 국어국문학과|국어국문학과|60|58|영어강의 격주 수업|월1-2 수1-2|005-101",
                           "100|역학|개설학과 - 물리학과|물리학과|2|4| |화1|056-1"}));
    EXPECT_EQ(logs(), QStringList{"2009 1학기 전공과목 수강편람 (전공과목 - 전체)"});
    EXPECT_EQ(w->Label1->text(), "전공과목 - 전체를 입력하고 있습니다.");
    // The waiting pointer is still set when the reader returns; whoever calls it has to put the
    // pointer back.
    EXPECT_EQ(w->cursor().shape(), Qt::WaitCursor);
    EXPECT_TRUE(person.calls().empty());
}

// ---- the enrolment readers ----

struct EnrolmentCase
{
    const char *name;
    std::function<void(DormantWizard &)> read;
    dormant::CourseGroup group;
    // The page's file name in the data folder, the caption shown while reading, and the name the
    // log line carries.
    QString file, reading, label;
};

// The three readers are held to the same rows and differ only in the group they ask for, their
// file and their texts.
const EnrolmentCase enrolmentReaders[] = {
    {"gradbigo", dormant::gradbigo, dormant::CourseGroup::Graduate, "temph2.txt", "대학원 수강편람을 정리하고 있습니다.",
     "대학원과목 수강편람"},
    {"majorbigo", dormant::majorbigo, dormant::CourseGroup::Majors, "temph1.txt", "전공과목 수강편람을 정리하고 있습니다.",
     "전공과목 수강편람"},
    {"liberalbigo", dormant::liberalbigo, dormant::CourseGroup::LiberalArts, "temph22.txt",
     "교양과목 수강편람을 정리하고 있습니다.", "교양과목 수강편람"},
};

TEST_F(GuideLoaders, EnrolmentReadersWriteOneRowPerSectionRun)
{
    for (const EnrolmentCase &c : enrolmentReaders) {
        SCOPED_TRACE(c.name);
        QFile::remove(common::catalogPath());
        dormant::createCatalog(common::catalogPath());
        // Requests pile up over the loop, and the check below expects exactly one for this reader.
        server.clearLog();
        const QString query = dormant::groupListQuery(c.group, "2009", "1");
        // Sections 12/3 and 1/23 both give "123" when number and section are run together. Both
        // must be written, so the reader has to compare the two parts separately when it looks for
        // a repeated section.
        pages[query] = guidePageBytes(join({
            guidePageHead("수강편람 현재인원", "2009", "1학기"),
            row14("국문과", "100", "001", "월1", "1-1", "40 (35)", "가(나)", "<td>&nbsp;</td></tr>"),
            row14("국문과", "100", "001", "월2", "1-1", "40 (36)"), // the same section again: left out
            row14("국문과", "12", "3", "월1", "1-1", "40 (35 명)"),
            row14("국문과", "1", "23", "월1", "1-1", "(0)"),
            row14("국문과", "100", "001", "월3", "1-1", "30 (20)"), // after another section: in again
            row14("국문과", "200", "001", "월1", "1-1", "50", "물리(㉫)", "<td>가<br>나</td></tr>"),
        }));

        c.read(*dw);

        EXPECT_EQ(requests(), QStringList{query});
        // Ordered by rowid, since the order of writing is what is tested: only a repeat directly
        // after its section is dropped, so 100 comes back with 20. The head count is read from the
        // bracket, "(35 명)" giving 35 and "50" without a bracket giving Null. 영어강의 gets no blank
        // of its own, hence "영어강의가 나".
        EXPECT_EQ(rows("bigo", {"Num", "subnum", "hyunwon", "infobigo"}, "rowid"),
                  (QStringList{"100|001|35| ", "12|3|35|비고", "1|23|0|비고", "100|001|20|비고", "200|001|Null|영어강의가 나"}));
        EXPECT_EQ(logs(), QStringList{"2009 1학기 " + c.label + " (현재인원)"});
        EXPECT_EQ(w->Label1->text(), c.reading);
        // These readers leave their page file in the data folder, unlike guiderun, which clears
        // its own away.
        EXPECT_TRUE(QFile::exists(common::dataFile(c.file)));
        EXPECT_TRUE(person.calls().empty());
    }
}

TEST_F(GuideLoaders, EnrolmentReaderLogsAShortPageWithoutHeader)
{
    dormant::createCatalog(common::catalogPath());
    // Fourteen lines end before the 16th, where a lacking header would count as a failed download,
    // so the row is still filed.
    pages[dormant::groupListQuery(dormant::CourseGroup::Graduate, "2009", "1")] =
        guidePageBytes(row14("국문과", "100", "001", "월1", "1-1", "40 (35)"));

    dormant::gradbigo(*dw);

    EXPECT_EQ(rows("bigo", {"Num", "hyunwon"}), QStringList{"100|35"});
    // Year and term come from the page's header here, not from the boxes. Without one both are
    // empty, and the two blanks that would follow them are what starts the line.
    EXPECT_EQ(logs(), QStringList{"  대학원과목 수강편람 (현재인원)"});
    EXPECT_TRUE(person.calls().empty());
}

// A page that does not come: told before anything is written, an old page of the same name
// not taken for it, the caption and the pointer as they were.
TEST_F(GuideLoaders, FetchingReadersTellAPageThatDoesNotCome)
{
    struct Case {
        const char *name;
        std::function<void(DormantWizard &)> read;
        QString file, message;
    } cases[] = {
        {"majorparse", dormant::majorparse, "temph1.txt", "전공과목 - 전체 수강편람 파일을 다운로드할 수 없습니다."},
        {"gradbigo", dormant::gradbigo, "temph2.txt", "현원 수강편람 파일을 다운로드할 수 없습니다."},
        {"liberalbigo", dormant::liberalbigo, "temph22.txt", "현원 수강편람 파일을 다운로드할 수 없습니다."},
    };
    // This catalogue holds both sugang and bigo, so one check after each reader covers whichever
    // table it writes to.
    dormant::createCatalog(common::catalogPath());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The old page is a readable one with a full row, so a reader that fell back on it would
        // show up in the tables and the log. The file must also be gone afterwards.
        writePage(c.file, join({guidePageHead("전공과목 수강편람", "2008", "2학기"),
                                row14("국문과", "100", "001", "월1", "1-1", "40 (35)")}));
        const std::size_t before = person.calls().size();
        // Taken anew for each reader, as the pointer has to be the one found before that reader
        // ran.
        const Qt::CursorShape cursor = w->cursor().shape();
        person.answer(platform::vbOK);

        c.read(*dw);

        ASSERT_EQ(person.calls().size(), before + 1);
        expectMessage(person.calls().back(), c.message, "다운로드 오류", MsgButtons::OK, MsgIcon::Exclamation);
        EXPECT_TRUE(rows("sugang", {"Num"}).isEmpty());
        EXPECT_TRUE(rows("bigo", {"Num"}).isEmpty());
        EXPECT_TRUE(logs().isEmpty());
        EXPECT_FALSE(QFile::exists(common::dataFile(c.file)));
        EXPECT_EQ(w->Label1->text(), kReady);
        EXPECT_EQ(w->cursor().shape(), cursor);
    }
}

// ---- the oldest catalogue run ----

// The run's log box as designed: hidden, empty when the window loads; ShowInfo adds a line and
// leaves the caret at the end.
TEST_F(GuideLoaders, ShowInfoAddsALineToTheHiddenLogBox)
{
    // isHidden tells that the box itself was hidden; isVisible would be false anyway, because the
    // window is not shown in the test.
    EXPECT_TRUE(w->Text1->isHidden());
    EXPECT_EQ(w->Text1->geometry(), platform::twipsRect(240, 5040, 7215, 1095));
    EXPECT_TRUE(w->Text1->toPlainText().isEmpty());

    w->ShowInfo("Download : ");
    w->ShowInfo("Download : <html>교양과목수강편람");

    // The box shows the line breaks as lines.
    EXPECT_EQ(w->Text1->toPlainText(), "Download : \nDownload : <html>교양과목수강편람\n");
    EXPECT_EQ(w->Text1->textCursor().position(), w->Text1->toPlainText().size());
}

// Adds what a whole run needs: a catalogue to replace, the check page and the pages of the run.
// The row numbered OLD tells the catalogues apart, so finding it after a run means the old file is
// still in place.
class GuideRun : public GuideLoaders
{
protected:
    void SetUp() override
    {
        // Has to come first: the catalogue goes into the data folder made there, and the server
        // gets its handler there.
        GuideLoaders::SetUp();
        // The catalogue the run is to replace, and the page that says the server is up.
        common::createCatalog();
        platform::Database db = common::openCatalog();
        db.execute("INSERT INTO sugang (Num, subnum) VALUES ('OLD', '001')");
        server.serve("/ssg/Ssg02101.jsp", FixtureServer::Response::page("<html>교양과목수강편람 2009"));
    }
    // Every page of the run, each with one section of its own and the first also on the
    // teacher-training page.
    void servePages(bool graduate)
    {
        int n = 0;
        for (const dormant::RunPage &p : dormant::runPages("2009", "1", graduate)) {
            const QString num = QString::number(1000 + ++n);
            // Cut or padded to exactly nine characters, the length the page reader takes; a
            // shorter title would draw part of "</title>" into it.
            QStringList page = guidePageHead(p.label.left(9).leftJustified(9, ' '), "2009", "1학기");
            // A majors page has the 14-cell layout and brings just its own section. Each other
            // page also carries section 100, so that one has to be folded over many pages.
            if (p.majors)
                page << row14("국문과", num, "001", "월1", "1-1", "40 (35)");
            else
                page << row12(num, "화1", "2-1") << row12("100", "화1", "2-1");
            pages[p.query] = guidePageBytes(page);
        }
    }
    QStringList pageFilesLeft() const
    {
        // The files temph1.txt, temph2.txt and temph22.txt of the single readers do not match
        // these patterns; only what guiderun itself may leave is listed.
        return QDir(common::dataFolder()).entryList({"temp_hg*", "*.new"}, QDir::Files);
    }
    void writeFavourites()
    {
        QFile f(common::dataFile("Tavolin.fav"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("favourites");
    }
};

TEST_F(GuideRun, BuildsTheCatalogueFromEveryPageAndClosesTheWizard)
{
    struct Case {
        const char *name;
        bool graduate, resetTicked, favourites;
        // The steps differ between the two paths, so the list also shows that the graduate box
        // chose the right one.
        QList<int> bar;
        int sections;
        bool favouritesLeft;
    } cases[] = {
        {"plain path, favourites reset", false, true, true,
         {5, 10, 15, 20, 25, 30, 32, 34, 35, 50, 60, 72, 90, 92, 95, 100}, 9, false},
        {"graduate path, no favourites file", true, true, false,
         {5, 10, 15, 20, 22, 25, 30, 35, 37, 38, 43, 47, 60, 80, 97, 98, 99, 100}, 10, false},
        {"favourites kept while the box is unticked", false, false, true,
         {5, 10, 15, 20, 25, 30, 32, 34, 35, 50, 60, 72, 90, 92, 95, 100}, 9, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        servePages(c.graduate);
        if (c.favourites)
            writeFavourites();
        w->Check1->setChecked(c.graduate);
        w->Check2->setChecked(c.resetTicked);
        // The bar, the request log and the counter are cleared because all the cases run on the
        // same wizard and server.
        bar.clear();
        server.clearLog();
        favouritesCleared = 0;
        const std::size_t before = person.calls().size();
        person.answer(platform::vbOK);

        dormant::guiderun(*dw);

        EXPECT_TRUE(w->Text1->toPlainText().endsWith("Download : <html>교양과목수강편람 2009\n")
                    || w->Text1->toPlainText().endsWith("Download : <html>교양과목수강편람 2009\r\n"))
            << w->Text1->toPlainText().toStdString();
        EXPECT_EQ(bar, c.bar);
        // The server check comes before the pages, and the pages have to be asked for in the order
        // runPages gives them.
        QStringList expected{"/ssg/Ssg02101.jsp"};
        for (const dormant::RunPage &p : dormant::runPages("2009", "1", c.graduate))
            expected << p.query;
        EXPECT_EQ(requests(), expected);
        // The new catalogue in the old one's place: each page's section once, the shared one
        // folded, every column of the catalogue there and readable with its password.
        const QStringList sections = rows("sugang", {"Num", "hyunwon", "infohak", "temp1"});
        // One section per page plus the shared one: eight pages give 9, and the graduate page
        // makes it 10.
        EXPECT_EQ(sections.size(), c.sections);
        EXPECT_FALSE(sections.join(',').contains("OLD"));
        // 100 sorts before 1001 and the rest, so it is the first row. Its seven times stand for
        // the seven pages that are not in the majors layout, again with the equal room named once.
        EXPECT_EQ(rows("sugang", {"fulltime", "wheredong"}).first(), "화1 화1 화1 화1 화1 화1 화1|2-1");
        EXPECT_TRUE(pageFilesLeft().isEmpty()) << pageFilesLeft().join(',').toStdString();
        EXPECT_EQ(QFile::exists(common::dataFile("Tavolin.fav")), c.favouritesLeft);
        // The callback needs both a ticked box and an existing file: the second case ticks the box
        // without a file and the third has the file without the tick, and both expect 0.
        EXPECT_EQ(favouritesCleared, c.favourites && c.resetTicked ? 1 : 0);
        ASSERT_EQ(person.calls().size(), before + 1);
        expectMessage(person.calls().back(),
                      "전체 수강편람 불러오기가 완료되었습니다.\r\n\r\n이제 강좌를 검색하실 수 있습니다.", "수강편람 작성 완료",
                      MsgButtons::OK, MsgIcon::Information);
        EXPECT_EQ(w->Label1->text(), "전체 수강편람 불러오기가 완료되었습니다.");
        EXPECT_TRUE(w->isEnabled());
        EXPECT_EQ(w->result(), QDialog::Accepted);

        // The next case replaces this catalogue.
        platform::Database db = common::openCatalog();
        db.execute("INSERT INTO sugang (Num, subnum) VALUES ('OLD', '001')");
        QFile::remove(common::dataFile("Tavolin.fav"));
    }
}

TEST_F(GuideRun, APageThatFailsLeavesTheOldCatalogue)
{
    struct Case {
        const char *name;
        // Counted from 0, as at() takes it.
        int page; // which page of the run fails
        std::optional<QByteArray> body; // none: not found
        QString message;
    } cases[] = {
        {"a teacher-training page does not come", 5, std::nullopt, "교직과목 수강편람 파일을 다운로드할 수 없습니다."},
        {"the majors page is no course-guide page", 3, QByteArray("<p>\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n</p>"),
         "전공과목 수강편람 파일을 다운로드할 수 없습니다."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Fills the map again for each case, which also brings back the page the case before
        // removed or replaced.
        servePages(false);
        const QString failing = dormant::runPages("2009", "1", false).at(c.page).query;
        // A body without a header arrives as a good answer from the server, yet has to end the run
        // with the same message as a page that is not found.
        if (c.body)
            pages[failing] = *c.body;
        else
            pages.remove(failing);
        // The file is there and the box ticked, so only the failure itself can be what keeps the
        // favourites.
        writeFavourites();
        w->Check2->setChecked(true);
        const std::size_t before = person.calls().size();
        person.answer(platform::vbOK);

        dormant::guiderun(*dw);

        ASSERT_EQ(person.calls().size(), before + 1);
        expectMessage(person.calls().back(), c.message, "다운로드 오류", MsgButtons::OK, MsgIcon::Exclamation);
        // The pages before the failing one were served properly, and still none of their sections
        // may show in the catalogue.
        EXPECT_EQ(rows("sugang", {"Num"}), QStringList{"OLD"});
        EXPECT_TRUE(pageFilesLeft().isEmpty()) << pageFilesLeft().join(',').toStdString();
        EXPECT_TRUE(QFile::exists(common::dataFile("Tavolin.fav")));
        EXPECT_EQ(favouritesCleared, 0);
        EXPECT_EQ(w->Label1->text(), "수강편람 마법사를 마치지 못했습니다.");
        EXPECT_TRUE(w->isEnabled());
        EXPECT_NE(w->cursor().shape(), Qt::WaitCursor);
        EXPECT_TRUE(w->ButtonPlus1->isEnabled());
        // The dialog is not accepted and its button works again, so the user can start another
        // attempt from the same window.
        EXPECT_NE(w->result(), QDialog::Accepted);
    }
}

// The server check reads only the line this attempt added: an earlier attempt's answer does not
// let a later one pass.
TEST_F(GuideRun, ServerCheckCountsOnlyThisAttempt)
{
    // Stands for an earlier attempt that succeeded. A check that searched the whole box would find
    // this line and go on.
    w->ShowInfo("Download : <html>교양과목수강편람 2009");
    FixtureServer silent; // the check page is not found there
    // The message names why, as the web layer tells it: the page is not on the server.
    const QString down = "온새미대학교 학사행정 서버에 접속이 되지 않습니다.\r\n\r\n일시적인 오류 혹은 서버에 접속할 수 없는 "
                         "환경이거나 서버가 닫혀있습니다. 나중에 다시 시도해 주세요.\r\n"
                         + platform::webFailureText({platform::WebFailure::PageNotFound});
    qputenv("TAVOLIN_COURSE_GUIDE_SERVER", silent.baseUrl().toUtf8());
    person.answer(platform::vbOK);

    dormant::guiderun(*dw);

    ASSERT_EQ(person.calls().size(), 1u);
    expectMessage(person.calls().back(), down, "마법사 작업 중단", MsgButtons::OK, MsgIcon::Exclamation);
    // One line is the one put in above, the other comes from this attempt, which is logged even
    // though its page did not come.
    EXPECT_EQ(w->Text1->toPlainText().count("Download : "), 2);
    // The single request is the check itself; no page of the run may be asked for after it fails.
    EXPECT_EQ(silent.requests().size(), 1);
    EXPECT_EQ(rows("sugang", {"Num"}), QStringList{"OLD"});
    EXPECT_TRUE(bar.isEmpty());
    EXPECT_TRUE(w->isEnabled());
}

} // namespace
