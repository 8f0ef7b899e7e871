// The enrolment pages of the course guide: reading, the `bigo` rows, the tidying passes and the
// joins into and out of `sugang`.
#include "dormant/core/BigoImport.h"
#include "dormant/core/Enrolment.h"
#include "dormant/core/Express.h"
#include "dormant/core/HtmlStrip.h"

#include "catalogue/core/ZoneFinder.h"
#include "common/core/CatalogDb.h"
#include "common/core/Text.h"
#include "platform/core/Db.h"
#include "platform/core/Runtime.h"
#include "support/QStringPrinting.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

using namespace dormant;

namespace {

// One course row of a page, cell by cell.
struct Course
{
    // The defaults make one complete row, so a test sets just the cells it is about. In the
    // capacity text "40 (37)" the 40 is read as jungwon and the 37 as hyunwon.
    QString dept = "국어국문학과", year = "1", num = "L0440.000100", sec = "001", name = "대학 글쓰기",
            cls = "교양", credits = "3-3-0", time = "월3-1.5", cell9 = " ", room = "25-101", prof = "김하늘",
            cap = "40 (37)", cell13 = "", remarks = "";
};

// Position alone tells the reader which cell is which, so the pointer list has to keep the page's
// column order. Remarks come last, which is why the tests take them from lines[13], counted from
// zero.
QStringList cellLines(const Course &c)
{
    QStringList out;
    for (const QString *v : {&c.dept, &c.year, &c.num, &c.sec, &c.name, &c.cls, &c.credits, &c.time, &c.cell9,
                             &c.room, &c.prof, &c.cap, &c.cell13, &c.remarks})
        out << "<td>" + *v + "</td>";
    return out;
}

// A page as the course guide sends it: some lines, the "<html>" line, the two header lines, a
// line that is no cell between rows, then the rows.
QStringList pageOf(const QList<Course> &courses, int before = 0)
{
    QStringList lines;
    for (int i = 0; i < before; ++i)
        lines << "<!-- " + QString::number(i) + " -->";
    // These are seven fixed lines. The term stands four lines after "<html>" and the catalogue
    // title six lines after it, and the reader returns them as header1 and header2, so adding or
    // removing a line here breaks the header checks.
    lines << "<html>" << "<head>" << "<title>수강편람</title>" << "<body>"
          << "<tr><td>년도학기 2014년 1학기</td>" << "<tr>"
          << "<td align=left>&nbsp;전체 수강편람</td></tr>";
    // Each course takes fifteen lines, fourteen cells and one separator, so a page without filler
    // has 7 + 15 * n + 1 lines. The line count in the import test is built on this.
    for (const Course &c : courses)
        lines << cellLines(c) << "<td align=left>다음</td>";
    lines << "</html>";
    return lines;
}

// The log text is header1, header2, the caption that import() passes by default and a fixed
// ending, joined by blanks. A change to the header lines of pageOf or to that default must be
// repeated here.
const QString logNote = "2014년 1학기 전체 수강편람 입력된 수강편람 (현재인원)";

// Each test gets a new fixture and so a new catalogue file in its own temporary directory; rows
// never carry over from one test to the next.
class Bigo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The log stores the time of the import, so the clock is pinned to make the expected log
        // row exact.
        platform::setClock([] { return QDateTime(QDate(2014, 3, 3), QTime(9, 5, 3)); });
        path = dir.filePath("Tavolin.mdb");
        common::createCatalog(path);
        platform::Database db = common::openCatalog(path);
        // These are the six columns of the short layout, all text, hyunwon included. The tests of
        // the sugang layout drop this table and create it again with common::sugangFields().
        db.createTable("bigo", {{"Num", platform::FieldType::Text},
                                {"subnum", platform::FieldType::Text},
                                {"hyunwon", platform::FieldType::Text},
                                {"infobigo", platform::FieldType::Text},
                                {"fulltime", platform::FieldType::Text},
                                {"wheredong", platform::FieldType::Text}});
    }
    // The clock is set through a free function and outlives the fixture, so it is put back for the
    // tests that follow.
    void TearDown() override { platform::setClock({}); }

    void exec(const QString &sql)
    {
        // The helpers open a connection of their own for each call. Tests that hold a Database
        // close it before they use a helper and open it again afterwards.
        platform::Database db = common::openCatalog(path);
        db.execute(sql);
    }
    // Rows of a table in course and section order, the given columns joined by "|".
    QStringList rows(const QString &table, const QStringList &columns)
    {
        platform::Database db = common::openCatalog(path);
        QStringList out;
        // Rows of the same section tie on num and subnum, and rowid then keeps them in the order
        // they were inserted. Num is text, so "100" comes before "12" and "12" before "123".
        for (platform::RecordSet rs = db.openRecordset("SELECT * FROM " + table + " order by num,subnum,rowid");
             !rs.eof(); rs.moveNext()) {
            QStringList v;
            // Null is spelled out because a column never written, an empty text and the single
            // blank stored for an empty cell are three different results here.
            for (const QString &c : columns)
                v << (rs.isNull(c) ? "<null>" : rs.text(c));
            out << v.join('|');
        }
        return out;
    }
    QStringList logs()
    {
        platform::Database db = common::openCatalog(path);
        QStringList out;
        // The query sets no order, which is enough while a test expects at most one log row.
        for (platform::RecordSet rs = db.openRecordset("SELECT * FROM log"); !rs.eof(); rs.moveNext())
            out << rs.text("log") + " | " + rs.text("logtime");
        return out;
    }
    void addBigo(const QString &num, const QString &sub, const QString &time, const QString &room)
    {
        // The values go into the SQL text as they are, so they must hold no single quote. infobigo
        // becomes num, sub and time run together, for example "1001월3-2", a mark that shows which
        // of two merged rows survived.
        exec("INSERT INTO bigo (Num,subnum,fulltime,wheredong,infobigo) VALUES ('" + num + "','" + sub + "','"
             + time + "','" + room + "','" + num + sub + time + "')");
    }
    PageImport import(const QStringList &lines, bool graduate = false, const QString &what = "입력된 수강편람")
    {
        const QString page = dir.filePath("totaltmp.txt");
        QFile f(page);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The page is written as UTF-8 with CRLF line ends and none after the last line. Truncate
        // lets one test import several pages through the same file, and the file is closed before
        // the import reads it.
        f.write(lines.join("\r\n").toUtf8());
        f.close();
        PageImportOptions o;
        o.catalogPath = path;
        o.pagePath = page;
        o.graduate = graduate;
        // The callback keeps the latest number it is given, so after the import lastLine shows how
        // far the reading went.
        o.eachLine = [this](int n) { lastLine = n; };
        return importBigoPage(o, what);
    }

    QTemporaryDir dir;
    QString path;
    int lastLine = 0;
    const QStringList six{"Num", "subnum", "hyunwon", "infobigo", "fulltime", "wheredong"};
};

} // namespace

TEST(Enrolment, PageRequests)
{
    // A summer term is sent as the code S together with its full name. The spring term in the next
    // check has no such code, and both fields stay empty.
    EXPECT_EQ(wholeCatalogueQuery("2014", "여름"),
              "/ssg/Ssg02601.jsp?job_gubun=11&gaesul_year=2014&gaesul_hakgi=S&gyo_name=&gaesul_hakgi_name=여름학기"
              "&cond_gubun=2&cond_val=");
    EXPECT_EQ(wholeCatalogueQuery("2014", "봄"),
              "/ssg/Ssg02601.jsp?job_gubun=11&gaesul_year=2014&gaesul_hakgi=&gyo_name=&gaesul_hakgi_name="
              "&cond_gubun=2&cond_val=");
    // This middle part is common to the three area requests and already ends in "&", so the
    // condition can follow it directly.
    const QString head = "&gaesul_year=2013&gaesul_hakgi=2&gyo_name=&gaesul_hakgi_name=2학기"
                         "&cond_gubun=1&cond_val=&condition1=2&";
    // Two choices depend on the area: 핵심교양 uses job_gubun 8 where the other two use 9, and 자유전공학부
    // sends its code as condition3 instead of condition2.
    const struct { const char *area, *code, *query; } cases[] = {
        {"핵심교양", "20", "/ssg/Ssg02601.jsp?job_gubun=8%1condition2=20"},
        {"인문대학", "100", "/ssg/Ssg02601.jsp?job_gubun=9%1condition2=100"},
        {"자유전공학부", "990", "/ssg/Ssg02601.jsp?job_gubun=9%1condition3=990"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(areaEnrolmentQuery("2013", "2", QString::fromUtf8(c.area), QString::fromUtf8(c.code)),
                  QString::fromUtf8(c.query).arg(head));
    EXPECT_EQ(areaPageFile("100"), "part100.txt");
}

TEST(Enrolment, StartPeriod)
{
    // The start is at most two characters after the day letter, without a dash or comma. That is
    // enough for "10", but "목3.5-1.5" gives "3." and so the value 3: the half period is lost. A
    // text without a start counts as 0.
    const struct { const char *time, *start; double value; } cases[] = {
        {"월3-2", "3", 3}, {"화10-2", "10", 10}, {"수3,4,5", "3", 3}, {"목3.5-1.5", "3.", 3},
        {"금9", "9", 9}, {"", "", 0}, {"월", "", 0}, {"월1 수2", "1 ", 1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(startperiod(QString::fromUtf8(c.time)), QString::fromUtf8(c.start)) << c.time;
        EXPECT_EQ(txt::val(startperiod(QString::fromUtf8(c.time))), c.value) << c.time;
    }
}

// The enrolment is the number in the capacity cell's parentheses, rounded half to even; a cell
// without one gives none (Null in the table).
TEST(Enrolment, EnrolmentOfTheCapacityCell)
{
    const struct { const char *cell; std::optional<int> enrolment; } cases[] = {
        {"40 (37)", 37}, {"40 (36.5)", 36}, {"40 (37.5)", 38}, {"40", std::nullopt}, {"", std::nullopt},
        {"40 (99999)", std::nullopt},
    };
    for (const auto &c : cases) {
        Course course;
        course.cap = QString::fromUtf8(c.cell);
        // Fourteen bare cell lines are enough here, since a page this short is read without a
        // header.
        const EnrolmentPage page = readEnrolmentPage(cellLines(course), false);
        ASSERT_EQ(page.rows.size(), 1);
        EXPECT_EQ(bigoRowOf(page.rows[0], QString()).hyunwon, c.enrolment) << c.cell;
    }
}

TEST(Enrolment, PageReadingHeaderRowsAndGraduateRule)
{
    // The same page is read twice. Without the graduate flag the second row is left out; with it
    // both rows come back and the second is marked as graduate.
    Course grad;
    grad.year = "석사";
    grad.num = "M1";
    grad.cell13 = "Dr's note";
    const QStringList lines = pageOf({Course(), grad});

    const EnrolmentPage undergraduate = readEnrolmentPage(lines, false);
    EXPECT_FALSE(undergraduate.headerMissing);
    EXPECT_EQ(undergraduate.header1, "2014년 1학기");
    EXPECT_EQ(undergraduate.header2, "전체 수강편람");
    ASSERT_EQ(undergraduate.rows.size(), 1);
    // cell() counts from one, so cell(3) is the course number, while the lines list counts from
    // zero.
    EXPECT_EQ(undergraduate.rows[0].cell(3), "L0440.000100");

    const EnrolmentPage both = readEnrolmentPage(lines, true);
    ASSERT_EQ(both.rows.size(), 2);
    EXPECT_TRUE(both.rows[1].graduate);
    // The thirteenth cell becomes the note, with a blank in front and the apostrophe turned into a
    // backtick.
    EXPECT_EQ(both.rows[1].note, " Dr`s note");

    // The header may come as late as line 16, after line feeds; a page of fifteen lines without
    // one is read as it is; sixteen lines without one are no course-guide page.
    EXPECT_FALSE(readEnrolmentPage(pageOf({Course()}, 15), false).headerMissing);
    EXPECT_TRUE(readEnrolmentPage(pageOf({Course()}, 16), false).headerMissing);
    QStringList lf = pageOf({Course()}, 3);
    // The tag is still recognised behind line feeds within its own line, and the header lines are
    // counted from it as usual.
    lf[3] = "\n\n<html>";
    EXPECT_EQ(readEnrolmentPage(lf, false).header1, "2014년 1학기");
    const QStringList bare = cellLines(Course());
    const EnrolmentPage short15 = readEnrolmentPage(bare, false);
    EXPECT_FALSE(short15.headerMissing);
    EXPECT_EQ(short15.rows.size(), 1);
    EXPECT_EQ(short15.header1, "");
    QStringList errorPage = bare;
    errorPage.prepend("<!doctype>");
    errorPage.prepend("<p>오류</p>");
    const EnrolmentPage none = readEnrolmentPage(errorPage, false);
    EXPECT_TRUE(none.headerMissing);
    EXPECT_TRUE(none.rows.isEmpty());

    // "<td align=left>" lines are no cells: the row still has fourteen.
    QStringList split = pageOf({Course(), Course()});
    // Index 12 lies inside the first row: seven header lines and five cells come before it, so the
    // extra line falls between the name and the class.
    split.insert(12, "<td align=left>x</td>");
    EXPECT_EQ(readEnrolmentPage(split, false).rows.size(), 2);
}

TEST(Enrolment, BigoRowsBlanksEnrolmentAndRemarks)
{
    // The ㉫ in the course name becomes 영어강의 at the front of the remarks, and the remarks follow
    // without their tags.
    Course english;
    english.name = "영어 ㉫";
    english.remarks = "<b>ABC</b>";
    Course empty;
    // Empty or blank section, time and room cells are stored as a single blank, not as an empty
    // text. Remarks with content lose their leading blank instead.
    empty.sec = "";
    empty.time = "  ";
    empty.room = "";
    empty.remarks = " 격주";
    empty.cap = "40 (36.5)";
    const EnrolmentPage page = readEnrolmentPage(pageOf({english, empty}), false);
    ASSERT_EQ(page.rows.size(), 2);
    const BigoRow a = bigoRowOf(page.rows[0], htmlstrip(page.rows[0].lines[13]));
    EXPECT_EQ(a.infobigo, "영어강의ABC");
    EXPECT_EQ(a.hyunwon, 37);
    const BigoRow b = bigoRowOf(page.rows[1], htmlstrip(page.rows[1].lines[13]));
    EXPECT_EQ(b.subnum, " ");
    EXPECT_EQ(b.fulltime, " ");
    EXPECT_EQ(b.wheredong, " ");
    EXPECT_EQ(b.infobigo, "격주");
    EXPECT_EQ(b.hyunwon, 36);
    // The enrolment is written as a quoted text like the other values, which fits the text column
    // of the short layout.
    EXPECT_EQ(bigoInsert(b), "INSERT INTO bigo (Num,subnum,hyunwon,infobigo,fulltime,wheredong)  VALUES("
                             "'L0440.000100', ' ', '36', '격주', ' ', ' ')");
}

TEST_F(Bigo, PageImportWritesRowsAndOneLogRowQuotesIncluded)
{
    // The quotes sit in three different columns, and each value must come back from the table
    // unchanged.
    Course quoted;
    quoted.num = "O'1";
    quoted.remarks = "it's";
    quoted.room = "25-1'01";
    const PageImport r = import(pageOf({Course(), quoted}));
    EXPECT_EQ(r.outcome, PageOutcome::Imported);
    EXPECT_EQ(r.rows, 2);
    // Line numbers are reported from one: 7 + 2 * 15 + 1 = 38, the closing "</html>" line. The
    // import therefore reads past the last row to the end of the page.
    EXPECT_EQ(lastLine, 7 + 2 * 15 + 1);
    EXPECT_EQ(rows("bigo", six),
              QStringList({"L0440.000100|001|37| |월3-1.5|25-101", "O'1|001|37|it's|월3-1.5|25-1'01"}));
    EXPECT_EQ(logs(), QStringList{logNote + " | 2014-03-03 오전 9:05:03"});
}

TEST_F(Bigo, PageWithoutHeaderKeepsTheRowsBeforeLine16AndWritesNoLog)
{
    QStringList lines = cellLines(Course());
    lines << "<p>" << "<p>" << "<html>";
    const PageImport r = import(lines);
    EXPECT_EQ(r.outcome, PageOutcome::HeaderMissing);
    EXPECT_EQ(rows("bigo", {"Num"}), QStringList{"L0440.000100"});
    EXPECT_TRUE(logs().isEmpty());

    PageImportOptions o;
    o.catalogPath = path;
    // A page file that does not exist is a separate outcome, not a page without a header.
    o.pagePath = dir.filePath("missing.txt");
    EXPECT_EQ(importBigoPage(o, "x").outcome, PageOutcome::Unreadable);
}

// Previous and current row of one section, and what the merge leaves.
TEST_F(Bigo, MergeJoinsTimesAndRoomsEarlierStartFirst)
{
    // The later row goes first when it starts earlier on the same day, and its room moves with it.
    // 월3-2 before 수1-2 stays as it is although 1 is less than 3, equal starts stay too, and 10
    // against 3 is compared as numbers. An empty previous time counts as 0 and leaves a leading
    // blank.
    const struct { const char *previous, *current, *time, *room; } cases[] = {
        {"월3-2", "월1-2", "월1-2 월3-2", "B,A"},
        {"월3-2", "수1-2", "월3-2 수1-2", "A,B"},
        {"월3-2", "월3-2", "월3-2 월3-2", "A,B"},
        {"월10-2", "월3-2", "월3-2 월10-2", "B,A"},
        {"", "월1-2", " 월1-2", "A,B"},
    };
    for (const auto &c : cases) {
        exec("DELETE FROM bigo");
        addBigo("100", "1", QString::fromUtf8(c.previous), "A");
        addBigo("100", "1", QString::fromUtf8(c.current), "B");
        platform::Database db = common::openCatalog(path);
        EXPECT_EQ(mergeSections(db, false), 1);
        db.close();
        // The remarks are those of the previous row even when the times change places: the merge
        // rewrites the first row and removes the second.
        EXPECT_EQ(rows("bigo", {"fulltime", "wheredong", "infobigo"}),
                  QStringList{QString::fromUtf8(c.time) + "|" + c.room + "|1001" + QString::fromUtf8(c.previous)})
            << c.previous << " " << c.current;
    }
}

TEST_F(Bigo, MergeTakesThreeRowsIntoTheFirstComparesThePairAndNeedsNoSecondRow)
{
    platform::Database db = common::openCatalog(path);
    // The return value counts rows merged away, so an empty table and a single row both give 0.
    EXPECT_EQ(mergeSections(db, false), 0); // empty
    db.close();
    addBigo("100", "1", "월1-1", "A");
    db = common::openCatalog(path);
    EXPECT_EQ(mergeSections(db, false), 0); // one row
    db.close();
    addBigo("100", "1", "수1-1", "B");
    addBigo("100", "1", "금1-1", "C");
    // 12/34 and 123/4 both read "1234" when joined. They have to stay apart, so the merge must
    // compare number and section separately.
    addBigo("12", "34", "화1-1", "D");
    addBigo("123", "4", "목1-1", "E");
    addBigo("100", "2", "토1-1", "F");
    db = common::openCatalog(path);
    // Three rows of section 100/1 become one in two merges, and the times and rooms are added in
    // turn. Section 100/2 shares the number but not the section and is left alone.
    EXPECT_EQ(mergeSections(db, false), 2);
    db.close();
    EXPECT_EQ(rows("bigo", {"Num", "subnum", "fulltime", "wheredong"}),
              QStringList({"100|1|월1-1 수1-1 금1-1|A,B,C", "100|2|토1-1|F", "12|34|화1-1|D", "123|4|목1-1|E"}));
}

TEST_F(Bigo, RoomsOfOneRepeatedRoomCollapse)
{
    // A list shrinks when its parts are all equal. "25-101,,25-101" has an empty part in the
    // middle and stays; "," is two equal empty parts and becomes an empty text.
    const struct { const char *room, *after; } cases[] = {
        {"25-101,25-101", "25-101"}, {"25-101,25-102", "25-101,25-102"},
        {"25-101,,25-101", "25-101,,25-101"}, {"A,A,A", "A"}, {"A", "A"}, {",", ""},
    };
    // The room text also serves as the course number, so each result can be matched to its input.
    for (const auto &c : cases)
        addBigo(QString::fromUtf8(c.room), "1", "월1", QString::fromUtf8(c.room));
    platform::Database db = common::openCatalog(path);
    // Three rows change: the doubled 25-101, "A,A,A" and ",". Rows that already hold a single room
    // or different rooms are not counted.
    EXPECT_EQ(collapseRooms(db), 3);
    db.close();
    QStringList expected;
    for (const auto &c : cases)
        expected << QString::fromUtf8(c.room) + "|" + QString::fromUtf8(c.after);
    // Both lists are sorted the same way, so the comparison does not depend on how the database
    // orders these texts.
    expected.sort();
    QStringList got = rows("bigo", {"Num", "wheredong"});
    got.sort();
    EXPECT_EQ(got, expected);
}

TEST_F(Bigo, FirstRowTakesTheFirstCourseTimeOnlyForTheSameSection)
{
    exec("INSERT INTO sugang (Num, subnum, fulltime, nouse3) VALUES ('100', '1', '월1-1.5', '전공 - 수학과')");
    exec("INSERT INTO sugang (Num, subnum, fulltime, nouse3) VALUES ('200', '1', '화1-1.5', '학문의 기초 - 외국어')");
    addBigo("100", "1", "월1-2", "A");
    addBigo("200", "1", "화1-2", "B");
    platform::Database db = common::openCatalog(path);
    // The first row of bigo and the first course are both 100/1, so the time from sugang replaces
    // the one in bigo: 월1-2 becomes 월1-1.5.
    EXPECT_TRUE(repairFirstRow(db, firstCourse(db), false, false));
    // The area's first course is 200/1: not the table's first row, found by its key.
    EXPECT_TRUE(repairFirstRow(db, firstCourse(db, "외국어"), false, true));
    // An area without courses yields no first course; the call returns false and both times stay
    // as they were.
    EXPECT_FALSE(repairFirstRow(db, firstCourse(db, "없는 영역"), false, true));
    db.close();
    EXPECT_EQ(rows("bigo", {"Num", "fulltime"}), QStringList({"100|월1-1.5", "200|화1-1.5"}));

    exec("DELETE FROM sugang WHERE Num = '100'");
    // Now sugang holds 200 and 050 while bigo still begins with 100. Whichever of the two counts
    // as first, the sections differ and nothing may be copied.
    exec("INSERT INTO sugang (Num, subnum, fulltime) VALUES ('050', '1', '금1')");
    db = common::openCatalog(path);
    EXPECT_FALSE(repairFirstRow(db, firstCourse(db), false, false));
    db.close();
    exec("DELETE FROM bigo");
    db = common::openCatalog(path);
    // With no row in bigo there is nothing to repair, and the call must return false instead of
    // failing.
    EXPECT_FALSE(repairFirstRow(db, firstCourse(db), false, false));
}

TEST_F(Bigo, WholeCataloguePassesMergeRepairAndCollapse)
{
    Course first;
    first.time = "월3-2";
    Course again = first;
    again.time = "월1-2";
    Course other;
    other.num = "M2";
    other.room = "A";
    Course otherAgain = other;
    otherAgain.time = "수1";
    // The two sections alternate on the page, so the merge has to bring together rows that are not
    // neighbours.
    ASSERT_EQ(import(pageOf({first, other, again, otherAgain})).rows, 4);
    // The "(sugang)" ending can come only from this row. Finding it in the result shows that the
    // repair took effect on the row the merge had left.
    exec("INSERT INTO sugang (Num, subnum, fulltime) VALUES ('L0440.000100', '001', '월1-2 월3-2 (sugang)')");
    tidyWholeCatalogue(path, false);
    // The merge first makes "25-101,25-101" and "A,A" out of the repeated rooms, so the collapse
    // has to follow it to leave one room each. M2 is not the first row and keeps its merged time.
    EXPECT_EQ(rows("bigo", {"Num", "fulltime", "wheredong"}),
              QStringList({"L0440.000100|월1-2 월3-2 (sugang)|25-101", "M2|월3-1.5 수1|A"}));
}

TEST_F(Bigo, GatherCopiesIntoSugangAndGather2BringsTheLabelsBack)
{
    // Section 100/1 is in both tables and takes the values of bigo. Section 300/1 is only in
    // sugang and must keep its own enrolment and remarks, with Null still in time and room.
    exec("INSERT INTO sugang (Num, subnum, Name, hyunwon, infobigo, nouse3) VALUES ('100', '1', '가', 5, 'old', '전공 - 수학과')");
    exec("INSERT INTO sugang (Num, subnum, Name, hyunwon, infobigo) VALUES ('300', '1', '나', 7, 'alone')");
    exec("INSERT INTO bigo (Num, subnum, hyunwon, infobigo, fulltime, wheredong) VALUES ('100', '1', '37', 'new', '월1', '25-101')");
    gatherBigo(path);
    EXPECT_EQ(rows("sugang", {"Num", "hyunwon", "infobigo", "fulltime", "wheredong"}),
              QStringList({"100|37|new|월1|25-101", "300|7|alone|<null>|<null>"}));

    platform::Database db = common::openCatalog(path);
    // The second join writes nouse3, which the short layout lacks, so bigo is built again with the
    // fields of sugang.
    db.execute("DROP TABLE bigo");
    db.createTable("bigo", common::sugangFields());
    db.execute("INSERT INTO bigo (Num, subnum, nouse3) VALUES ('100', '1', '전공 - 가')");
    db.execute("INSERT INTO bigo (Num, subnum, nouse3) VALUES ('200', '1', '전공 - 나')");
    db.close();
    gatherBigo2(path);
    // Section 100/1 gets its label from sugang, 200/1 has no match and keeps its own, and 300/1 is
    // not added: the join updates rows and inserts none.
    EXPECT_EQ(rows("bigo", {"Num", "nouse3"}), QStringList({"100|전공 - 수학과", "200|전공 - 나"}));
}

TEST(Express, TimeTextsToCells)
{
    // The cells are the half hours a meeting touches, row 1 being 08:00-08:30 and period 1 09:00;
    // the time is stored as the page wrote it.
    const struct { const char *time, *stored, *cells; } cases[] = {
        {"월3-1.5", "월3-1.5", "(7,2)(8,2)(9,2)"},
        {"수1,2", "수1,2", "(3,4)(4,4)(5,4)(6,4)"},
        // Periods and a range in one list: 09:00-11:00 and 12:00-13:00, no half hour lost.
        {"월1-2,4", "월1-2,4", "(3,2)(4,2)(5,2)(6,2)(9,2)(10,2)"},
        {"월1,1.5,4", "월1,1.5,4", "(3,2)(4,2)(5,2)(9,2)(10,2)"},
        // 11:15-12:15 touches 11:00 to 12:30.
        {"목3.25-1", "목3.25-1", "(7,5)(8,5)(9,5)"},
        {"금3.25", "금3.25", "(7,6)(8,6)(9,6)"},
        {"화2-1.5 목2-1.5", "화2-1.5 목2-1.5", "(5,3)(6,3)(7,3)(5,5)(6,5)(7,5)"},
        {"월1 화1 수1 목1", "월1 화1 수1 목1", "(3,2)(4,2)(3,3)(4,3)(3,4)(4,4)(3,5)(4,5)"},
        // Any dash, the minus sign too, is the dash of a range.
        {"월1–2", "월1–2", "(3,2)(4,2)(5,2)(6,2)"},
        {"화3−1,5", "화3−1,5", "(7,3)(8,3)(11,3)(12,3)"},
        // Period 16 begins at midnight: no meeting of the day, no cells; the next segment keeps its own.
        {"월15,16 수1", "월15,16 수1", "(3,4)(4,4)"},
        {"월0-30", "월0-30", ""},
        {" ", " ", "null"},
        {"null", "null", "null"},
        {"토N", "토N", "null"},
        {"월3-0", "월3-0", ""},
    };
    for (const auto &c : cases) {
        // The day starts at 0 for each case, so no case leans on the one before. Each cell is
        // (row, column), with 월 in column 2. Period 3 begins at 11:00, which is row 7, and the
        // number after a dash is a length in hours: 월3-1.5 covers rows 7 to 9. An unreadable time
        // gives "null", but a length of zero gives an empty text.
        int day = 0;
        const ExpressTime t = expressTime(QString::fromUtf8(c.time), day);
        EXPECT_EQ(t.fulltime, QString::fromUtf8(c.stored)) << c.time;
        EXPECT_EQ(t.nouse4, QString::fromUtf8(c.cells)) << c.time;
    }
    // A segment without a day letter stays in the day of the segment, or the row, before it; its
    // first character is taken for the day letter all the same.
    int day = 0;
    // The 3 is taken as the day letter, which leaves "-1": a start of 0, so rows 1 and 2, for one
    // hour. No day has been seen yet, hence column 0.
    EXPECT_EQ(expressTime("3-1", day).nouse4, "(1,0)(2,0)");
    EXPECT_EQ(expressTime("수1", day).nouse4, "(3,4)(4,4)");
    // The call before left day at 4 for 수, and this text takes over that column. The order of
    // these calls therefore matters.
    EXPECT_EQ(expressTime("3-1", day).nouse4, "(1,4)(2,4)");
    // The x is dropped as a day letter, so "2-1" gives rows 5 and 6 in the column of 월 from the
    // segment before it.
    EXPECT_EQ(expressTime("월1 x2-1", day).nouse4, "(3,2)(4,2)(5,2)(6,2)");
}

TEST(Express, RowLabelsCapacityAndRemarks)
{
    // The three rows share a department and differ in class, so the labels show the class choice:
    // 교직 gives 교직과목, 일선 gives 일반선택과목 and an empty class gives 전공, each followed by the department.
    Course teaching;
    teaching.cls = "교직";
    teaching.dept = "국어교육과";
    teaching.name = "국어과 교육론(영어) ㉫";
    teaching.remarks = "<i>격주</i>";
    Course elective = teaching;
    elective.cls = "일선";
    elective.name = "";
    elective.remarks = "";
    elective.time = "";
    Course major = teaching;
    major.cls = "";
    major.name = "선형대수";
    major.remarks = " ";
    const EnrolmentPage page = readEnrolmentPage(pageOf({teaching, elective, major}), false);
    ASSERT_EQ(page.rows.size(), 3);
    int day = 0;
    const ExpressRow a = expressRowOf(page.rows[0], htmlstrip(page.rows[0].lines[13]), day);
    EXPECT_EQ(a.nouse3, "교직과목 - 국어교육과");
    EXPECT_EQ(a.infohak, "교직과목 - 국어교육과");
    // The bracketed part and the ㉫ are cut from the name, and the mark survives as 영어강의 in the
    // remarks.
    EXPECT_EQ(a.Name, "국어과 교육론");
    EXPECT_EQ(a.infobigo, "영어강의격주");
    EXPECT_EQ(a.jungwon, 40);
    EXPECT_EQ(a.hyunwon, 37);
    EXPECT_EQ(a.nouse4, "(7,2)(8,2)(9,2)");
    // The expected zone comes from zonefinder itself, so this checks that the room is passed on,
    // not which zone it belongs to.
    EXPECT_EQ(a.dongzone, catalogue::zonefinder("25-101"));
    const ExpressRow b = expressRowOf(page.rows[1], htmlstrip(page.rows[1].lines[13]), day);
    EXPECT_EQ(b.nouse3, "일반선택과목 - 국어교육과");
    EXPECT_EQ(b.Name, " ");
    EXPECT_EQ(b.infobigo, " ");
    EXPECT_EQ(b.fulltime, " ");
    // An empty time is stored as a blank, while its cells become the word "null".
    EXPECT_EQ(b.nouse4, "null");
    const ExpressRow c = expressRowOf(page.rows[2], htmlstrip(page.rows[2].lines[13]), day);
    EXPECT_EQ(c.nouse3, "전공 - 국어교육과");
    EXPECT_EQ(c.att, " ");
    EXPECT_EQ(c.infobigo, " ");
}

TEST_F(Bigo, ExpressPageIntoTheSugangLayoutMergedWithCells)
{
    platform::Database db = common::openCatalog(path);
    db.execute("DROP TABLE bigo");
    // The express rows fill columns such as prof, jungwon and nouse4 that the short layout does
    // not have, so the table is replaced before the import.
    db.createTable("bigo", common::sugangFields());
    db.close();
    Course later;
    later.time = "월3-2";
    Course earlier = later;
    earlier.time = "월1-2";
    earlier.room = "25-102";
    Course quoted;
    quoted.num = "Q1";
    quoted.prof = "D'Arcy";
    const QString page = dir.filePath("totaltmp.txt");
    // The page is written here because the import() helper always runs importBigoPage.
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pageOf({later, earlier, quoted}).join("\r\n").toUtf8());
    f.close();
    PageImportOptions o;
    o.catalogPath = path;
    o.pagePath = page;
    // The count is of rows read from the page, before the tidying joins the first two.
    EXPECT_EQ(importExpressPage(o).rows, 3);
    // With true the merge joins the cells as well. The second row starts earlier, so its time,
    // cells and room all go first; cells are joined by a blank and rooms by a comma. Capacity and
    // enrolment stay at 40 and 37 and are not added up.
    tidyWholeCatalogue(path, true);
    EXPECT_EQ(rows("bigo", {"Num", "fulltime", "nouse4", "wheredong", "jungwon", "hyunwon", "prof", "nouse3"}),
              QStringList({"L0440.000100|월1-2 월3-2|(3,2)(4,2)(5,2)(6,2) (7,2)(8,2)(9,2)(10,2)|25-102,25-101|40|37|"
                           "김하늘|전공 - 국어국문학과",
                           "Q1|월3-1.5|(7,2)(8,2)(9,2)|25-101|40|37|D'Arcy|전공 - 국어국문학과"}));
    EXPECT_EQ(logs(), QStringList{logNote + " | 2014-03-03 오전 9:05:03"});
}
