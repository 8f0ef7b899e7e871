// Importing the registration server's exports into `sugang` and `log`.
#include "catalogue/core/Import.h"
#include "catalogue/core/MajorExports.h"

#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "platform/core/Runtime.h"
#include "support/CraftedWorkbooks.h"
#include "support/Fixtures.h"

#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

using namespace catalogue;
using Outcome = ImportResult::Outcome;

namespace {

// rowsOf reads back these column names and no others, and the area test compares a complete Row
// built from them. A name added here therefore has to be added to that expected map too, or the
// maps differ in size and the comparison fails.
const char *const columns[] = {"Year",     "Num",      "subnum",    "Name",    "att",
                               "nouse1",   "fulltime", "nouse2",    "wheredong", "prof",
                               "nouse3",   "nouse4",   "jungwon",   "hyunwon", "dongzone",
                               "section",  "infobigo", "infohak",   "howafsu", "temp1"};

// The stored row of a course number, every column as text, Null as "<null>".
using Row = QMap<QString, QString>;

// Gives an empty list when no row carries the number, which is how the all-courses test shows that
// a row was left out. Two sections of one course would come back as two entries.
QList<Row> rowsOf(const QString &num)
{
    platform::Database db = common::openCatalog();
    platform::RecordSet rs = db.openRecordset("SELECT * FROM sugang WHERE Num = '" + num + "'");
    QList<Row> rows;
    for (; !rs.eof(); rs.moveNext()) {
        Row r;
        // Null, "" and " " have to stay apart here, because the tests expect each of them in
        // different places: hyunwon Null when nobody registered, Year "" when the cell was empty,
        // infohak " " without lab rooms.
        for (const char *c : columns)
            r[c] = rs.isNull(c) ? QStringLiteral("<null>") : rs.text(c);
        rows << r;
    }
    return rows;
}

// Expects exactly one row and goes on after a failure, since a gtest ASSERT cannot stand in a
// function that returns a value. With no match, value(0) yields an empty Row whose lookups give
// null strings. Those compare equal to "", so the size check is what catches a missing course when
// an empty text is expected.
Row rowOf(const QString &num)
{
    const QList<Row> rows = rowsOf(num);
    EXPECT_EQ(rows.size(), 1) << num.toStdString();
    return rows.value(0);
}

int count(const QString &table)
{
    platform::Database db = common::openCatalog();
    return db.openRecordset("SELECT * FROM " + table).recordCount();
}

// Joins text and time as "log | logtime" so one comparison covers both. The query has no ORDER BY,
// so the test that expects two rows checks only how many there are.
QStringList logRows()
{
    platform::Database db = common::openCatalog();
    QStringList out;
    for (platform::RecordSet rs = db.openRecordset("SELECT * FROM log"); !rs.eof(); rs.moveNext())
        out << rs.text("log") + " | " + rs.text("logtime");
    return out;
}

// Sorted by number and section, so an expected list does not depend on the order of insertion.
// Duplicates are kept, so comparing the complete list also shows that no course was stored twice.
QStringList nums()
{
    platform::Database db = common::openCatalog();
    QStringList out;
    for (platform::RecordSet rs = db.openRecordset("SELECT * FROM sugang order by num,subnum");
         !rs.eof(); rs.moveNext())
        out << rs.text("Num");
    return out;
}

// Puts a fixture into the data folder under the name the importer will look for. The old file has
// to go first because QFile::copy does not overwrite. A failed ASSERT returns from this helper
// only: the calling test is marked failed but runs on.
void place(const QString &fixture, const QString &name)
{
    QFile::remove(common::dataFile(name));
    ASSERT_TRUE(QFile::copy(fixturePath("exports/" + fixture), common::dataFile(name)));
}

// Gives each test an empty catalogue, a fixed clock and a context whose callbacks record into the
// fixture. gtest builds a new fixture object per test, so steps, said and teachkeys start empty. A
// test that runs several imports has to reset by itself whatever it checks per import.
class Importing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The log time is checked to the second, so the clock must stand still: 15:05:02 is
        // expected in the log as "오후 3:05:02".
        platform::setClock([] { return QDateTime(QDate(2014, 6, 3), QTime(15, 5, 2)); });
        QFile::remove(common::catalogPath());
        common::createCatalog();
        // Year and term together form the log text, "2014 여름학기 수강편람". The term also decides how
        // many rows make one progress step.
        context.year = "2014";
        context.term = "여름";
        // Shared between imports of one test: the area import of "교직과목 - 교과교육" writes course keys
        // here, and a later all-courses import uses them to find the rows to fold.
        context.teachkeys = &teachkeys;
        context.waitTimeoutMs = 300;
        context.advance = [this] { ++steps; };
        context.status = [this](const QString &s) { said << s; };
    }
    // The clock is set outside the fixture object and would outlive it, so the fixed time is taken
    // away again here.
    void TearDown() override { platform::setClock({}); }

    ImportContext context;
    QString teachkeys;
    int steps = 0;
    QStringList said;
};

} // namespace

TEST_F(Importing, AreaExportStoresEveryRowNormalisedAndOneLogRow)
{
    place("area.xls", "6data.txt");
    // The label passed in does two jobs: it opens the status message and is stored in nouse3 of
    // the imported rows.
    const ImportResult r = loadareafile(context, "학문의 기초 - 외국어", "6data.txt");
    EXPECT_EQ(r.outcome, Outcome::Complete) << r.message.toStdString();
    EXPECT_EQ(r.stored, 4);
    EXPECT_TRUE(r.logWritten);
    EXPECT_EQ(said, QStringList{"학문의 기초 - 외국어 수강편람을 불러오는 중입니다."});

    const Row plain = rowOf("L0441.000100");
    // Compares the complete row, so a change in any listed column shows up. In nouse4 each pair is
    // (row, column): Monday period 1 starts at 09:00, which is row 3, and 1.5 hours fill rows 3 to
    // 5 of column 2. Wednesday repeats them in column 4.
    EXPECT_EQ(plain, (Row{{"Year", "1"}, {"Num", "L0441.000100"}, {"subnum", "001"},
                          {"Name", "영어 글쓰기"}, {"att", "교양"}, {"nouse1", "3-3-0"},
                          {"fulltime", "월1-1.5 수1-1.5"}, {"nouse2", " "}, {"wheredong", "25-101"},
                          {"prof", "김하늘"}, {"nouse3", "학문의 기초 - 외국어"},
                          {"nouse4", "(3,2)(4,2)(5,2)(3,4)(4,4)(5,4)"}, {"jungwon", "40"},
                          {"hyunwon", "12"}, {"dongzone", "C-1"}, {"section", "<null>"},
                          {"infobigo", " "}, {"infohak", " "}, {"howafsu", "<null>"},
                          {"temp1", "<null>"}}));

    // Lab sections, and blanks inside the room cell.
    const Row lab = rowOf("L0441.000200");
    // Three meetings, three runs of cells. 화5-1.5 starts at 13:00, row 11, and takes three half
    // hours. 금7-2 starts at 15:00, row 15, and takes four, up to row 18 in column 6.
    EXPECT_EQ(lab["fulltime"], "화5-1.5 목5-1.5 금7-2");
    EXPECT_EQ(lab["nouse4"], "(11,3)(12,3)(13,3)(11,5)(12,5)(13,5)(15,6)(16,6)(17,6)(18,6)");
    // The lecture room stays in wheredong, followed by the marker 실습반. The lab rooms themselves go
    // to infohak, joined by "/".
    EXPECT_EQ(lab["wheredong"], "25-101,실습반");
    EXPECT_EQ(lab["infohak"], "26-201/26-202");
    EXPECT_EQ(lab["dongzone"], "C-1");
    EXPECT_EQ(lab["jungwon"], "30");

    // No room, section "***", a language and a subtitle with an apostrophe, capacity 25(10),
    // nobody registered.
    const Row evening = rowOf("L0441.000300");
    EXPECT_EQ(evening["subnum"], " ");
    EXPECT_EQ(evening["wheredong"], " ");
    EXPECT_EQ(evening["dongzone"], "U");
    // The parts stand in the order language, subtitle, remarks. The apostrophe of the subtitle
    // becomes a backtick, unlike those in names and remarks, which the next course shows
    // unchanged.
    EXPECT_EQ(evening["infobigo"], "영어강의 Shakespeare`s Plays 원어강의");
    // A half period works the same way: 10.5 starts at 18:30, row 22, and two hours reach row 25.
    EXPECT_EQ(evening["fulltime"], "금10.5-2");
    EXPECT_EQ(evening["nouse4"], "(22,6)(23,6)(24,6)(25,6)");
    EXPECT_EQ(evening["jungwon"], "25");
    EXPECT_EQ(evening["hyunwon"], "<null>");

    // Quotes anywhere are stored as they stand; two different rooms are both listed.
    const Row quoted = rowOf("L0441.000400");
    EXPECT_EQ(quoted["Name"], "O'Neill 읽기");
    EXPECT_EQ(quoted["prof"], "D'Arcy");
    EXPECT_EQ(quoted["infobigo"], "English언어강의 교수's 추천");
    EXPECT_EQ(quoted["wheredong"], "25-101,301-118");

    EXPECT_EQ(logRows(), QStringList{"2014 여름학기 수강편람 | 2014-06-03 오후 3:05:02"});
    // This area's courses are not teacher training, so the import must add no keys for later
    // folding.
    EXPECT_EQ(teachkeys, "");
}

// Online courses, lab notes, courses without a time or a room, clock texts in other forms:
// every course reaches the catalogue with the meetings its cell names. Expected labels and
// cells are worked out by hand from the export's text (period p begins at (8 + p):00; row r
// is the half hour from 08:00 + (r - 1) x 30 minutes, column 2 Monday).
TEST_F(Importing, EveryCourseReachesTheCatalogueWithTheMeetingsItsCellNames)
{
    place("unread.xls", "7data.txt");
    const ImportResult r = loadareafile(context, "학문의 기초 - 수량적 분석과 추론", "7data.txt");
    EXPECT_EQ(r.outcome, Outcome::Complete) << r.message.toStdString();
    EXPECT_TRUE(r.skipped.isEmpty());
    EXPECT_EQ(r.stored, 12);
    // A time text that cannot be read is counted but costs neither the row nor the Complete
    // outcome. It stays in fulltime, while nouse4 gets cells just for the part that was read.
    EXPECT_EQ(r.unreadTimes, 2); // 원격 and 실험

    const char *const monday = "(3,2)(4,2)(5,2)";
    const char *const mondayWednesday = "(3,2)(4,2)(5,2)(3,4)(4,4)(5,4)";
    const char *const tuesday = "(11,3)(12,3)(13,3)";
    const struct
    {
        const char *num, *fulltime, *nouse4, *wheredong;
    } cases[] = {
        {"U0001", "월1-1.5 원격", monday, "25-101"},
        {"U0002", "월1-1.5 실험", monday, "25-101"},
        {"U0003", " ", " ", "25-101"},   // a blank record in 수업교시
        {"U0004", " ", " ", "25-101"},   // no record at all
        {"U0005", "화5-1.5", tuesday, " "}, // a blank record in 강의실(동-호)
        {"U0006", "화5-1.5", tuesday, " "}, // no record at all
        {"U0007", "월2-1", "(5,2)(6,2)", "25-101"},
        {"U0008", "월1-1.5 수1-1.5", mondayWednesday, "25-101"},
        {"U0009", "월1-1.5 수1-1.5", mondayWednesday, "25-101"},
        {"U0010", "월1-1.5", monday, "25-101"},
        {"U0011", "월1-1.5 수1-1.5", mondayWednesday, "25-101"},
        {"U0012", "목6-3", "(13,5)(14,5)(15,5)(16,5)(17,5)(18,5)", " "},
    };
    // Two shorter traces from the table: 월2-1 starts at 10:00 and fills rows 5 and 6, and 목6-3
    // starts at 14:00 and fills rows 13 to 18 of column 5. Missing times and rooms are stored as
    // one blank, not as Null or "".
    for (const auto &c : cases) {
        SCOPED_TRACE(c.num);
        const Row row = rowOf(c.num);
        EXPECT_EQ(row["fulltime"], QString::fromUtf8(c.fulltime));
        EXPECT_EQ(row["nouse4"], QString::fromUtf8(c.nouse4));
        EXPECT_EQ(row["wheredong"], QString::fromUtf8(c.wheredong));
        EXPECT_EQ(row["infohak"], " ");
    }
    EXPECT_EQ(rowOf("U0005")["dongzone"], "U");
    EXPECT_EQ(rowOf("U0007")["nouse1"], "0.5-0.5-0");
    EXPECT_EQ(rowOf("U0009")["nouse1"], "10-0-10");
    EXPECT_EQ(rowOf("U0009")["jungwon"], "1200"); // written "1,200"
    EXPECT_EQ(count("log"), 1);
}

// An export with a header but no rows is an accepted result, so ok() holds, while a file that
// cannot be read is Failed. Neither may leave a trace in the tables.
TEST_F(Importing, EmptyUnreadableAndMissingExportsWriteNothing)
{
    place("headeronly.xls", "1data.txt");
    const ImportResult empty = loadareafile(context, "교직과목 - 교직이론", "1data.txt");
    EXPECT_EQ(empty.outcome, Outcome::NoRows);
    EXPECT_TRUE(empty.ok());

    place("notworkbook.txt", "2data.txt");
    const ImportResult broken = loadareafile(context, "교직과목 - 교과교육", "2data.txt");
    EXPECT_EQ(broken.outcome, Outcome::Failed);
    EXPECT_FALSE(broken.ok());
    EXPECT_TRUE(broken.message.startsWith("교직과목 - 교과교육 수강편람 파일(2data.txt)을 읽을 수 없습니다"))
        << broken.message.toStdString();
    // The reader's reason, as the person reads it, is Korean like the rest of the message.
    EXPECT_TRUE(broken.message.endsWith(": Excel 97-2003 통합 문서 파일이 아닙니다.")) << broken.message.toStdString();

    place("headeronly.xls", "express.txt");
    EXPECT_EQ(loadexpressfile(context).outcome, Outcome::NoRows);

    place("othersheet.xls", "3data.txt");
    const ImportResult noSheet1 = loadareafile(context, "교직과목 - 교육실습", "3data.txt");
    EXPECT_EQ(noSheet1.outcome, Outcome::Failed);
    EXPECT_TRUE(noSheet1.message.startsWith("교직과목 - 교육실습 수강편람 파일(3data.txt)을 읽을 수 없습니다"))
        << noSheet1.message.toStdString();
    EXPECT_TRUE(noSheet1.message.endsWith(": \"Sheet1\" 시트가 없습니다.")) << noSheet1.message.toStdString();

    // The header-only express.txt placed earlier is still there and would give NoRows again
    // instead of the message about a missing file.
    QFile::remove(common::dataFile("express.txt"));
    const ImportResult missing = loadexpressfile(context);
    EXPECT_EQ(missing.outcome, Outcome::Failed);
    EXPECT_EQ(missing.message, "전공 및 기타 수강편람 파일(express.txt)이 다운로드되지 않았습니다.");

    // Checked once at the end, which covers the five imports above, as they all ran against the
    // same catalogue.
    EXPECT_EQ(count("sugang"), 0);
    EXPECT_EQ(count("log"), 0);
}

TEST_F(Importing, WorkbooksTooCostlyToReadAreReportedUnreadable)
{
    // An export whose sheet entries all lead into one run of cells, and one of sheets nested
    // inside each other: reading either would cost far more than its size.
    QFile seed(fixturePath("fuzz/workbook/overlapping-sheets-100.xls"));
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    const struct
    {
        const char *file;
        QByteArray bytes;
        const char *message;
    } cases[] = {
        {"1data.txt", seed.readAll(),
         "교직과목 - 교직이론 수강편람 파일(1data.txt)을 읽을 수 없습니다: "
         "통합 문서 파일이 손상되었습니다(레코드를 함께 쓰는 시트)."},
        {"2data.txt", crafted::nestedSheets(60000),
         "교직과목 - 교직이론 수강편람 파일(2data.txt)을 읽을 수 없습니다: "
         "통합 문서 파일이 손상되었습니다(너무 깊이 겹친 시트)."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        QFile out(common::dataFile(c.file));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes);
        // Closing flushes the buffered bytes, so the importer finds the complete file on disk.
        out.close();
        const ImportResult result = loadareafile(context, "교직과목 - 교직이론", c.file);
        EXPECT_EQ(result.outcome, Outcome::Failed);
        EXPECT_EQ(result.message, QString::fromUtf8(c.message));
    }
    EXPECT_EQ(count("sugang"), 0);
    EXPECT_EQ(count("log"), 0);
}

// Separates two ways a row can stay out. A row blank in every cell is counted in leftOut and is no
// problem; a row that cannot be converted goes to skipped and makes the outcome Partial, for which
// ok() is false.
TEST_F(Importing, RowsTheConversionCannotTakeAreSkippedAndReported)
{
    place("broken.xls", "3data.txt");
    const ImportResult r = loadareafile(context, "교직과목 - 교육실습", "3data.txt");
    EXPECT_EQ(r.outcome, Outcome::Partial);
    EXPECT_FALSE(r.ok());
    // A course without a room and one whose time holds a lab note are courses all the same.
    EXPECT_EQ(r.stored, 4);
    EXPECT_EQ(r.leftOut, 1); // the row blank in every cell
    QList<int> sheetRows;
    for (const SkippedRow &s : r.skipped)
        sheetRows << s.sheetRow;
    EXPECT_EQ(sheetRows, (QList<int>{5, 9}));
    // value(1) gives a default entry if the list is too short, so the check fails without reading
    // past the end.
    EXPECT_EQ(r.skipped.value(1).reason, "실습반 수업의 강의실이 없습니다.");
    EXPECT_EQ(r.message, "교직과목 - 교육실습: 2개 행 "
                         "(시트 행 5, 9)");
    EXPECT_EQ(nums(), (QStringList{"B0001", "B0003", "B0004", "B0006"}));
    // A Partial import still writes its log row, unlike a Failed one.
    EXPECT_EQ(count("log"), 1);
}

TEST_F(Importing, RowsBelowSheetRow9999AreRead)
{
    place("farrow.xls", "4data.txt");
    const ImportResult r = loadareafile(context, "교직과목 - 교직소양", "4data.txt");
    EXPECT_EQ(r.outcome, Outcome::Complete) << r.message.toStdString();
    EXPECT_EQ(nums(), (QStringList{"F0001", "F0002"}));
}

// Rows are kept one by one, not undone as a group. The trigger refuses the third course, so the
// two before it stay, the fourth is not stored, and the missing log row tells that the import did
// not finish.
TEST_F(Importing, RowsStoredBeforeADatabaseFailureStayWithoutALogRow)
{
    {
        // The inner block ends the life of this database object before the import opens the
        // catalogue.
        platform::Database db = common::openCatalog();
        // RAISE(ABORT) undoes just the refused INSERT and hands its text to the caller, which is
        // why "disk full" must turn up in the message.
        db.execute("CREATE TRIGGER refuse BEFORE INSERT ON sugang WHEN NEW.Num = 'L0441.000300' "
                   "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }
    place("area.xls", "6data.txt");
    const ImportResult r = loadareafile(context, "학문의 기초 - 외국어", "6data.txt");
    EXPECT_EQ(r.outcome, Outcome::Failed);
    EXPECT_EQ(r.stored, 2);
    EXPECT_TRUE(r.message.contains("disk full")) << r.message.toStdString();
    EXPECT_EQ(nums(), (QStringList{"L0441.000100", "L0441.000200"}));
    EXPECT_EQ(count("log"), 0);
}

TEST_F(Importing, AllCoursesExportLeavesOutLiberalArtsAndGraduateRowsAndFoldsTeacherTraining)
{
    place("teaching.xls", "2data.txt");
    // Has to run before the all-courses import, because it stores the teacher-training rows and
    // collects their keys.
    const ImportResult area = loadareafile(context, "교직과목 - 교과교육", "2data.txt");
    ASSERT_EQ(area.outcome, Outcome::Complete) << area.message.toStdString();
    // A key is the number, a hyphen and the section between bars. The second course has no
    // section, so its stored blank stands after the hyphen.
    EXPECT_EQ(teachkeys, "|EDU3001-01||123.456- |");

    place("express.xls", "express.txt");
    // Drops the area import's message, so that the check below sees only the one from the
    // all-courses import.
    said.clear();
    const ImportResult r = loadexpressfile(context);
    EXPECT_EQ(r.outcome, Outcome::Complete) << r.message.toStdString();
    // The three counts add up to the twelve rows of the export: 7 stored, 2 folded, 3 left out. A
    // folded row adds no course; it appends its department to the stored label, as in "교직과목 -
    // 교과교육(국어교육과)".
    EXPECT_EQ(r.stored, 7);
    EXPECT_EQ(r.folded, 2);
    EXPECT_EQ(r.leftOut, 3);
    EXPECT_EQ(said, QStringList{"학부에서 개설한 전공 수강편람을 불러오는 중입니다."});
    EXPECT_EQ(steps, 1); // 12 rows, one step per 8 in the summer term

    const struct { const char *num; const char *label; } labels[] = {
        {"EDU3001", "교직과목 - 교과교육(국어교육과)"},
        {"123.456", "교직과목 - 교과교육(영어교육과)"},
        {"EDU4009", "교직과목 - 국어교육과"},
        {"L0500.001", "교양선택 - 철학과"},
        {"4190.101", "공과대학 - 컴퓨터공학부"},
        {"9999.100", "전공 - 우주항공탐사학과"},
        {"8888.100", "인문대학 - 협동과정 비교문학전공"},
        {"6000.300", "일반선택과목 - 경영학과"},
    };
    for (const auto &l : labels)
        EXPECT_EQ(rowOf(l.num)["nouse3"], QString::fromUtf8(l.label)) << l.num;
    // These are the three rows counted in leftOut: one liberal-arts course and two graduate ones.
    EXPECT_TRUE(rowsOf("L0441.000100").isEmpty());
    EXPECT_TRUE(rowsOf("M1000.100").isEmpty());
    EXPECT_TRUE(rowsOf("3341.700").isEmpty());

    const Row lab = rowOf("4190.101");
    EXPECT_EQ(lab["wheredong"], "301-118,실습반");
    EXPECT_EQ(lab["infohak"], "302-311/302-312");
    EXPECT_EQ(lab["dongzone"], "F");
    EXPECT_EQ(lab["jungwon"], "60");
    // With lab rooms and no lecture room, wheredong holds the marker alone, without a leading
    // comma.
    const Row labOnly = rowOf("4190.202");
    EXPECT_EQ(labOnly["wheredong"], "실습반");
    EXPECT_EQ(labOnly["infohak"], "302-311/302-312");
    const Row unknown = rowOf("9999.100");
    EXPECT_EQ(unknown["wheredong"], "43-1");
    EXPECT_EQ(unknown["infobigo"], "중국어강의 Mars` Moons 격주");
    EXPECT_EQ(unknown["hyunwon"], "<null>");
    EXPECT_EQ(unknown["Year"], "3");
    EXPECT_EQ(rowOf("6000.300")["Name"], "Investor's Guide");
    EXPECT_EQ(rowOf("8888.100")["wheredong"], " ");

    // One log row per import, so the area import and this one make two.
    EXPECT_EQ(logRows().size(), 2);
    // The all-courses import reads the keys but neither adds to them nor uses them up.
    EXPECT_EQ(teachkeys, "|EDU3001-01||123.456- |");
}

TEST_F(Importing, GraduateBoxBringsTheGraduateRows)
{
    context.graduate = true;
    context.term = "겨울";
    place("express.xls", "express.txt");
    const ImportResult r = loadexpressfile(context);
    EXPECT_EQ(r.outcome, Outcome::Complete) << r.message.toStdString();
    // The 7 rows of the undergraduate run, the 2 that were folded there and the 2 graduate rows
    // make 11. The liberal-arts row stays out even with the graduate box set.
    EXPECT_EQ(r.stored, 11); // no area import ran: every teacher-training row is new
    EXPECT_EQ(r.leftOut, 1);
    EXPECT_EQ(steps, 2);     // 12 rows, one step per 6 in the winter term
    EXPECT_EQ(said, QStringList{"학부 및 대학원에서 개설한 전공 수강편람을 불러오는 중입니다."});
    const Row masters = rowOf("M1000.100");
    EXPECT_EQ(masters["nouse3"], "의학대학원 - 의학과");
    EXPECT_EQ(masters["Year"], "석사");
    EXPECT_EQ(rowOf("3341.700")["nouse3"], "자연과학대학 - 물리·천문학부");
    // Without stored keys there is nothing to fold into, so the label comes from the department:
    // "교직과목 - 국어교육과" instead of the folded form.
    EXPECT_EQ(rowOf("EDU3001")["nouse3"], "교직과목 - 국어교육과");
    EXPECT_EQ(logRows(), QStringList{"2014 겨울학기 수강편람 | 2014-06-03 오후 3:05:02"});
}

// The step size for an unknown term is 0, which has to mean no progress calls and must not disturb
// the import. The 9 stored rows are 7 plus the 2 that would fold after an area import.
TEST_F(Importing, UnknownTermMovesNoProgressButImportsEverything)
{
    context.term = "봄";
    place("express.xls", "express.txt");
    const ImportResult r = loadexpressfile(context);
    EXPECT_EQ(r.outcome, Outcome::Complete) << r.message.toStdString();
    EXPECT_EQ(r.stored, 9);
    EXPECT_EQ(steps, 0);
}

// A department export: liberal-arts rows always, graduate rows without the graduate box left
// out; the rest converted as an area export's rows, under the department's label.
TEST_F(Importing, DepartmentExportLeavesOutLiberalArtsAndGraduateRowsUnderItsLabel)
{
    const QString label = "농업생명과학대학 - 농경제사회학부(농경제학전공)";
    for (const bool graduate : {false, true}) {
        SCOPED_TRACE(graduate);
        // A fresh catalogue for each pass; otherwise the rows and the log row of the first pass
        // would be counted in the second.
        QFile::remove(common::catalogPath());
        common::createCatalog();
        said.clear();
        context.graduate = graduate;
        place("major.xls", "230data.txt");
        const ImportResult r = loadmajorfile(context, "230data.txt", label, "520A");

        EXPECT_EQ(r.outcome, Outcome::Partial);
        // The graduate box moves two rows from left out to stored, so the sum stays 5 in both
        // passes. The row that cannot be converted is reported either way and keeps the outcome
        // Partial.
        EXPECT_EQ(r.stored, graduate ? 4 : 2);
        EXPECT_EQ(r.leftOut, graduate ? 1 : 3);
        EXPECT_EQ(r.message, label + ": 1개 행 (시트 행 9)");
        EXPECT_EQ(said, QStringList{label + " 수강편람을 불러오는 중입니다."});
        EXPECT_EQ(logRows(), QStringList{"2014 여름학기 수강편람 | 2014-06-03 오후 3:05:02"});
        EXPECT_EQ(nums(), graduate ? QStringList({"M0002", "M0003", "M0004", "M0005"})
                                   : QStringList({"M0004", "M0005"}));
    }
    // Reads the catalogue left by the last pass, the one with graduate rows. Both courses looked
    // up from here on are stored in either pass.
    const Row remarks = rowOf("M0004");
    EXPECT_EQ(remarks["Year"], "");
    EXPECT_EQ(remarks["nouse3"], "농업생명과학대학 - 농경제사회학부(농경제학전공)");
    EXPECT_EQ(remarks["infobigo"], "영어강의 Farmer`s Market 격주");
    EXPECT_EQ(remarks["jungwon"], "30");
    EXPECT_EQ(remarks["hyunwon"], "28");
    const Row lab = rowOf("M0005");
    EXPECT_EQ(lab["wheredong"], "301-101,실습반");
    EXPECT_EQ(lab["infohak"], "302-201/302-202");
    EXPECT_EQ(lab["nouse3"], label);
}

// Rows that are all left out still count as an import: Complete with nothing stored, and logged.
// An export without rows gives NoRows and no log entry.
TEST_F(Importing, DepartmentExportOfLiberalArtsOnlyLogsAndOneWithoutRowsWritesNothing)
{
    place("majorliberal.xls", "264data.txt");
    ImportResult r = loadmajorfile(context, "264data.txt", "사범대학 - 과학교육과(물리전공)", "717A");
    EXPECT_EQ(r.outcome, Outcome::Complete);
    EXPECT_EQ(r.stored, 0);
    EXPECT_EQ(count("sugang"), 0);
    EXPECT_EQ(logRows(), QStringList{"2014 여름학기 수강편람 | 2014-06-03 오후 3:05:02"});

    // Clears the log row written above, so that the zero counts below speak for the later imports
    // alone.
    QFile::remove(common::catalogPath());
    common::createCatalog();
    place("headeronly.xls", "265data.txt");
    r = loadmajorfile(context, "265data.txt", "사범대학 - 과학교육과(생물전공)", "719A");
    EXPECT_EQ(r.outcome, Outcome::NoRows);
    EXPECT_EQ(count("sugang"), 0);
    EXPECT_EQ(count("log"), 0);

    // An export that never arrived or cannot be read is said to be so, with the label.
    r = loadmajorfile(context, "266data.txt", "사범대학 - 과학교육과(지구과학전공)", "721A");
    EXPECT_EQ(r.outcome, Outcome::Failed);
    EXPECT_EQ(r.message, "사범대학 - 과학교육과(지구과학전공) 수강편람 파일(266data.txt)이 다운로드되지 않았습니다.");
    place("notworkbook.txt", "267data.txt");
    r = loadmajorfile(context, "267data.txt", "사범대학 - 과학교육과(화학전공)", "718A");
    EXPECT_EQ(r.outcome, Outcome::Failed);
    EXPECT_TRUE(r.message.startsWith("사범대학 - 과학교육과(화학전공) 수강편람 파일(267data.txt)을 읽을 수 없습니다: "));
    EXPECT_EQ(count("log"), 0);
}

TEST(MajorExports, FortyNineDepartmentsTheFirstSevenGraduate)
{
    const QList<MajorExport> &all = majorExports();
    // ASSERT, because the fixed indexes below would reach past the end of a shorter list.
    ASSERT_EQ(all.size(), 49);
    EXPECT_EQ(all.at(0).file, "206-1data.txt");
    EXPECT_EQ(all.at(0).label, "공과대학 - 기계항공공학부(멀티스케일 기계설계전공)");
    EXPECT_EQ(all.at(9).code, "520A");
    // The run's order, not the files': rows 24 to 26.
    EXPECT_EQ(all.at(23).file, "250data.txt");
    EXPECT_EQ(all.at(25).file, "249data.txt");
    EXPECT_EQ(all.last().code, "3348B");
    // With graduate exports the list is complete; without them the leading seven drop out, 49 - 7
    // = 42, and the first entry left is the political science department.
    EXPECT_EQ(majorExportsFor(true).size(), 49);
    const QList<MajorExport> undergraduate = majorExportsFor(false);
    ASSERT_EQ(undergraduate.size(), 42);
    EXPECT_EQ(undergraduate.first().label, "사회과학대학 - 정치외교학부(정치학전공)");
}

// Rooms and forms are parallel lists split at "/". Two equal lecture rooms become one, but among
// three rooms that differ the repeats stay. Lab rooms move to infohak when there are two lab
// groups; a single 실습반1 leaves its room among the ordinary ones. Blanks inside a room are removed,
// so "25 - 101" gives "25-101".
TEST(ImportRooms, RoomTextLabRoomsAndZone)
{
    const struct { const char *rooms, *forms, *wheredong, *infohak; } cases[] = {
        {"25-101/25-101", "이론/이론", "25-101", " "},
        {"25-101/26-201", "이론/이론", "25-101,26-201", " "},
        {"25-101/25-101/26-201", "이론/이론/이론", "25-101,25-101,26-201", " "},
        {"-", "이론", " ", " "},
        {"", "", " ", " "},
        {"25 - 101", "이론", "25-101", " "},
        {"25-101/26-201/26-202", "이론/실습반1/실습반2", "25-101,실습반", "26-201/26-202"},
        {"26-201/26-202", "실습반1/실습반2", "실습반", "26-201/26-202"},
        {"26-201/26-201/26-201", "이론/실습반1/실습반2", "26-201", " "},
        {"25-101/26-2011/26-201", "이론/실습반1/실습반2", "25-101,실습반", "26-2011"},
        {"25-101/26-201", "이론/실습반1", "25-101,26-201", " "},
    };
    for (const auto &c : cases) {
        const Rooms r = convertRooms(QString::fromUtf8(c.rooms), QString::fromUtf8(c.forms));
        EXPECT_TRUE(r.ok) << c.rooms;
        EXPECT_EQ(r.wheredong, QString::fromUtf8(c.wheredong)) << c.rooms;
        EXPECT_EQ(r.infohak, QString::fromUtf8(c.infohak)) << c.rooms;
    }
    // The first room decides the zone here: 301-118 gives F, although 25-101 by itself belongs to
    // C-1.
    EXPECT_EQ(convertRooms("301-118/25-101", "이론/이론").dongzone, "F");
    // Two lab groups but one room: the second group has no room of its own, so the conversion
    // reports failure and does not guess one.
    EXPECT_FALSE(convertRooms("26-201", "실습반1/실습반2").ok);
}

// Language and subtitle each end in a blank when present, so "It's" alone gives "It`s " with the
// blank kept. 영어 becomes 영어강의, another language gets 언어강의 appended, and 한국어 adds nothing. With no
// parts the result is "".
TEST(ImportRemarks, LanguageSubtitleAndRemarks)
{
    const struct { const char *remarks, *subtitle, *language, *text; } cases[] = {
        {"원어강의", "", "영어", "영어강의 원어강의"},
        {"원어강의", "", "한국어", "원어강의"},
        {"격주", "", "English", "English언어강의 격주"},
        {"", "It's", "", "It`s "},
        {"", "", "", ""},
        {"비고", "A", "X", "비고"}, // one character is not a subtitle nor a language
    };
    for (const auto &c : cases)
        EXPECT_EQ(remarksText(QString::fromUtf8(c.remarks), QString::fromUtf8(c.subtitle),
                              QString::fromUtf8(c.language)),
                  QString::fromUtf8(c.text))
            << c.text;
}

TEST_F(Importing, FoldsAppendEveryDepartmentQuotesAndBlanksIncluded)
{
    place("teaching.xls", "2data.txt");
    ASSERT_EQ(loadareafile(context, "교직과목 - 교과교육", "2data.txt").outcome, Outcome::Complete);
    place("folds.xls", "express.txt");
    const ImportResult r = loadexpressfile(context);
    EXPECT_EQ(r.outcome, Outcome::Complete) << r.message.toStdString();
    EXPECT_EQ(r.stored, 0);
    // Two rows fold into EDU3001, appending one pair of brackets each in turn, and one folds into
    // 123.456. A blank department is still appended, as "()", and the apostrophe stays as it is.
    EXPECT_EQ(r.folded, 3);
    EXPECT_EQ(rowOf("EDU3001")["nouse3"], "교직과목 - 교과교육(Teachers' College)(국어교육과)");
    EXPECT_EQ(rowOf("123.456")["nouse3"], "교직과목 - 교과교육()");
}

TEST_F(Importing, EachImporterReadsOnlyTheCellsItNeeds)
{
    // The same export through both importers: the area import keeps a year level as it stands
    // and never reads the department; the all-courses import blanks "***" and empty year
    // levels, needs the year level and the department of every row it stores, the section of
    // every teacher-training row, and reads nothing of a row it leaves out.
    const struct {
        // area picks the importer; the other fields are what that importer must give for the same
        // seven rows: 6 + 0 + 1 for the area import and 2 + 2 + 3 for the all-courses import, as
        // stored, left out and skipped.
        bool area;
        int stored, leftOut;
        QList<int> skippedRows;
        QStringList reasons;
        const char *starsYear, *emptyYear;
    } cases[] = {
        {true, 6, 0, {8}, {"'강좌번호' 칸이 비어 있습니다."}, "***", ""},
        {false, 2, 2, {6, 7, 8},
         {"'학년' 칸이 비어 있습니다.", "'개설학과' 칸이 비어 있습니다.",
          "'강좌번호' 칸이 비어 있습니다."},
         " ", " "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.area ? "area import" : "all-courses import");
        QFile::remove(common::catalogPath());
        common::createCatalog();
        place("cells.xls", c.area ? "5data.txt" : "express.txt");
        const ImportResult r = c.area ? loadareafile(context, "학문의 기초 - 수량적 분석", "5data.txt")
                                      : loadexpressfile(context);
        EXPECT_EQ(r.outcome, Outcome::Partial);
        EXPECT_EQ(r.stored, c.stored);
        EXPECT_EQ(r.leftOut, c.leftOut);
        QList<int> rows;
        QStringList reasons;
        for (const SkippedRow &s : r.skipped) {
            rows << s.sheetRow;
            reasons << s.reason;
        }
        EXPECT_EQ(rows, c.skippedRows);
        EXPECT_EQ(reasons, c.reasons);

        // "***" is the course number of this row. Number and name keep the stars, while section,
        // att and prof turn them into a blank; the year level depends on the importer.
        const Row stars = rowOf("***");
        EXPECT_EQ(stars["Year"], QString::fromUtf8(c.starsYear));
        EXPECT_EQ(stars["Name"], "***");
        EXPECT_EQ(stars["subnum"], " ");
        EXPECT_EQ(stars["att"], " ");
        EXPECT_EQ(stars["prof"], " ");
        EXPECT_EQ(stars["infobigo"], " ");
        EXPECT_EQ(rowOf("C0002")["Year"], QString::fromUtf8(c.emptyYear));
        EXPECT_EQ(count("log"), 1);
    }
    EXPECT_EQ(teachkeys, "");
}

// A missing column the importer needs refuses the whole file before a row is stored, and the
// message names the column. The same workbook passes the area import, which does not use the
// department.
TEST_F(Importing, OnlyTheAllCoursesImportNeedsTheDepartmentColumn)
{
    place("nodept.xls", "express.txt");
    const ImportResult all = loadexpressfile(context);
    EXPECT_EQ(all.outcome, Outcome::Failed);
    EXPECT_EQ(all.message, "전공 및 기타 수강편람 파일(express.txt)에 '개설학과' 열이 없습니다.");
    EXPECT_EQ(count("sugang"), 0);
    EXPECT_EQ(count("log"), 0);

    place("nodept.xls", "7data.txt");
    const ImportResult area = loadareafile(context, "학문의 기초 - 수량적 분석", "7data.txt");
    EXPECT_EQ(area.outcome, Outcome::Complete) << area.message.toStdString();
    EXPECT_EQ(nums(), QStringList{"N0001"});
}

// Gives the number of rows per progress step, so 12 rows make 2 steps in 겨울 and 1 in 여름. The term
// must match exactly: "1" gives 120, but "1학기" is unknown and gives 0, the value that stands for
// no progress.
TEST(ImportProgress, RowsPerStepByTerm)
{
    const struct { const char *term; int rows; } cases[] = {
        {"1", 120}, {"2", 120}, {"겨울", 6}, {"여름", 8}, {"봄", 0}, {"", 0}, {"1학기", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(progressStep(QString::fromUtf8(c.term)), c.rows) << c.term;
}
