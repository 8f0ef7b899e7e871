// The timetable file's rules without a window: which layout row 1 shows, the rebuild of each
// older layout from the committed fixture files, the old file's removal.
#include "files/core/TimetableFile.h"
#include "lists/core/ListColumns.h"
#include "platform/core/GridFile.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::GridData;
using platform::CellAlign::Centre;
using platform::CellAlign::Left;

namespace {

// Builds an empty list from the program's own column definitions, so the column numbers used in
// these tests are those of the real timetable list.
GridData timetableList()
{
    GridData g;
    for (const lists::ColumnDef &c : lists::timetableListColumns())
        g.addColumn(c.key, c.header);
    return g;
}

// The fixture file as the open command loads it: by position into the 13 columns.
GridData loaded(const char *name)
{
    GridData g = timetableList();
    QString error;
    // EXPECT and not ASSERT, because an ASSERT macro returns without a value and cannot stand in a
    // function that returns a grid. After a failed load the test is marked as failed and goes on
    // with whatever the grid holds.
    EXPECT_TRUE(platform::loadGridFile(g, fixturePath(QStringLiteral("timetables/") + QString::fromUtf8(name)), &error))
        << error.toStdString();
    return g;
}

} // namespace

TEST(FindLayout, RowOneDecides)
{
    // A stamp of 1550 or more means current, 1530 to 1549 layout 4, and 1506 to 1529 layout 3.
    // With no stamp, 1530 in item 2 or 4 also means layout 4; under a current stamp the same
    // number is an ordinary capacity or term. At 1505 the texts decide, and the dash must stand
    // between blanks: room 11 - 101 gives layout 2, 11-101 does not.
    const QString area = QStringLiteral("학문의 기초 - 사고와 표현");
    const struct {
        const char *why;
        qint32 stamp, capacity, term;
        QString fullnum, room, area;
        int layout;
    } cases[] = {
        {"current stamp, area and capacity 1530", 1550, 1530, 20141, "0034.001", "11-101", area, 0},
        {"current stamp, term number 1530", 1550, 40, 1530, "0034.001", "11-101", area, 0},
        {"current stamp, catalogue course without an area", 1550, 40, 20141, "0034.001", "11-101", "", 0},
        {"current stamp, area beginning with a digit", 1550, 40, 20141, "0034.001", "11-101", "3영역", 0},
        {"stamp 1530", 1530, 40, 0, "0034.001", "11-101", area, 4},
        {"stamp 1549", 1549, 40, 0, "0034.001", "11-101", area, 4},
        {"no stamp, capacity 1530", 0, 1530, 0, "0034.001", "11-101", area, 4},
        {"no stamp, term number 1530", 0, 40, 1530, "0034.001", "11-101", area, 4},
        {"stamp 1529", 1529, 40, 0, "0034.001", "11-101", area, 3},
        {"stamp 1506", 1506, 40, 0, "0034.001", "11-101", area, 3},
        {"stamp 1505, dash in the area", 1505, 40, 0, "0034.001", "11-101", area, 2},
        {"stamp 1505, dash in column 9", 1505, 40, 0, "0034.001", "11 - 101", "", 2},
        {"stamp 1505, catalogue course, no dash", 1505, 40, 0, "0034.001", "11-101", "", 1},
        {"stamp 1505, user block, area a digit", 1505, 0, 0, "999.999", "", "3", 1},
        {"stamp 1505, user block, no dash", 1505, 0, 0, "999.999", "학생회관", "", 0},
        {"newer stamp than the current one", 1600, 1530, 0, "0034.001", "11-101", "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        GridData g = timetableList();
        g.setText(1, 1, c.fullnum);
        g.setText(1, 9, c.room);
        g.setText(1, 10, c.area);
        g.setItem(1, 2, c.capacity);
        g.setItem(1, 3, c.stamp);
        g.setItem(1, 4, c.term);
        // A second row never decides.
        g.setText(2, 1, QStringLiteral("999.999"));
        // On its own a stamp of 1520 would point to layout 3, so a search that went past row 1
        // would give a wrong answer in the other cases.
        g.setItem(2, 3, 1520);
        EXPECT_EQ(files::findlayout(g), c.layout);
    }
    EXPECT_EQ(files::findlayout(timetableList()), 0); // no rows: used as loaded
}

TEST(FindLayout, FixtureFilesShowTheirLayouts)
{
    const struct {
        const char *file;
        int layout;
    } cases[] = {{"current.tvl", 0}, {"layout1.tvl", 1}, {"layout2.tvl", 2}, {"layout3.tvl", 3}, {"layout4.tvl", 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        // This ties each fixture to its number. The conversion tests pass the layout number by
        // hand and rely on the file really having that layout.
        EXPECT_EQ(files::findlayout(loaded(c.file)), c.layout);
    }
}

TEST(ConvertLayout, EachOlderLayoutIsRebuiltByTheTable)
{
    // What each layout gives for its first row (a catalogue course) in columns 10 to 13, the
    // alignment of column 12, and item 4.
    const struct {
        int layout;
        const char *file;
        QString section, remarks, memo;
        int remarksAlign;
        qint32 term;
    } cases[] = {
        {4, "layout4.tvl", QStringLiteral("학문의 기초 - 사고와 표현"), QStringLiteral("원어 강의"),
         QStringLiteral("시험 범위"), Left, 20141},
        {3, "layout3.tvl", QStringLiteral("학문의 기초 - 사고와 표현"), QStringLiteral("원어 강의"), QString(),
         Centre, 0},
        {2, "layout2.tvl", QStringLiteral("학문의 기초 - 사고와 표현"), QString(), QString(), Left, 0},
        {1, "layout1.tvl", QString(), QString(), QString(), Left, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        // The loaded grid stays unchanged as the source, so its items can be compared with the
        // rebuilt rows further down. The result goes into a separate list that starts without
        // rows.
        const GridData old = loaded(c.file);
        GridData list = timetableList();
        files::convertlayout(c.layout, old, list);
        ASSERT_EQ(list.rowCount(), 3);
        // Columns 1 to 9 as they stood, the name left-aligned and the rest centred.
        const QStringList first{"0034.001", "002", "대학국어", "김교수", "1", "교양", "3학점", "월1-2", "11-101"};
        for (int col = 1; col <= 9; ++col) {
            EXPECT_EQ(list.text(1, col), first[col - 1]) << col;
            EXPECT_EQ(list.align(1, col), col == 3 ? Left : Centre) << col;
        }
        EXPECT_EQ(list.text(1, 10), c.section);
        EXPECT_EQ(list.text(1, 11), QStringLiteral("40")); // the bare capacity of item 2
        EXPECT_EQ(list.text(2, 11), QStringLiteral(" "));  // a user-defined block has none
        EXPECT_EQ(list.text(3, 11), QStringLiteral("60"));
        EXPECT_EQ(list.align(1, 11), Centre);
        EXPECT_EQ(list.text(1, 12), c.remarks);
        // Alignment is compared only where the old file supplied remarks, which is the case for
        // layouts 4 and 3: left in the first, centred in the second.
        if (!c.remarks.isEmpty()) {
            EXPECT_EQ(list.align(1, 12), c.remarksAlign);
        }
        EXPECT_EQ(list.text(1, 13), c.memo);
        // Items 1 and 2 are carried over, and item 3 becomes 1550, the stamp findlayout takes as
        // current. Item 4 has a value only from layout 4; the older layouts give 0.
        for (int r = 1; r <= 3; ++r) {
            EXPECT_EQ(list.item(r, 1), old.item(r, 1)) << r;
            EXPECT_EQ(list.item(r, 2), old.item(r, 2)) << r;
            EXPECT_EQ(list.item(r, 3), 1550) << r;
            EXPECT_EQ(list.item(r, 4), c.term) << r;
        }
        EXPECT_EQ(list.text(2, 3), QStringLiteral("동아리"));
        EXPECT_EQ(list.text(3, 8), QStringLiteral("수5-1.5"));
        // The rebuilt list is current: it is not converted a second time.
        EXPECT_EQ(files::findlayout(list), 0);
    }
}

TEST(ConvertLayout, AppendsAfterWhatTheListHolds)
{
    GridData list = timetableList();
    files::convertlayout(4, loaded("layout4.tvl"), list);
    files::convertlayout(1, loaded("layout1.tvl"), list);
    // Each file holds three rows, so the second conversion starts at row 4. Its column 10 is
    // empty, as layout 1 gives no area, while row 1 keeps the area from the first conversion.
    ASSERT_EQ(list.rowCount(), 6);
    EXPECT_EQ(list.text(4, 1), QStringLiteral("0034.001"));
    EXPECT_EQ(list.text(4, 10), QString());
    EXPECT_EQ(list.text(1, 10), QStringLiteral("학문의 기초 - 사고와 표현"));
}

TEST(KillIfExists, DeletesAFileAndReportsWhatCannotBeDeleted)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("시간표.tvl"));
    EXPECT_TRUE(files::killifexists(path)); // nothing there: nothing to do
    QFile f(path);
    // Opening for writing creates the file. It is closed before the deletion because Windows
    // refuses to delete a file that is still open this way.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(files::killifexists(path));
    EXPECT_FALSE(QFile::exists(path));
    // A folder of that name cannot be deleted as a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.tvl")));
    QString error;
    EXPECT_FALSE(files::killifexists(dir.filePath(QStringLiteral("folder.tvl")), &error));
    // A failed deletion must also fill in the error text, so the caller has a reason to show.
    EXPECT_FALSE(error.isEmpty());
}

TEST(LeftOutText, CountsTheRowsAndNamesTheFirstFive)
{
    using common::Refusal;
    // %1 takes the number of all rows left out, including those not named below it.
    const QString head = QStringLiteral("이 시간표 파일에서 %1개 줄을 시간표에 넣을 수 없어 넣은 강의 목록에서 뺐습니다.\r\n");
    const files::LeftOutRow korean{3, QStringLiteral("0034.001"), QStringLiteral("002"), QStringLiteral("대학국어"),
                                   Refusal::Clash};
    // A blank section is dropped together with its separator, so this row is named 0035.001 글쓰기
    // with one blank between the two.
    const files::LeftOutRow blankSection{9, QStringLiteral("0035.001"), QStringLiteral(" "), QStringLiteral("글쓰기"),
                                         Refusal::TooManyCourses};
    // With no number, section or name to show, the row is named by its position, 7. The other rows
    // carry a position too, but it does not appear in their text.
    const files::LeftOutRow empty{7, QString(), QString(), QString(), Refusal::NoCourse};
    const files::LeftOutRow untimed{2, QStringLiteral("0036.001"), QStringLiteral("001"), QStringLiteral("현장실습"),
                                    Refusal::NoTimes};
    const files::LeftOutRow crowded{4, QStringLiteral("0037.001"), QStringLiteral("001"), QStringLiteral("실험"),
                                    Refusal::NoRoom};
    // Exactly five rows are all named and no closing line follows. With seven, the first five are
    // named and the last line counts the other 7 - 5 = 2, so the clash in seventh place is not
    // described.
    const struct {
        const char *what;
        QVector<files::LeftOutRow> rows;
        QString text;
    } cases[] = {
        {"nothing left out", {}, QString()},
        {"one clash", {korean}, head.arg(1) + QStringLiteral("\r\n0034.001 002 대학국어: 다른 강의와 시간대가 겹칩니다")},
        {"every reason, five named",
         {korean, blankSection, empty, untimed, crowded},
         head.arg(5) + QStringLiteral("\r\n0034.001 002 대학국어: 다른 강의와 시간대가 겹칩니다"
                                      "\r\n0035.001 글쓰기: 15개 과목을 초과합니다"
                                      "\r\n7번째 줄: 강의 번호가 없습니다"
                                      "\r\n0036.001 001 현장실습: 강의 시간이 없습니다"
                                      "\r\n0037.001 001 실험: 시간표에 강의시간대를 넣을 공간이 부족합니다")},
        {"the sixth and later counted, not named",
         {empty, empty, empty, empty, empty, empty, korean},
         head.arg(7) + QStringLiteral("\r\n7번째 줄: 강의 번호가 없습니다").repeated(5) + QStringLiteral("\r\n… 외 2개")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(files::leftOutText(c.rows), c.text);
    }
}

TEST(LeftOutText, ARowWithoutACourseNumberHoldsNoCourse)
{
    // Blanks and tabs alone count as no number. In the second loop a leading blank before a digit
    // does no harm, and the number of a user-defined block counts as a course.
    for (const char *number : {"", " ", "\t"})
        EXPECT_TRUE(files::holdsNoCourse(QString::fromUtf8(number))) << number;
    for (const char *number : {"0034.001", "999.999", " 1"})
        EXPECT_FALSE(files::holdsNoCourse(QString::fromUtf8(number))) << number;
}
