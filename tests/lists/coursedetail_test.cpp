// The current course's prepared time text, preview colour and popularity stars, as tables.
#include "lists/core/CourseDetail.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QPair>

using namespace lists;

namespace {

// One row of the merge table: the meetings as the list holds them, the comma-separated rooms, the
// text expected after merging, and the number of meetings left in it. The rooms belong to the
// input because they decide whether touching meetings may become one.
struct NormCase {
    const char *time;
    const char *rooms;
    const char *expected;
    int segments;
};

class Normalise : public ::testing::TestWithParam<NormCase> {};

// Each row must leave at least one meeting, since the body also expects the empty flag to be off.
// A time that loses all its parts goes in NormaliseEdges instead.
TEST_P(Normalise, MergesAndRejoins)
{
    const NormCase c = GetParam();
    const NormalisedTime n = normaliseTime(QString::fromUtf8(c.time), QString::fromUtf8(c.rooms));
    EXPECT_EQ(n.text, QString::fromUtf8(c.expected)) << c.time << " / " << c.rooms;
    EXPECT_EQ(n.segments, c.segments);
    EXPECT_FALSE(n.empty);
}

// Two meetings join when the later one in the text starts where the earlier one ends: 월1-1.5 ends
// at 2.5, so 월2.5-1.5 extends it to 월1-3. They need not be neighbours, as the 화/목 rows show, but
// the order counts: 월3-1 월1-2 stays as two. Different rooms keep meetings apart only when there
// are as many rooms as meetings; three rooms for two meetings still merge. Comma lists such as
// 월1,2 are not joined, and extra blanks shrink to one.
INSTANTIATE_TEST_SUITE_P(
    Table, Normalise,
    ::testing::Values(NormCase{"월1-1.5 월2.5-1.5", "301-101", "월1-3", 1},
                      NormCase{"월1-1 월2-1 월3-1", "301-101", "월1-3", 1},
                      NormCase{"월3-1 월1-2", "301-101", "월3-1 월1-2", 2},
                      NormCase{"월2.5-1.5 월1-1.5", "301-101", "월2.5-1.5 월1-1.5", 2},
                      NormCase{"월1-1.5 월2.5-1.5", "301-101,302-201", "월1-1.5 월2.5-1.5", 2},
                      NormCase{"월1-1.5 월2.5-1.5", "301-101,301-101", "월1-3", 1},
                      NormCase{"월1-1.5 월2.5-1.5", "301-101,302-201,303-301", "월1-3", 1},
                      NormCase{"화1.5-1.5 목1.5-1.5 화3-1 목3-1", "301-101", "화1.5-2.5 목1.5-2.5", 2},
                      NormCase{"화1.5-1.5 목1.5-1.5 화3-1 목3-1", "301-101,302-102,303-103,304-104",
                               "화1.5-1.5 목1.5-1.5 화3-1 목3-1", 4},
                      NormCase{"월1-1  화2-1", "301-101", "월1-1 화2-1", 2},
                      NormCase{"월1,2 월3-1", "301-101", "월1,2 월3-1", 2},
                      // Late meetings keep their real times: the board says what it cannot show.
                      NormCase{"월14-2", "301-101", "월14-2", 1},
                      NormCase{"화14.5-1.5", "301-101", "화14.5-1.5", 1},
                      NormCase{"수16.5-1", "301-101", "수16.5-1", 1},
                      NormCase{"수13.5-1", "301-101", "수13.5-1", 1},
                      NormCase{"목14,15", "301-101", "목14,15", 1},
                      NormCase{"월-1-1 월0-2", "301-101", "월-1-3", 1},
                      // A lone day letter drops out of the rejoin.
                      NormCase{"월1-2 화", "301-101", "월1-2", 1},
                      NormCase{"월1-1 월2-1", "301-101,302-201", "월1-1 월2-1", 2},
                      NormCase{"월1-1 월2-1", "301-101,301-101", "월1-2", 1},
                      NormCase{"월1-1 월2-1", "301-101", "월1-2", 1},
                      NormCase{"월1-1 화1-1 월2-1 화2-1", "301-101", "월1-2 화1-2", 2},
                      NormCase{" 월1-2  화3-2", "301-101", "월1-2 화3-2", 2},
                      NormCase{"금14-1.5", "301-101", "금14-1.5", 1},
                      NormCase{"금14.5-1", "301-101", "금14.5-1", 1},
                      NormCase{"목13.5-1", "301-101", "목13.5-1", 1}));

// Lone day letters drop out of the rejoin, so here nothing remains. The flag reports that, and the
// text stays the list's own instead of turning into an empty string, so the panel still has
// something to show.
TEST(NormaliseEdges, NothingLeftToRejoinKeepsTheListText)
{
    const NormalisedTime n = normaliseTime(QStringLiteral("월 화"), QStringLiteral("301-101"));
    EXPECT_TRUE(n.empty);
    EXPECT_EQ(n.text, QStringLiteral("월 화"));
}

// The gate lets a time through to further work; the counter tells how many rooms a cell names.
TEST(NormaliseEdges, GateAndRoomCount)
{
    // The gate compares exact texts, without trimming or folding case: "null" and "Null" are
    // refused but "NULL" passes, and one blank is refused while two pass.
    for (const char *t : {"null", "Null", "", " ", "월"})
        EXPECT_FALSE(hasTimes(QString::fromUtf8(t))) << t;
    for (const char *t : {"NULL", "월1-2", "  "})
        EXPECT_TRUE(hasTimes(QString::fromUtf8(t))) << t;
    // An empty cell has no rooms; otherwise the count is one more than the commas, so a trailing
    // comma adds an empty room and two names give 3.
    EXPECT_EQ(roomCount(QString()), 0);
    EXPECT_EQ(roomCount(QStringLiteral("301-101")), 1);
    EXPECT_EQ(roomCount(QStringLiteral("301-101,302-201,")), 3);
}

// ---- preview colour over the board's cells ----

struct ColourCase {
    const char *time;
    QVector<QPair<int, int>> taken; // (row, column)
    int colour;
};

class Colour : public ::testing::TestWithParam<ColourCase> {};

// The colour depends on nothing but the time text and the cells the lookup reports, so each case
// names just the taken cells and needs no window or board.
TEST_P(Colour, FromTheTakenCellsOfTheFirstSixSegments)
{
    const ColourCase c = GetParam();
    // Plays the board: a taken cell answers with some text and a free one with an empty string.
    // The lambda holds the case by reference, so it must not outlive this body.
    const auto cells = [&c](int row, int col) {
        return c.taken.contains({row, col}) ? QStringLiteral("1234") : QString();
    };
    EXPECT_EQ(previewColour(QString::fromUtf8(c.time), cells), c.colour) << c.time;
}

// Period p begins at row 2p + 1 and each period fills two half-hour rows; Monday is column 2 and
// Saturday column 7. So 월1-2 covers rows 3 to 6 of column 2: a taken (6, 2) clashes, while (7, 2)
// just below and (4, 3) next to it do not. 화1,3 covers rows 3, 4, 7 and 8, which leaves a taken 5
// and 6 free of a clash.
INSTANTIATE_TEST_SUITE_P(
    Table, Colour,
    ::testing::Values(
        ColourCase{"월1-2", {}, kFreePreview},
        ColourCase{"월1-2", {{6, 2}}, kClashPreview},
        ColourCase{"월1-2", {{7, 2}, {4, 3}}, kFreePreview},
        ColourCase{"화1,3", {{8, 3}}, kClashPreview},
        ColourCase{"화1,3", {{5, 3}, {6, 3}}, kFreePreview},
        // A segment that is not a meeting, or on Sunday, takes no column: not the one before.
        ColourCase{"월1-1 X3-1", {{7, 2}}, kFreePreview},
        ColourCase{"월1-1 일3-1", {{7, 2}}, kFreePreview},
        // A start before 08:00 keeps its sign: 07:00-09:00 meets rows 1 and 2, not 3.
        ColourCase{"월-1-2", {{3, 2}}, kFreePreview},
        ColourCase{"월-1-2", {{2, 2}}, kClashPreview},
        // The sixth segment counts, the seventh does not.
        ColourCase{"월1-1 화1-1 수1-1 목1-1 금1-1 토1-1", {{3, 7}}, kClashPreview},
        ColourCase{"월1-1 화1-1 수1-1 목1-1 금1-1 토1-1 월5-1", {{11, 2}}, kFreePreview},
        // A range of length 0 reads no cell; rows past 28 and a first foreign letter are free.
        ColourCase{"월1-0", {{3, 2}}, kFreePreview},
        ColourCase{"월13-3", {{28, 2}}, kClashPreview},
        ColourCase{"X1-2", {{3, 2}}, kFreePreview},
        // A text that is no time is never read as some other time ("3a" is not period 3).
        ColourCase{"월3a", {{8, 2}}, kFreePreview},
        ColourCase{"월1,", {{2, 2}}, kFreePreview},
        ColourCase{"월1-1 화1-1 수x-1", {{1, 4}}, kFreePreview},
        ColourCase{"월1-1 화1-1 수x-1", {}, kFreePreview},
        ColourCase{"월1-99999999999", {}, kFreePreview}));

// ---- stars ----

struct StarCase {
    const char *score;
    const char *number;
    // Whether the cover over the stars is visible, its left edge and its width, in twips. Five
    // stars take 1200 twips, 240 each, and the cover hides them from its left edge to the end.
    StarMask expected;
};

class Stars : public ::testing::TestWithParam<StarCase> {};

TEST_P(Stars, MaskFromPopularity)
{
    const StarCase c = GetParam();
    // The rule takes the previous mask because some inputs keep part of it: a score of 6 only
    // hides the cover and leaves 240 and 960 as they were.
    const StarMask before{true, 240, 960}; // one star shown by the course before
    EXPECT_EQ(starRule(QString::fromUtf8(c.score), QString::fromUtf8(c.number), before), c.expected) << c.score;
}

// Where the cover is placed, left and width add up to 1200, and the left edge moves by half a
// star, 120 twips: 3.5 uncovers 960, or four stars, and 4.9 uncovers 1080, or four and a half.
// Scores below 1 and a blank cover everything. For number 999.999 a score does not move the cover,
// yet a blank score still covers all the stars.
INSTANTIATE_TEST_SUITE_P(Table, Stars,
                         ::testing::Values(StarCase{" ", "1234", kNoStars},
                                           StarCase{"6", "1234", {false, 240, 960}},
                                           StarCase{"7.5", "1234", {false, 240, 960}},
                                           StarCase{"4.9", "1234", {true, 1080, 120}},
                                           StarCase{"3.5", "1234", {true, 960, 240}},
                                           StarCase{"2.8", "1234", {true, 840, 360}},
                                           StarCase{"2.5", "1234", {true, 720, 480}},
                                           StarCase{"2", "1234", {true, 600, 600}},
                                           StarCase{"1.8", "1234", {true, 480, 720}},
                                           StarCase{"1.01", "1234", {true, 360, 840}},
                                           StarCase{"1", "1234", {true, 240, 960}},
                                           StarCase{"0", "1234", kNoStars},
                                           StarCase{"0.5", "1234", kNoStars},
                                           StarCase{"-1", "1234", kNoStars},
                                           StarCase{"4.9", "999.999", {true, 240, 960}},
                                           StarCase{" ", "999.999", kNoStars}));

} // namespace
