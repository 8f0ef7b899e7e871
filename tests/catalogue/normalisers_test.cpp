#include "catalogue/core/Normalisers.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace catalogue;

namespace {

struct Case
{
    const char *in;
    const char *out;
};

QString q(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

TEST(Normalisers, BlankSubstitutesOnlyForTheirOwnMarkers)
{
    const Case subnCases[] = {
        {"", " "}, {"***", " "}, {" ", " "}, {"**", "**"}, {"****", "****"},
        {" ***", " ***"}, {"김교수 ", "김교수 "}, {"-", "-"},
    };
    for (const Case &c : subnCases)
        EXPECT_EQ(subn(q(c.in)), q(c.out)) << c.in;

    const Case subndCases[] = {
        {"", " "}, {"-", " "}, {"--", "--"}, {"***", "***"}, {" -", " -"}, {"25-101", "25-101"},
    };
    for (const Case &c : subndCases)
        EXPECT_EQ(subnd(q(c.in)), q(c.out)) << c.in;
}

TEST(Normalisers, CapacityIsTheLeadingNumberOfTheFirstFigure)
{
    const Case cases[] = {
        {"40 (35)", "40"}, {"40", "40"}, {"25(10)", "25"}, {"1,000", "1000"}, {"1,200", "1200"},
        {"1,200 (1,150)", "1200"}, {"정원없음", "0"},
        {" ", "0"}, {"(35)", "0"}, {"09", "9"}, {"40.5 (3)", "40.5"}, {"1 20 (5)", "120"},
        {"/7", "0"},
    };
    for (const Case &c : cases) {
        const std::optional<QString> r = forjungwon(q(c.in));
        ASSERT_TRUE(r.has_value()) << c.in;
        EXPECT_EQ(*r, q(c.out)) << c.in;
    }
    // Nothing to read at all: the importer must be told, not handed a made-up capacity.
    EXPECT_FALSE(forjungwon(QString()).has_value());
}

TEST(Normalisers, ClassTimesBecomeTimeLabels)
{
    const Case cases[] = {
        {"월(09:00-10:15)/수(09:00-10:15)", "월1-1.5 수1-1.5"},
        {"화(14:00-16:50)", "화6-3"},
        {"목(09:30-10:45)", "목1.5-1.5"},
        {"금(18:30-20:20)", "금10.5-2"},
        {"토(08:00-08:50)", "토0-1"},
        // a meeting listed twice in a row is one meeting; a later repeat is another meeting
        {"월(09:00-10:15)/월(09:00-10:15)", "월1-1.5"},
        {"월(09:00-09:50)/수(09:00-09:50)/월(09:00-09:50)", "월1-1 수1-1 월1-1"},
        // the half hours a meeting touches
        {"수(09:15-10:30)", "수1-1.5"},
        {"월(10:00-11:00)", "월2-1"},
        {"월(07:00-07:50)", "월-1-1"},
        {"월(21:00-22:50)", "월13-2"},
        {"", " "},
        {" ", " "},
        // without parentheses the 12-character pieces are still converted
        {"월09:00-10:15", "월1-1.5"},
        {"월(09:00-10:15) 실험", "월1-1.5 실험"},
        // a leading "(" is not a class-time cell: passed through
        {"(월09:00-10:15)", "(월09:00-10:15)"},
        {"미정", "미정"},
        // a trailing "/" or blank leaves an empty last meeting: the label does not end in a
        // blank; blanks inside stay
        {"월(09:00-10:15)/", "월1-1.5"},
        {"월(09:00-10:15) ", "월1-1.5"},
        {"월(09:00-10:15)//", "월1-1.5"},
        // an empty meeting is no meeting, and a label never begins with a blank (a leading
        // blank hides the whole course from the time-slot cells)
        {"월(09:00-10:15)//수(09:00-10:15)", "월1-1.5 수1-1.5"},
        {"/월(09:00-10:15)", "월1-1.5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(subnt(q(c.in)), q(c.out)) << c.in;
}

// A meeting covers the half hours it touches and no more: the start rounded down and the end
// rounded up to the half hour, so an end on the hour or the half hour ends there. The labels
// are worked out by hand from the clock times: period p begins at (8 + p):00.
TEST(Normalisers, MeetingsEndWhereTheClassEnds)
{
    const Case cases[] = {
        {"월(10:00-11:00)", "월2-1"},
        {"월(14:00-17:00)", "월6-3"},
        {"화(13:00-17:00)", "화5-4"},
        {"토(09:00-13:00)", "토1-4"},
        {"금(19:00-22:00)", "금11-3"},
        {"월(09:00-10:00)/월(10:00-11:00)", "월1-1 월2-1"},
        {"수(09:15-10:30)", "수1-1.5"},
        {"월(07:00-09:00)", "월-1-2"},
        {"토(06:00-07:30)", "토-2-1.5"},
        {"화(22:10-23:30)", "화14-1.5"},
        {"목(22:30-23:20)", "목14.5-1"},
        // any minute rounds by the rule: down at the start, up at the end
        {"월(09:05-09:55)", "월1-1"},
        {"월(09:10-10:05)", "월1-1.5"},
        {"월(09:45-10:45)", "월1.5-1.5"},
        {"월(09:29-10:31)", "월1-2"},
        {"월(07:40-07:50)", "월-0.5-0.5"},
        {"금(21:00-24:00)", "금13-3"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(subnt(q(c.in)), q(c.out)) << c.in;
}

// The cell is read by its form, not by character positions: every way a registration server
// writes a meeting gives the meeting it names.
TEST(Normalisers, ClassTimesAreReadByTheirForm)
{
    const Case cases[] = {
        {"월(9:00-10:15)/수(9:00-10:15)", "월1-1.5 수1-1.5"},
        {"월09:00-10:15/수09:00-10:15", "월1-1.5 수1-1.5"},
        {"월09:00-10:15 수09:00-10:15", "월1-1.5 수1-1.5"},
        {"월(09:00-10:15)\n수(09:00-10:15)", "월1-1.5 수1-1.5"},
        {"월(09:00-10:15)\r\n수(09:00-10:15)", "월1-1.5 수1-1.5"},
        {"월(09:00-10:15),수(09:00-10:15)", "월1-1.5 수1-1.5"},
        {"월（09:00-10:15）/수（09:00-10:15）", "월1-1.5 수1-1.5"},
        {"월수(09:00-10:15)", "월1-1.5 수1-1.5"},
        {"화목(13:00-14:15)/금(15:00-16:50)", "화5-1.5 목5-1.5 금7-2"},
        {"월 09:00-10:15", "월1-1.5"},
        {"월 (09:00-10:15)", "월1-1.5"},
        {" 월(09:00-10:15)", "월1-1.5"},
        {" 월(09:00-10:15) / 수(09:00-10:15) ", "월1-1.5 수1-1.5"},
        {"월(09:00~10:15)", "월1-1.5"},
        {"월(09：00-10：15)", "월1-1.5"},
        {"월(9:00-9:50)", "월1-1"},
        // a day the board has no column for is still its own day
        {"월(09:00-10:15)/일(13:00-14:15)", "월1-1.5 일5-1.5"},
        // day letters joined by commas or blanks share the time after them
        {"화,목(13:00-14:15)", "화5-1.5 목5-1.5"},
        {"월, 수(09:00-10:15)", "월1-1.5 수1-1.5"},
        {"화 목(13:00-14:15)", "화5-1.5 목5-1.5"},
        // periods: each the hour that begins there, hours that follow each other one meeting
        {"수5,6", "수5-2"},
        {"월1,3", "월1-1 월3-1"},
        {"월1-1.5,3", "월1-1.5 월3-1"},
        {"월3-4", "월3-4"},
        {"월,수1,2", "월1-2 수1-2"},
        // a period between the half hours takes the half hours it touches, as a clock range does
        {"월1.25-1,3", "월1-1.5 월3-1"},
        // spaces of any script are blanks; dashes of any width are "-"
        {"화(09:00-10:15)\u00a0", "화1-1.5"},
        {"화(09:00-10:15)\u3000목(09:00-10:15)", "화1-1.5 목1-1.5"},
        {"월(\u200909:00 - 10:15\u2009)", "월1-1.5"},
        {"월(09:00\u201310:15)", "월1-1.5"},
        {"월(09:00\u201410:15)", "월1-1.5"},
        {"월(09:00\u221210:15)", "월1-1.5"},
        {"월3\u20134", "월3-4"},
        {"월3\uff0d4", "월3-4"},
        {"월(09:00\u201010:15)", "월1-1.5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(subnt(q(c.in)), q(c.out)) << c.in;
}

// What cannot be read as a meeting is never turned into one at another time: it stays in the
// label as text, as written, and is counted. A blank inside it is a no-break space (NB), which
// keeps it one token; an unseen word joiner (WJ) keeps a word off the board.
#define NB "\u00a0"
#define WJ "\u2060"
TEST(Normalisers, TextThatIsNoMeetingStaysText)
{
    const struct
    {
        const char *in;
        const char *label;
        int unread;
    } cases[] = {
        {"월(09:00-10:15)/원격", "월1-1.5 원격", 1},
        {"월(09:00-10:15) 실험", "월1-1.5 실험", 1},
        {"원격강의", "원격강의", 1},
        {"미정", "미정", 1},
        {"(월09:00-10:15)", "(월09:00-10:15)", 1},
        {"월(09:00-10:15)/현장 실습", "월1-1.5 현장" NB "실습", 1},
        {"월(9시-10시)", "월(9시-10시)", 1},
        {"월(09:00-10:15)실험", "월(09:00-10:15)실험", 1},
        {"월(10:00-09:00)", "월(10:00-09:00)", 1},
        {"월(09:00-10:61)", "월(09:00-10:61)", 1},
        {"X(09:00-10:15)", "X(09:00-10:15)", 1},
        {"abcdefghijkl", "abcdefghijkl", 1},
        {"월(09:00-10:15)/수(09:00-10:15)", "월1-1.5 수1-1.5", 0},
        // a comma after periods goes on with them where a period follows, a blank between or
        // not; a character alone is told as written, a joiner keeping it a piece of two
        {"월1, 2", "월1-2", 0},
        {"월1,x", "월1-1 x" WJ, 1},
        // a period at the next midnight (no start of Monday's) or a length of none: the whole
        // meeting kept as written and told, never a part of it read
        {"월15,16", "월15,16", 1},
        // 23:00 to 00:30: no meeting of a cell runs past midnight; a joiner after the day keeps
        // it from the reader of times, which would place it
        {"월15,15.5", "월" WJ "15,15.5", 1},
        {"월5,6,16", "월5,6,16", 1},
        {"월3-0", "월3-0", 1},
        // day letters joined by "/" share the time after them; a day letter with no time
        // after a meeting names none and is told
        {"월/수(09:00-10:15)", "월1-1.5 수1-1.5", 0},
        {"수(09:00-10:15)/월", "수1-1.5 월" WJ, 1},
        {"", " ", 0},
        // the export's mark for a course without times stays, as it always has: it is no text
        {"-", "-", 0},
    };
    for (const auto &c : cases) {
        const ClassTimes t = readClassTimes(q(c.in));
        EXPECT_EQ(t.label, q(c.label)) << c.in;
        EXPECT_EQ(subnt(q(c.in)), q(c.label)) << c.in;
        EXPECT_EQ(t.unread, c.unread) << c.in;
    }
    // a kept word takes no cell, nor does it take the day of the meeting before it
    EXPECT_EQ(howtime(subnt(q("월(09:00-10:15)/원격/수(09:00-10:15)"))), q("(3,2)(4,2)(5,2)(3,4)(4,4)(5,4)"));
    EXPECT_EQ(howtime(subnt(q("월(9시-10시)"))), q(""));
}

TEST(Normalisers, TimeLabelsBecomeOccupiedCells)
{
    const Case cases[] = {
        {"월1-1.5 수1-1.5", "(3,2)(4,2)(5,2)(3,4)(4,4)(5,4)"},
        {"화6-3", "(13,3)(14,3)(15,3)(16,3)(17,3)(18,3)"},
        {"목1.5-1.5", "(4,5)(5,5)(6,5)"},
        {"토0-1", "(1,7)(2,7)"},
        {"금10.5-2", "(22,6)(23,6)(24,6)(25,6)"},
        {"화3,4,5", "(7,3)(8,3)(9,3)(10,3)(11,3)(12,3)"},
        // a list is the hours it names, each cell once, in order of the day
        {"화1.,.5,+2", "(2,3)(3,3)(4,3)(5,3)(6,3)"},
        // a time takes the half hours it touches, as on the board: 09:15~10:15 is 09:00~10:30
        {"월1.25-1", "(3,2)(4,2)(5,2)"},
        {"월1.75-1", "(4,2)(5,2)(6,2)"},
        // before 08:00 and after 22:00 the rows leave the grid, a start before 08:00 keeping its sign
        {"월-1-1", "(-1,2)(0,2)"},
        {"토-2-2", "(-3,7)(-2,7)(-1,7)(0,7)"},
        {"월13-2", "(27,2)(28,2)(29,2)(30,2)"},
        {"월2-2", "(5,2)(6,2)(7,2)(8,2)"},
        // no day letter first: no cells at all; a day letter without periods: empty
        {" ", " "}, {"", " "}, {"null", " "}, {"1-1", " "}, {"월", ""},
        {"월1-0", ""},
        // empty segments add nothing; a segment without a day, or on Sunday, adds no cell and never
        // takes the previous day's column
        {"월1-1  수1-1", "(3,2)(4,2)(3,4)(4,4)"},
        {"월1-1 ", "(3,2)(4,2)"},
        {"월1-1 x2-1", "(3,2)(4,2)"},
        {"일5-1.5 수1-1.5", "(3,4)(4,4)(5,4)"},
        // the latest start of a day
        {"월15.5-0.5", "(32,2)"},
    };
    for (const Case &c : cases) {
        const std::optional<QString> r = howtime(q(c.in));
        ASSERT_TRUE(r.has_value()) << c.in;
        EXPECT_EQ(*r, q(c.out)) << c.in;
    }
}

TEST(Normalisers, WhatIsNoPeriodTakesNoCellAndKeepsTheRest)
{
    const Case cases[] = {
        {"월1-1.5 실험", "(3,2)(4,2)(5,2)"}, // a lab note beside the meeting
        {"월1-1.5 원격", "(3,2)(4,2)(5,2)"},
        {"화3,", ""}, // a list ending in ","
        {"화,3", ""},
        {"월오전", ""},
        {"월3,x4", ""},
        {"월16383.5-1", ""}, // numbers past a day are no time
        {"월1-40000", ""},
        {"월1e400,1", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(howtime(q(c.in)).value_or(QStringLiteral("<refused>")), q(c.out)) << c.in;

    // A cell as long as a workbook allows, every segment a whole day, would otherwise expand to
    // a great many cells; the widest real-looking label still converts.
    QStringList hostile;
    for (int i = 0; i < 2000; ++i)
        hostile << QStringLiteral("월0-16");
    EXPECT_FALSE(howtime(hostile.join(u' ')).has_value());
    EXPECT_TRUE(howtime(q("월0-14 화0-14 수0-14 목0-14 금0-14 토0-14")).has_value());
}

TEST(Normalisers, ExportCellsToCellsEndToEnd)
{
    const Case cases[] = {
        {"월(10:00-11:00)", "(5,2)(6,2)"},
        {"화(13:00-14:15)/목(13:00-14:15)", "(11,3)(12,3)(13,3)(11,5)(12,5)(13,5)"},
        {"", " "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(howtime(subnt(q(c.in))), q(c.out)) << c.in;
    EXPECT_EQ(howtime(subnt(q("월(09:00-10:15) 실험"))), q("(3,2)(4,2)(5,2)"));
}

