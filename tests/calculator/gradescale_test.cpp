// The grade scale, the cut to two decimals, the 100-point conversion and the texts built on them.
#include "calculator/Pages.h"
#include "calculator/core/GradeScale.h"
#include "calculator/core/Start.h"

#include "common/core/Text.h"

#include <gtest/gtest.h>

using namespace calculator;

// Checks the functions that turn grades and points into the texts a person reads, by direct calls
// with no window open. A letter grade becomes points, points over credits become an average cut to
// two decimals, and that average goes into the labels or is converted to the 100-point scale.
// Cases sit in tables walked by a loop, and a failing case prints its input or expected text.
TEST(GradeScale, Score)
{
    const struct {
        const char *grade, *points;
    } cases[] = {{"A+", "4.3"}, {"A0", "4.0"}, {"A-", "3.7"}, {"B+", "3.3"}, {"B0", "3.0"}, {"B-", "2.7"},
                 {"C+", "2.3"}, {"C0", "2.0"}, {"C-", "1.7"}, {"D+", "1.3"}, {"D0", "1.0"}, {"D-", "0.7"},
                 {"F", "0.0"},  {"a0", "a0"},  {"a+", "a+"},  {"S", "S"},    {"U", "U"},    {"P", "P"},
                 {"", ""},      {"A0 ", "A0 "}, {"재수강", "재수강"}};
    // Only the exact spelling of a grade is converted: lower case, a trailing space or any other
    // text comes back unchanged.
    for (const auto &c : cases)
        EXPECT_EQ(score(QString::fromUtf8(c.grade)), QString::fromUtf8(c.points)) << c.grade;
}

// The cut works on the number's text at fifteen digits, not on its binary value. So 18.9 / 9,
// stored just below 2.1, stays 2.1 instead of dropping to 2.09, while 17 / 8 = 2.125 gives 2.12,
// never 2.13.
TEST(GradeScale, RounddownCutsTheFifteenDigitText)
{
    const struct {
        double x, cut;
        const char *shown;
    } cases[] = {
        {3, 3, "3"},
        {2.999, 2.99, "2.99"},
        {3.4499999999999997, 3.45, "3.45"},     // written 3.45 first
        {0.005, 0, "0"},                         // 0.00
        {(9 + 9.9) / 9, 2.1, "2.1"},             // 2.0999999999999996 is written 2.1
        {64.2 / 18, 3.56, "3.56"},
        {17.0 / 8, 2.12, "2.12"},
        {-1.237, -1.23, "-1.23"},                // toward zero
        {4.4e-16, 0, "0"},                       // a remainder in exponent form
        {-3e-5, 0, "0"},
        {1e-5, 0, "0"},                          // exponent form without a point
        {1.5e15, 1.5e15, "1.5E+15"},             // no decimals to cut
    };
    for (const auto &c : cases) {
        EXPECT_EQ(rounddown(c.x), c.cut) << c.shown;
        EXPECT_EQ(txt::numText(rounddown(c.x)), QString::fromLatin1(c.shown));
    }
    // A number whose text has no point is returned as it is, not as its text reads.
    const double nearThree = 3.0000000000000004;
    // At fifteen digits this value reads "3", so parsing that text back would give exactly 3 and
    // fail here.
    EXPECT_EQ(rounddown(nearThree), nearThree);
}

TEST(GradeScale, HundredPointScore)
{
    // From 0.1 to 4.2 the cases follow 10x + 56, so 3.56 gives 91.6. Above 4.2 the slope doubles:
    // 4.21 gives 98 + 0.2 = 98.2 and 4.3 reaches 100. Zero gives 0, not 56.
    const struct {
        double x;
        const char *shown;
    } cases[] = {{4.3, "100"}, {4.21, "98.2"}, {4.2, "98"}, {4.0, "96"}, {3.56, "91.6"}, {3.0, "86"},
                 {2.0, "76"},  {1.0, "66"},    {0.1, "57"}, {0, "0"},    {2.12, "77.2"}, {1.5, "71"}};
    for (const auto &c : cases)
        EXPECT_EQ(txt::numText(s43to100(c.x)), QString::fromLatin1(c.shown)) << c.x;
}


TEST(GradeScale, HundredPointMessage)
{
    // The current averages are converted after the cut: 2.12 gives 21.2 + 56 = 77.2, where 2.125
    // would give 77.25.
    EXPECT_EQ(hundredPointMessage(pages::workedStats(), QStringLiteral("2.12"), QStringLiteral("1.5")),
              QStringLiteral("현재까지의 총 평균평점 : 77.2\r\n현재까지의 전공평균평점 : 71\r\n\r\n"
                             "가상 변경시 총 평균평점 : 77.2\r\n가상 변경시 전공평균평점 : 71"));
    // No graded course at all, no major, empty virtual labels.
    EXPECT_EQ(hundredPointMessage(GradeStats(), QString(), QString()),
              QStringLiteral("현재까지의 총 평균평점 : \r\n현재까지의 전공평균평점 : \r\n\r\n"
                             "가상 변경시 총 평균평점 : 0\r\n가상 변경시 전공평균평점 : 0"));
    // The virtual lines read the labels as they stand, by their leading number.
    EXPECT_TRUE(hundredPointMessage(pages::workedStats(), QStringLiteral("4.3점"), QStringLiteral("x"))
                    .endsWith(QStringLiteral("가상 변경시 총 평균평점 : 100\r\n가상 변경시 전공평균평점 : 0")));
}

TEST(GradeScale, LabelTextsAndTheFMessage)
{
    const GradeStats s = pages::workedStats();
    EXPECT_EQ(averageText(s.totalpoints, s.totalgpacredits), QStringLiteral("2.12"));
    EXPECT_EQ(averageText(s.majorpoints, s.majorgpacredits), QStringLiteral("1.5"));
    EXPECT_EQ(averageText(64.2, 18), QStringLiteral("3.56"));
    // Zero credits give no text at all, so there is no division by zero.
    EXPECT_FALSE(averageText(5, 0));
    EXPECT_EQ(recentAverageLabel(s), QStringLiteral("최근 2개 정규학기 평균평점 : 2.12"));
    GradeStats one = s;
    one.semestercount = 1;
    // With a single regular semester there is no label, rather than one with a blank figure.
    EXPECT_FALSE(recentAverageLabel(one));
    EXPECT_EQ(fCreditsLabel(3), QStringLiteral("F학점 3학점 포함한 이수학점"));
    EXPECT_EQ(fCoursesMessage(s),
              QStringLiteral("입력하신 누적성적에 F학점을 받은 과목이 있습니다!\r\n\r\n학점계산기에서는 편의상 "
                             "F학점을 이수학점에 포함해 보여줍니다. 하지만, 실제 이수학점에 F학점은 포함되지 "
                             "않음을 유의해 주십시오.\r\n\r\n※ 입력하신 누적성적의 실제 이수학점은 [6] 입니다."));
}

TEST(GradeScale, CommandLineNamesAGradeSheet)
{
    // The ending must be wholly lower or wholly upper case, and a closing quote after it prevents
    // the match.
    const struct {
        const char *line;
        bool sheet;
    } cases[] = {{"/home/a/성적.tvl2", true},  {"/home/a/성적.TVL2", true}, {"/home/a/성적.Tvl2", false},
                 {"/home/a/성적.tvL2", false}, {"\"/home/a/b.tvl2\"", false}, {"", false},
                 {".tvl2", true},              {"/home/a/b.tvl", false}};
    for (const auto &c : cases)
        EXPECT_EQ(namesGradeSheet(QString::fromUtf8(c.line)), c.sheet) << c.line;
}
