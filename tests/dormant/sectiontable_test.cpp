// The section download driver's table, cleanup list and bar.
#include "dormant/core/SectionTable.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace dormant;

// The group counts add up to the whole table, 21 + 176 + 4 + 1 + 207 = 409, so a row filed under
// the wrong group upsets two counts even while the size still holds.
TEST(SectionTable, RowsByGroupInOrderWithTheirCodes)
{
    const auto table = sectionTable();
    // Stops the test here on a short table, because the rows below are read by index up to 408.
    ASSERT_EQ(table.size(), 409u);
    EXPECT_EQ(sectionCount(SectionGroup::Area), 21);
    EXPECT_EQ(sectionCount(SectionGroup::College), 176);
    EXPECT_EQ(sectionCount(SectionGroup::Teaching), 4);
    EXPECT_EQ(sectionCount(SectionGroup::Elective), 1);
    EXPECT_EQ(sectionCount(SectionGroup::Graduate), 207);
    // The groups come one after the other.
    for (size_t i = 1; i < table.size(); ++i)
        EXPECT_LE(int(table[i - 1].group), int(table[i].group)) << i;

    // The picks sit mostly at group edges: 0 and 20 are the first and last Area rows, 196 the last
    // College row (21 + 176 - 1), 200 the last Teaching row, 201 the Elective one, 202 and 408 the
    // ends of Graduate. File numbers do not follow the index: row 200 is 191data.txt.
    const struct { size_t index; const char *file, *label, *upper, *code; } rows[] = {
        {0, "1data.txt", "학문의 기초 - 국어와 작문", "10", "11"},
        {20, "18data.txt", "일반교양 - 기초교육 특별프로그램", "30", "19"},
        {24, "23-1data.txt", "경영대학 - 경영학과", "", "251"},
        {48, "47data.txt", "농업생명과학대학 - 농경제사회학부(농경제학전공)", "", "520A"},
        {196, "195-2data.txt", "자유전공학부 - 자유전공학부", "", "990"},
        {200, "191data.txt", "교직과목 - 교직소양", "", "25"},
        {201, "194data.txt", "일반선택과목 - 일반선택과목", "", ""},
        {202, "198data.txt", "간호대학 - 간호대학", "", "810"},
        {408, "385-2data.txt", "융합과학기술대학원 - 분자의학 및 바이오제약학과", "", "494"},
    };
    for (const auto &r : rows) {
        const SectionRow &s = table[r.index];
        EXPECT_EQ(s.file(), QString::fromUtf8(r.file)) << r.index;
        EXPECT_EQ(QString::fromUtf16(s.upperArea), QString::fromUtf8(r.upper)) << r.index;
        EXPECT_EQ(QString::fromUtf16(s.code), QString::fromUtf8(r.code)) << r.index;
        EXPECT_EQ(s.labelText(), QString::fromUtf8(r.label)) << r.index;
    }
}

TEST(SectionTable, GraduateParseOrderAndLabels)
{
    const QList<const SectionRow *> order = graduateParseOrder();
    ASSERT_EQ(order.size(), 207);
    QStringList stems;
    for (const SectionRow *r : order)
        stems << QString::fromUtf16(r->stem);
    const qsizetype chem = stems.indexOf("371");
    // indexOf gives -1 for a missing stem, which would turn the lookups after it into checks of
    // the wrong rows.
    ASSERT_GT(chem, 0);
    EXPECT_EQ(stems.at(chem + 1), "380");
    EXPECT_EQ(stems.at(chem + 2), "372");
    // 380 is moved between 371 and 372, not repeated there; the size of 207 still equals the
    // Graduate count.
    EXPECT_EQ(stems.count("380"), 1);
    const SectionRow *art = order.at(stems.indexOf("257-1"));
    EXPECT_EQ(art->labelText(), "미술대학 - 협동과정 미술경영");
    // The parse label can differ from the table's label: here it lacks the word 협동과정.
    EXPECT_EQ(graduateParseLabel(*art), "미술대학 - 미술경영");
    EXPECT_EQ(graduateParseLabel(*order.at(stems.indexOf("380"))), "의학대학원 - 의학과");
}

TEST(SectionTable, CleanupNamesEveryPageButOneAndTheOlderFiles)
{
    const QStringList names = cleanupNames();
    // 409 pages, less 23-1data.txt, plus 9data.txt and the four temporary names, make 413.
    ASSERT_EQ(names.size(), 413);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 413);
    // The constant is the index where the second part starts. These two names are neighbours here,
    // though their table rows are 196 and 202.
    EXPECT_EQ(names.at(cleanupNamesBefore97 - 1), "195-2data.txt");
    EXPECT_EQ(names.at(cleanupNamesBefore97), "198data.txt");
    EXPECT_EQ(names.mid(409), QStringList({"temph1.txt", "temph2.txt", "temph22.txt", "totaltmp.txt"}));
    QSet<QString> pages;
    for (const SectionRow &r : sectionTable())
        pages << r.file();
    const QSet<QString> listed(names.begin(), names.end());
    // Subtracting both ways pins the exact difference; equal sizes alone would miss one name
    // exchanged for another.
    EXPECT_EQ(pages - listed, QSet<QString>{"23-1data.txt"});
    EXPECT_EQ(listed - pages,
              QSet<QString>({"9data.txt", "temph1.txt", "temph2.txt", "temph22.txt", "totaltmp.txt"}));
}

// The bar through the driver's phases: the steps per group, the two quiet college steps, and
// where the accumulator stands after each group.
TEST(SectionTable, ProgressStepsPerGroupReach52And91)
{
    // The 202 calls of the first parse are the pages outside Graduate, 21 + 176 + 4 + 1. The last
    // figure is a running value, compared exactly, so rounding drift in the accumulator would
    // fail.
    const struct { int calls, steps; double after; } groups[] = {
        {21, areaDownloadSteps, 6},      {176, collegeDownloadSteps, 24.5}, {4, teachingDownloadSteps, 25},
        {1, electiveDownloadSteps, 25},  {207, graduateDownloadSteps, 52},  {202, firstParseSteps, 73.5},
        {207, graduateParseSteps, 91},
    };
    // One object runs through all the phases, since each expected value builds on the phase
    // before.
    SectionProgress p;
    int total = 0;
    for (const auto &g : groups) {
        int steps = 0;
        for (int i = 0; i < g.calls; ++i) {
            if (SectionProgress::stepAfter(i, g.calls, g.steps)) {
                // A phase that steps at all must take its first step after its first call.
                EXPECT_TRUE(steps > 0 || i == 0) << g.calls;
                p.step();
                ++steps;
            }
        }
        EXPECT_EQ(steps, g.steps);
        EXPECT_EQ(p.accumulator, g.after);
        total += steps;
    }
    EXPECT_EQ(total, 178);
    EXPECT_EQ(int(p.accumulator), 91);
}
