// The tables of the older full and Express runs: counts, order and spot rows.
#include "dormant/core/AreaTable.h"
#include "dormant/core/Popularity.h"
#include "dormant/core/RunTables.h"
#include "support/QStringPrinting.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using namespace dormant;

// Keeps the order of departmentRows, so an index found in this list is also the index of the row
// in the table. The tests below rely on that to get from a file name to its code and label.
QStringList departmentFiles()
{
    QStringList out;
    for (const DepartmentRow &r : departmentRows())
        out << r.file();
    return out;
}

TEST(RunTables, DepartmentRowsInDownloadOrderWithTheirCodes)
{
    // Later lines index into the table, so a wrong size ends the test here.
    ASSERT_EQ(departmentRows().size(), 175u);
    const QStringList files = departmentFiles();
    // A set as large as the list proves that no file name occurs twice. It also makes the indexOf
    // lookups below unambiguous, since indexOf stops at the first match.
    EXPECT_EQ(QSet<QString>(files.begin(), files.end()).size(), 175);
    // Each pair names two neighbours: 67-1data.txt must stand directly before 67data.txt, although
    // its number has a suffix. If both were missing, the comparison would be 0 against -1 and fail
    // as well.
    for (const char *pair : {"67-1|67", "141-1|141", "170-1|170"}) {
        const QStringList p = QString::fromLatin1(pair).split('|');
        EXPECT_EQ(files.indexOf(p[0] + "data.txt") + 1, files.indexOf(p[1] + "data.txt")) << pair;
    }
    struct Spot {
        const char *file, *code, *label;
    };
    // These rows are easily confused: 141-1 and 141 differ by the letter in 652B, which is why
    // codes are compared as text, and 195 and 195-2 share one label but carry 991 and 990.
    const Spot spots[] = {
        {"21data.txt", "810", "간호대학 - 간호대학"},
        {"141-1data.txt", "652", "음악대학 - 작곡과"},
        {"141data.txt", "652B", "음악대학 - 작곡과(이론전공)"},
        {"114-2data.txt", "2071", "사회과학대학 - 연계전공 뇌-마음-행동"},
        {"195data.txt", "991", "자유전공학부 - 자유전공학부"},
        {"195-2data.txt", "990", "자유전공학부 - 자유전공학부"},
    };
    for (const Spot &s : spots) {
        const qsizetype at = files.indexOf(QString::fromLatin1(s.file));
        // A name that is not found gives -1, which would turn into a huge index in the size_t cast
        // below, so the test stops first.
        ASSERT_GE(at, 0) << s.file;
        EXPECT_EQ(departmentRows()[size_t(at)].codeText(), QString::fromUtf8(s.code)) << s.file;
        EXPECT_EQ(departmentRows()[size_t(at)].labelText(), QString::fromUtf8(s.label)) << s.file;
    }
    EXPECT_EQ(files.first(), "21data.txt");
    EXPECT_EQ(files.last(), "195-2data.txt");
}

// The first four rows share box 25 and carry the codes 21, 22, 23 and 25, with no 24. The fifth is
// the elective page, told apart by its flag and by its own box 26.
TEST(RunTables, AreaAndTeachingRows)
{
    EXPECT_EQ(areaRows().size(), 21);
    const QList<TeachingRow> &t = teachingRows();
    ASSERT_EQ(t.size(), 5);
    QStringList codes;
    for (const TeachingRow &r : t.mid(0, 4)) {
        codes << r.code;
        EXPECT_EQ(r.box, 25);
        EXPECT_FALSE(r.elective);
    }
    EXPECT_EQ(codes, QStringList({"21", "22", "23", "25"}));
    EXPECT_EQ(t[4].file, "194data.txt");
    EXPECT_EQ(t[4].label, "일반선택과목 - 일반선택과목");
    EXPECT_EQ(t[4].box, 26);
    EXPECT_TRUE(t[4].elective);
}

// The three tables together give 21 + 175 + 5 = 201 pages. A progress point naming a file outside
// them would never be reached, and the bar would end short, so every point is looked up in the
// joined list.
TEST(RunTables, ProgressPointsAreRowsOfTheTablesAndAddUp)
{
    QStringList all;
    for (const AreaRow &r : areaRows())
        all << r.file;
    all << departmentFiles();
    for (const TeachingRow &r : teachingRows())
        all << r.file;
    ASSERT_EQ(all.size(), 201);
    struct Case {
        const char *what;
        const QSet<QString> &points;
        int count;
    };
    const Case cases[] = {{"downloads", downloadProgressFiles(), 38}, {"parses", parseProgressFiles(), 41}};
    for (const Case &c : cases) {
        EXPECT_EQ(c.points.size(), c.count) << c.what;
        for (const QString &f : c.points)
            EXPECT_TRUE(all.contains(f)) << c.what << " " << f.toStdString();
    }
    // The area lists' own progress rows are the download points of the areas.
    for (const AreaRow &r : areaRows())
        EXPECT_EQ(r.progressPoint, downloadProgressFiles().contains(r.file)) << r.file.toStdString();
    EXPECT_TRUE(downloadProgressFiles().contains("189data.txt"));
    EXPECT_TRUE(parseProgressFiles().contains("195-2data.txt"));
}

TEST(RunTables, RemarksRowsAndThePathChoice)
{
    const QList<RemarksRow> &rows = remarksRows();
    ASSERT_EQ(rows.size(), 19);
    // Only 12 of the 19 rows move the bar; 간호대학 at index 6 is one of the seven that do not.
    int steps = 0;
    for (const RemarksRow &r : rows)
        steps += r.progress ? 1 : 0;
    EXPECT_EQ(steps, 12);
    EXPECT_EQ(rows.first().group, "학문의 기초");
    EXPECT_EQ(rows.first().code, "10");
    EXPECT_EQ(rows[6].group, "간호대학");
    EXPECT_FALSE(rows[6].progress);
    EXPECT_EQ(rows.last().group, "자유전공학부");
    EXPECT_EQ(rows.last().code, "990");

    struct Case {
        int colcount, teaching, elective;
        bool whole;
    };
    // The whole term is chosen from a colcount of 12 upwards (11 is not enough), or when the
    // teaching or the elective box is exactly 1. A greyed 2 does not count: {3, 2, 2} is false,
    // and {29, 2, 2} is true through its colcount alone.
    const Case cases[] = {
        {12, 0, 0, true}, {11, 0, 0, false}, {1, 1, 0, true}, {1, 0, 1, true}, {29, 2, 2, true}, {3, 2, 2, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wholeTermRemarks(c.colcount, c.teaching, c.elective), c.whole)
            << c.colcount << " " << c.teaching << " " << c.elective;
}

TEST(RunTables, CleanupListsInOrder)
{
    const QStringList full = fullCleanupNames();
    ASSERT_EQ(full.size(), 205);
    // Suffixed names follow their base number here, but the list is not numeric throughout: 67-1,
    // 114-2 and 159-2 come near the end, after 195-2.
    EXPECT_EQ(full.mid(4, 3), QStringList({"5data.txt", "5-1data.txt", "6data.txt"}));
    EXPECT_EQ(full.mid(9, 5), QStringList({"9data.txt", "9-1data.txt", "9-31data.txt", "9-32data.txt", "10data.txt"}));
    // fullCleanupBefore97 is a count of names, not an index, so the last name of that first
    // stretch is one below it. Inserting a name before that point means raising the constant too.
    EXPECT_EQ(full.at(fullCleanupBefore97 - 1), "104data.txt");
    EXPECT_EQ(full.mid(187, 10), QStringList({"188data.txt", "189data.txt", "190data.txt", "191data.txt", "194data.txt",
                                              "195data.txt", "195-2data.txt", "67-1data.txt", "114-2data.txt",
                                              "159-2data.txt"}));
    // Indexes 202 to 204 are the last three of the 205 names: the temporary files come after the
    // pages.
    EXPECT_EQ(full.mid(202), QStringList({"temph1.txt", "temph22.txt", "totaltmp.txt"}));
    EXPECT_FALSE(full.contains("186data.txt"));
    // Every page of the run is cleared.
    for (const QString &f : departmentFiles())
        EXPECT_TRUE(full.contains(f)) << f.toStdString();

    // The Express list is the short one, with 40 names. It has to hold all 21 area pages, and its
    // temporary files start right behind 20data.txt, at index 24.
    const QStringList express = expressCleanupNames();
    ASSERT_EQ(express.size(), 40);
    EXPECT_EQ(express.mid(9, 4), QStringList({"9data.txt", "9-1data.txt", "9-31data.txt", "9-32data.txt"}));
    EXPECT_EQ(express.mid(23, 2), QStringList({"20data.txt", "temph1.txt"}));
    EXPECT_EQ(express.last(), "totaltmp.txt");
    for (const AreaRow &r : areaRows())
        EXPECT_TRUE(express.contains(r.file)) << r.file.toStdString();
}

TEST(PopularityList, RecordsAndTheLinesLeftOut)
{
    // A record needs a title, a lecturer and a plain number separated by tabs; a fourth field is
    // ignored. Lines too short to matter, such as "abcd" and the empty one, are dropped silently.
    // The five counted ones are the two-field line, "many", "1,000", "inf" and "nan", the last two
    // because a number parser may well accept them.
    const PopularityList list = popularityList(
        "대학 글쓰기\t김하늘\t3.5\textra\r\n"
        "abcd\r\n"                 // four characters: no record, not counted
        "O'Neil 강독\t이\t12\n"   // a lone LF ends a line too
        "two\tfields\r\n"          // counted
        "title\tlecturer\tmany\r\n" // counted: no number
        "title\tlecturer\t1,000\r\n" // counted: the engine would keep these as text
        "title\tlecturer\tinf\r\n"
        "title\tlecturer\tnan\r\n"
        "\r\n");
    ASSERT_EQ(list.records.size(), 2);
    EXPECT_EQ(list.records[0].title, "대학 글쓰기");
    EXPECT_EQ(list.records[0].lecturer, "김하늘");
    EXPECT_EQ(list.records[0].value, "3.5");
    EXPECT_EQ(list.records[1].title, "O'Neil 강독");
    EXPECT_EQ(list.skipped, 5);
    // The record keeps the title as read; the apostrophe is doubled only while the statement is
    // built. The value is sent as quoted text. The insert fills score, while the update looks for
    // the row in sugang by both name and lecturer.
    EXPECT_EQ(popularityInsert(list.records[1]),
              "INSERT  INTO score (Name,prof,section)  VALUES('O''Neil 강독', '이', '12')");
    EXPECT_EQ(popularityUpdate(list.records[1]),
              "UPDATE sugang Set section = '12' Where name = 'O''Neil 강독' and prof = '이'");
}

} // namespace
