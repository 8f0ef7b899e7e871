// The board's pure rules: segments to cells and blocks, the merge of touching meetings, the
// colour draw and the user-block slots.
#include "common/core/Board.h"
#include "common/core/Bookkeeping.h"
#include "timetable/core/Colours.h"
#include "common/core/Merge.h"
#include "common/core/Segments.h"

#include <gtest/gtest.h>

#include <map>

using namespace timetable;
using namespace common;

namespace {

const QString kKey = QStringLiteral("0001.0101");

CoursePlan plan(const QString &time, Reading reading = Reading::Placement, const CellKeys &before = {})
{
    return planCourse(time, kKey, reading, before ? before : [](int, int) { return QString(); });
}

QVector<int> rowsOf(const QString &time) { return plan(time).segments.value(0).rows; }

} // namespace

TEST(Segments, RowsOfStartLengthAndListBodies)
{
    const struct {
        const char *time;
        QVector<int> rows;
    } cases[] = {
        {"월1-1.5", {3, 4, 5}},
        {"월5-1.5", {11, 12, 13}},
        {"월1.5-1.5", {4, 5, 6}},
        {"월5,6", {11, 12, 13, 14}},
        {"월1,3,4", {3, 4, 7, 8, 9, 10}},
        {"월3,1", {7, 8, 3, 4}},
        {"월1-1", {3, 4}},
        {"월1-0.5", {3}},
        {"월1.25-1", {3, 4, 5}}, // 09:15~10:15 takes the half hours it touches
        {"월3.25", {7, 8, 9}},   // so does the hour from 11:15 of a list
        {"월13-2", {27, 28}}, // rows past 28 are left out
    };
    for (const auto &c : cases)
        EXPECT_EQ(rowsOf(QString::fromUtf8(c.time)), c.rows) << c.time;
    EXPECT_EQ(plan(QStringLiteral("토5-1.5")).segments.value(0).column, 7);
}

TEST(Segments, BlocksCoverEveryRunOfAList)
{
    const struct {
        const char *time;
        QVector<PlannedBlock> blocks;
        bool fourth;
    } cases[] = {
        {"화1,3,4", {{3, 3, 4}, {3, 7, 10}}, false},
        {"월5,6,7", {{2, 11, 16}}, false},
        {"금1,3,5", {{6, 3, 4}, {6, 7, 8}, {6, 11, 12}}, false},
        {"금1,3,5,7", {{6, 3, 4}, {6, 7, 8}, {6, 11, 12}}, true},
        {"수3,1", {{4, 3, 4}, {4, 7, 8}}, false},
        {"월3-0", {}, false}, // no length: no meeting, no block
        {"월13-2", {{2, 27, 28}}, false},
        // Every segment, the sixth included, in the column of its own day letter.
        {"토1-1 금2-1 목3-1 수4-1 화5-1 월6-1", {{7, 3, 4}, {6, 5, 6}, {5, 7, 8}, {4, 9, 10}, {3, 11, 12}, {2, 13, 14}}, false},
    };
    for (const auto &c : cases) {
        QVector<PlannedBlock> blocks;
        bool fourth = false;
        for (const SegmentPlan &seg : plan(QString::fromUtf8(c.time)).segments) {
            blocks += seg.blocks;
            fourth = fourth || seg.fourthRun;
        }
        EXPECT_EQ(blocks, c.blocks) << c.time;
        EXPECT_EQ(fourth, c.fourth) << c.time;
    }
    // The fourth run keeps its cells without a block.
    EXPECT_TRUE(rowsOf(QStringLiteral("금1,3,5,7")).contains(15));
    EXPECT_TRUE(rowsOf(QStringLiteral("금1,3,5,7")).contains(16));
    // Period 3 is written first: its rows show the key.
    EXPECT_EQ(plan(QStringLiteral("수3,1")).segments.value(0).markedRows, (QVector<int>{7, 8}));
}

// The board has rows from 08:00 to 22:00. A time reaching past them keeps its blocks on the rows
// the board has, and the plan notes the rest: the runs of rows left out, the whole meeting each
// block stands for, and the times a person is told.
TEST(Segments, WhatTheBoardDoesNotShowIsNotedBesideTheBlocks)
{
    const struct {
        const char *time;
        QVector<PlannedBlock> blocks;
        QVector<RowSpan> unshown;
        QVector<RowSpan> meetings; // one per block
        QStringList told;
    } cases[] = {
        {"월13-3", {{2, 27, 28}}, {{29, 32}}, {{27, 32}}, {"월요일 22:00~24:00"}},
        {"화12,13,14", {{3, 25, 28}}, {{29, 30}}, {{25, 30}}, {"화요일 22:00~23:00"}},
        // A meeting wholly after the board's hours has no block.
        {"수5,15", {{4, 11, 12}}, {{31, 32}}, {{11, 12}}, {"수요일 23:00~24:00"}},
        {"목13-5", {{5, 27, 28}}, {{29, 36}}, {{27, 36}}, {"목요일 22:00~다음 날 02:00"}},
        // A start at 07:00, written with its sign, gets a block from 08:00.
        {"금-1-2", {{6, 1, 2}}, {{-1, 0}}, {{-1, 2}}, {"금요일 07:00~08:00"}},
        {"토-2-2", {}, {{-3, 0}}, {}, {"토요일 06:00~08:00"}},
        // A Sunday meeting has no column: it is told whole, and the others keep theirs.
        {"일5-1.5 월1-1", {{2, 3, 4}}, {}, {{3, 4}}, {"일요일 13:00~14:30"}},
        // One meeting written twice is one block.
        {"월1-1 수1-1 월1-1", {{2, 3, 4}, {4, 3, 4}}, {}, {{3, 4}, {3, 4}}, {}},
        {"토13-1 월0-1", {{7, 27, 28}, {2, 1, 2}}, {}, {{27, 28}, {1, 2}}, {}},
        {"월13.5-0.5", {{2, 28, 28}}, {}, {{28, 28}}, {}},
    };
    for (const auto &c : cases) {
        const CoursePlan p = plan(QString::fromUtf8(c.time));
        QVector<PlannedBlock> blocks;
        QVector<RowSpan> unshown, meetings;
        for (const SegmentPlan &seg : p.segments) {
            blocks += seg.blocks;
            unshown += seg.unshown;
            for (const PlannedBlock &b : seg.blocks)
                meetings << seg.meetingOf(b);
        }
        EXPECT_EQ(blocks, c.blocks) << c.time;
        EXPECT_EQ(unshown, c.unshown) << c.time;
        EXPECT_EQ(meetings, c.meetings) << c.time;
        EXPECT_EQ(p.unshownTimes(), c.told) << c.time;
        // The preview plans the same blocks.
        EXPECT_EQ(plan(QString::fromUtf8(c.time), Reading::Preview).blockCount(), int(c.blocks.size())) << c.time;
    }
}

TEST(Segments, RowsAreTheClockFromEightInHalfHours)
{
    const struct {
        int row;
        const char *clock;
        bool shown;
    } cases[] = {{1, "08:00", true},         {2, "08:30", true},       {28, "21:30", true},
                 {29, "22:00", false},       {33, "24:00", false},     {34, "다음 날 00:30", false},
                 {0, "07:30", false},        {-15, "00:00", false},    {-16, "전날 23:30", false}};
    for (const auto &c : cases) {
        EXPECT_EQ(rowClock(c.row), QString::fromUtf8(c.clock)) << c.row;
        EXPECT_EQ(boardShowsRow(c.row), c.shown) << c.row;
    }
    EXPECT_EQ(shownPart(-1, 4), (PlannedRows{1, 4}));
    EXPECT_EQ(shownPart(27, 32), (PlannedRows{27, 28}));
    EXPECT_FALSE(shownPart(29, 32));
}

TEST(Segments, AnotherCoursesRowsSplitARunAndAnEarlierSegmentsJoinIt)
{
    const CellKeys other = [](int r, int c) { return r == 5 && c == 2 ? QStringLiteral("X") : QString(); };
    EXPECT_EQ(plan(QStringLiteral("월1,3"), Reading::Placement, other).segments.value(0).blocks,
              (QVector<PlannedBlock>{{2, 3, 4}, {2, 7, 8}}));
    // Rows 5-6 taken by the course's own first segment join the list's runs.
    const CoursePlan p = plan(QStringLiteral("월2-1 월1,3"));
    EXPECT_EQ(p.segments.value(1).blocks, (QVector<PlannedBlock>{{2, 3, 8}}));
}

TEST(Segments, AOneRowSegmentShowsItsKeyOnItsOwnRowOnly)
{
    const CoursePlan p = plan(QStringLiteral("월1-0.5"));
    EXPECT_EQ(p.segments.value(0).markedRows, (QVector<int>{3}));
    EXPECT_EQ(p.segments.value(0).rows, (QVector<int>{3}));
    // Row 4, another course's, is neither checked nor written.
    const CellKeys taken = [](int r, int c) { return r == 4 && c == 2 ? QStringLiteral("X") : QString(); };
    EXPECT_FALSE(firstClash(p, taken));
    // On the timetable row 4 stays free and splits a later list of the day; in the preview's
    // scratch cells it holds the course and joins the list's rows into one run.
    const QString time = QStringLiteral("월1-0.5 월0,2");
    EXPECT_EQ(plan(time).segments.value(1).blocks, (QVector<PlannedBlock>{{2, 1, 3}, {2, 5, 6}}));
    EXPECT_EQ(plan(time, Reading::Preview).segments.value(1).blocks, (QVector<PlannedBlock>{{2, 1, 6}}));
    EXPECT_EQ(plan(time, Reading::Preview).segments.value(0).markedRows, (QVector<int>{3, 4}));
}

TEST(Segments, WhatIsNoMeetingTakesNoColumnAndIsNoted)
{
    const CoursePlan later = plan(QStringLiteral("화1-1 X3-1"));
    EXPECT_EQ(later.segments.value(1).column, 0);
    EXPECT_TRUE(later.segments.value(1).blocks.isEmpty());
    EXPECT_EQ(later.blockCount(), 1);
    EXPECT_EQ(later.unread, QStringList{QStringLiteral("X3-1")});
    EXPECT_EQ(plan(QStringLiteral("월1-1.5 원격")).unread, QStringList{QStringLiteral("원격")});
    const CoursePlan first = plan(QStringLiteral("X3-1 화1-1"));
    EXPECT_EQ(first.segments.value(0).column, 0);
    EXPECT_TRUE(first.segments.value(0).rows.isEmpty());
    EXPECT_TRUE(first.segments.value(0).blocks.isEmpty());
    EXPECT_EQ(first.blockCount(), 1);
    // The preview plans it alike.
    EXPECT_EQ(plan(QStringLiteral("X3-1 화1-1"), Reading::Preview).blockCount(), 1);
}

TEST(Segments, ClashIsFoundInAnySegmentBeforeAnythingIsWritten)
{
    const CellKeys taken = [](int r, int c) { return r == 13 && c == 2 ? QStringLiteral("X") : QString(); };
    const auto clash = firstClash(plan(QStringLiteral("화1-1 월5-1.5"), Reading::Placement, taken), taken);
    ASSERT_TRUE(clash);
    EXPECT_EQ(clash->row, 13);
    EXPECT_EQ(clash->col, 2);
    EXPECT_FALSE(firstClash(plan(QStringLiteral("월1-1"), Reading::Placement, taken), taken));
}

TEST(Segments, PreviewPassesOverTextThatIsNoTimeAndFailsOnADayLetterAlone)
{
    // Text of a cell that is no time is named at the add, wherever it stands: the preview
    // draws the meetings beside it and never takes its failure path for it, or the course
    // could not be selected. A day letter alone, which no stored time keeps, still fails.
    const struct {
        const char *time;
        int failedAt, blocks;
    } cases[] = {
        {"월3a", -1, 0},
        {"월3a 화1-1", -1, 1},
        {"월3a 화1-1 수1-1", -1, 2},
        {"월1-1 화1-1 수1a-1", -1, 2},
        {"월1a-1 화1-1 수1-1", -1, 2},
        {"월1-1 화1-1 수５,６", -1, 2},
        {"월1-1 화1-1 월-3 목1-1", -1, 3},
        {"월1,,3 화1-1 수1-1", -1, 2},
        {"월", 0, 0},                  // a day letter alone
        {"월1-1 화", 1, 1},
    };
    for (const auto &c : cases) {
        const CoursePlan p = plan(QString::fromUtf8(c.time), Reading::Preview);
        EXPECT_EQ(p.failedAt, c.failedAt) << c.time;
        EXPECT_EQ(p.blockCount(), c.blocks) << c.time;
    }
    // A text that is no time is never read as some other time: "3a" is not period 3.
    EXPECT_TRUE(plan(QStringLiteral("월3a"), Reading::Preview).segments.value(0).rows.isEmpty());
    // The placement takes no cell for a day letter alone.
    EXPECT_EQ(plan(QStringLiteral("월3a 화1-1 수1-1")).failedAt, -1);
    EXPECT_EQ(plan(QStringLiteral("월1-1 화")).blockCount(), 1);
}

TEST(Merge, TouchingMeetingsOfOneDayJoin)
{
    const struct {
        const char *time, *rooms, *merged;
    } cases[] = {
        {"월1-1 월2-1.5 수3-2", "A", "월1-2.5 수3-2"},
        {"월1-1.5 월2.5-1.5", "A,B", "월1-1.5 월2.5-1.5"},
        {"월1-1.5 월2.5-1.5", "A", "월1-3"},
        {"월1-1.5 월2.5-1.5", "A,A", "월1-3"},
        {"월1-1.5 월3-1", "A", "월1-1.5 월3-1"},         // a gap
        {"월2.5-1.5 월1-1.5", "A", "월2.5-1.5 월1-1.5"}, // the later meeting first
        {"월1-1 월2-1 월3-1", "A", "월1-3"},
        {"월1-1 화2-1", "A", "월1-1 화2-1"},
        {"월1,2 월3-1", "A", "월1,2 월3-1"},             // not START-LENGTH: never joins
        {"월1-1 월2,3", "A", "월1-1 월2,3"},
        {"월1,1 월1,1", "A", "월1,1 월1,1"},
        {"월1-1  월2-1", "A", "월1-2"},                  // an empty segment from two blanks
        {"월1-1 월2-1 ", "A", "월1-2"},                  // a trailing blank is dropped
        {"월 화", "A", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mergeSegments(QString::fromUtf8(c.time), QString::fromUtf8(c.rooms)), QString::fromUtf8(c.merged))
            << c.time << " / " << c.rooms;
}

TEST(Colours, DrawTableSkipsEntryNine)
{
    std::map<int, int> count;
    for (int r = 1; r <= 30; ++r)
        ++count[colourEntryForDraw(r)];
    EXPECT_EQ(colourEntryForDraw(7), 4);
    EXPECT_EQ(count[9], 0);
    EXPECT_EQ(count[4], 5);
    EXPECT_EQ(count[1], 4);
    EXPECT_EQ(count[15], 1);
}

TEST(Colours, DrawAgainWhileShownOnceWhenEveryColourIsShown)
{
    common::ColourTable colours{};
    for (int i = 0; i < 15; ++i)
        colours[size_t(i)] = 1000 + i;
    // 0 draws r = 1, entry 1 (shown); 0.05 draws r = 2, entry 6 (free).
    QVector<double> draws{0.0, 0.05};
    int used = 0;
    auto rnd = [&] { return draws.value(used++); };
    EXPECT_EQ(drawCourseColour(colours, [](int c) { return c == 1000; }, rnd), 1005);
    EXPECT_EQ(used, 2);
    // Every reachable colour shown (entry 9 alone is free, and no draw reaches it): one draw.
    used = 0;
    EXPECT_EQ(drawCourseColour(colours, [](int c) { return c != 1008; }, rnd), 1000);
    EXPECT_EQ(used, 1);
}

TEST(Bookkeeping, LowestFreeSlotAndTermCode)
{
    std::array<common::SlotMarks, 5> btime{};
    markSlot(btime, QStringLiteral("001"));
    markSlot(btime, QStringLiteral("002"));
    markSlot(btime, QStringLiteral("003"));
    EXPECT_EQ(btime[2].caption, QStringLiteral("Y"));
    EXPECT_EQ(lowestFreeSlot(btime, QStringLiteral("003")), QStringLiteral("004"));
    for (int n = 4; n <= 10; ++n)
        markSlot(btime, QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')));
    EXPECT_EQ(btime[4].tag, QStringLiteral("Y"));
    EXPECT_EQ(lowestFreeSlot(btime, QStringLiteral("007")), QStringLiteral("007"));
    EXPECT_EQ(termCode(QStringLiteral("2024"), QStringLiteral("S")), 20243);
    EXPECT_EQ(termCode(QStringLiteral("2024"), QStringLiteral("1")), 20241);
    EXPECT_EQ(creditsOf(QStringLiteral("3학점")), 3);
}
