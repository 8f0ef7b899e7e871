// The print window's rules as tables: title, block copy, five-day arrangement, code and
// professor lines, view positions, picture layouts and the printed page's placement.
#include "files/core/PrintSheet.h"

#include <gtest/gtest.h>

using namespace files;

// The term code picks the wording after the year. A code outside 1, 2, S and W, such as x, still
// gives a title with the year but no term name, and a missing year gives the plain title even
// though a term is passed.
TEST(PrintSheet, TitleNamesTheCatalogueTerm)
{
    const struct {
        std::optional<QString> year;
        const char *term;
        const char *title;
    } cases[] = {
        {QStringLiteral("2014"), "1", "2014년 1학기 시간표"},
        {QStringLiteral("2014"), "2", "2014년 2학기 시간표"},
        {QStringLiteral("2014"), "S", "2014년 여름 계절학기 시간표"},
        {QStringLiteral("2014"), "W", "2014년 겨울 계절학기 시간표"},
        {QStringLiteral("2014"), "x", "2014년 학기 시간표"},
        {std::nullopt, "1", "Tavolin TimeTable"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.term);
        EXPECT_EQ(sheetTitle(c.year, QString::fromUtf8(c.term)), QString::fromUtf8(c.title));
    }
}

TEST(PrintSheet, MainBlockGeometryMapsOntoTheSheet)
{
    // Rows of 19 in the main window become rows of 30 on the sheet: top 59 is 21 + 2 * 19 and
    // gives 95 + 2 * 30 = 155. Heights lose one unit, so 57, three rows, gives 3 * 30 - 1 = 89.
    // Day columns step by 97 and become steps of 100: 173 is 76 + 97 and gives 249. A number off
    // these steps, or past the last row or day, has no counterpart.
    const struct {
        int main;
        std::optional<int> top, height, left;
    } cases[] = {
        {21, 95, std::nullopt, std::nullopt},
        {59, 155, std::nullopt, std::nullopt},
        {57, std::nullopt, 89, std::nullopt},
        {19, std::nullopt, 29, std::nullopt},
        {532, std::nullopt, 839, std::nullopt},     // 28 rows
        {21 + 19 * 27, 95 + 30 * 27, std::nullopt, std::nullopt},
        {21 + 19 * 28, std::nullopt, std::nullopt, std::nullopt}, // past the last row
        {76, std::nullopt, 119, 149},
        {173, 335, std::nullopt, 249},
        {464, std::nullopt, std::nullopt, 549},
        {561, std::nullopt, std::nullopt, 649},
        {658, std::nullopt, std::nullopt, std::nullopt},
        {0, std::nullopt, std::nullopt, std::nullopt},
        {20, std::nullopt, std::nullopt, std::nullopt},
    };
    // Each number goes through all three functions because one value can be valid in two roles: 76
    // is the first day's left edge and also a height of four rows, 4 * 30 - 1 = 119.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.main);
        EXPECT_EQ(printTop(c.main), c.top);
        EXPECT_EQ(printHeight(c.main), c.height);
        EXPECT_EQ(printLeft(c.main), c.left);
    }
}

TEST(PrintSheet, FiveDayArrangementWidensAndMovesEachWeekdayOnceAndBack)
{
    // Day k, counted from 0, moves from 149 + 100k to 149 + 120k, and its width grows from 99 to
    // 119. Friday (k = 4) thus goes from 549 to 629, while Monday keeps its left edge and only
    // widens.
    const struct {
        Span six, five;
    } cases[] = {
        {{149, 99}, {149, 119}},
        {{249, 99}, {269, 119}},
        {{349, 99}, {389, 119}},
        {{449, 99}, {509, 119}},
        {{549, 99}, {629, 119}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.six.left);
        EXPECT_EQ(fiveDaySpan(c.six, true), c.five);
        EXPECT_EQ(fiveDaySpan(c.five, false), c.six);
    }
    // Saturday and the design place of a hidden block stay.
    EXPECT_EQ(fiveDaySpan({649, 99}, true), (Span{649, 99}));
    EXPECT_EQ(fiveDaySpan({0, 99}, true), (Span{0, 99}));
    // The way back must leave this block alone as well, so a hidden block comes through switching
    // the arrangement on and off with its place and width unchanged.
    EXPECT_EQ(fiveDaySpan({0, 99}, false), (Span{0, 99}));
}

TEST(PrintSheet, CodeAndProfessorLinesComeAndGoExactly)
{
    // The blank stays when a section follows it. With nothing after the last blank the text is a
    // bare number, and in the third case the blank inside the number goes too.
    EXPECT_EQ(normalisedTooltip(QStringLiteral("3001.012 001")), QStringLiteral("3001.012 001"));
    EXPECT_EQ(normalisedTooltip(QStringLiteral("3001.012 ")), QStringLiteral("3001.012"));
    EXPECT_EQ(normalisedTooltip(QStringLiteral("30 01.012 ")), QStringLiteral("3001.012"));
    EXPECT_TRUE(isUserBlock(QStringLiteral("999.999 001")));
    // 3999.001 contains the digits 999 but is a catalogue number, so finding them somewhere in the
    // text is not enough to make a user block.
    EXPECT_FALSE(isUserBlock(QStringLiteral("3999.001 001")));

    // The caption has a lone carriage return of its own, while the code line is joined on with CR
    // LF. Taking the code line off again must leave that inner break as it was.
    const QString caption = QStringLiteral("자료구조\r043-101");
    const QString coded = withCodeLine(caption, QStringLiteral("3001.012 001"));
    EXPECT_EQ(coded, QStringLiteral("3001.012 001\r\n자료구조\r043-101"));
    EXPECT_EQ(withoutCodeLine(coded, QStringLiteral("3001.012 001")), caption);

    const QList<ProfessorRow> rows{
        {"3001.012", "001", "김민수"},
        {"3001.012", "002", "이영희"},
        {"3001.012", "001", " "},     // one character: no line
        {"3002.001", "001", "박철수"},
    };
    const struct {
        const char *tooltip;
        QStringList professors;
    } cases[] = {
        {"3001.012 001", {"김민수"}},
        {"3001.012 002", {"이영희"}},
        {"3001.012", {"김민수", "이영희"}}, // no section: every row of the number
        {"3001.012 003", {}},
        {"3001.012 001 x", {}},            // more than one blank matches nothing
        {"3002.001 001", {"박철수"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tooltip);
        const QStringList professors = professorsOf(QString::fromUtf8(c.tooltip), rows);
        EXPECT_EQ(professors, c.professors);
        // The professor lines go behind a caption that already has its code line, and removing
        // them must give back exactly that text. For two names the addition is CR LF, first name,
        // CR LF, second name; for an empty list nothing is added.
        const QString with = withProfessorLines(coded, professors);
        EXPECT_EQ(with, coded + (professors.isEmpty() ? QString() : QStringLiteral("\r\n") + professors.join("\r\n")));
        EXPECT_EQ(withoutProfessorLines(with, professors), coded);
    }
}

TEST(PrintSheet, ViewPositionsAndWheelNotches)
{
    // Each view moves both positions up by 280: 8 becomes -272 and then -552, 144 becomes -136 and
    // then -416. Positions exist for views 0 to 2 alone.
    EXPECT_EQ(viewTops(0), (ViewTops{8, 144}));
    EXPECT_EQ(viewTops(1), (ViewTops{-272, -136}));
    EXPECT_EQ(viewTops(2), (ViewTops{-552, -416}));
    EXPECT_FALSE(viewTops(3).has_value());
    EXPECT_FALSE(viewTops(-1).has_value());
    // The two directions are not mirror images. Down goes straight to view 2 from any view, while
    // up goes back one view at a time and stops at 0, so view 1 is reached by scrolling up from 2.
    const struct {
        int from, up, down;
    } cases[] = {{0, 0, 2}, {1, 0, 2}, {2, 1, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(scrollUp(c.from), c.up);
        EXPECT_EQ(scrollDown(c.from), c.down);
    }
}

TEST(PrintSheet, PictureLayoutAndQuestion)
{
    const QString first = QStringLiteral("지금 보이는 시간표를 그림 파일로 저장합니다. 계속하시겠습니까?");
    const QString monToThu = QStringLiteral("금요일에도 강의가 없으므로, 가독성을 위해 월요일부터 목요일까지의 시간표만 "
                                            "그림 파일로 저장합니다. 계속하시겠습니까?");
    const QString print = QStringLiteral("지금 보이는 시간표를 출력합니다. 계속하시겠습니까?");
    // Printing overrides the other flags and keeps the normal layout. Monday to Thursday needs the
    // smartphone picture, the five-day arrangement and a free Friday together; its width of 581 is
    // 701 less 120, one day's step in the five-day arrangement.
    const struct {
        bool forPrint, smartphone, fiveDay, friday;
        PictureLayout layout;
        QSize size;
        QString question;
    } cases[] = {
        {false, false, false, false, PictureLayout::Normal, {799, 958}, first},
        {false, false, true, false, PictureLayout::Normal, {799, 958}, first},
        {false, true, false, false, PictureLayout::Smartphone, {701, 871}, first},
        {false, true, true, true, PictureLayout::Smartphone, {701, 871}, first},
        {false, true, true, false, PictureLayout::MondayToThursday, {581, 871}, monToThu},
        {true, true, true, false, PictureLayout::Normal, {799, 958}, print},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.layout));
        const PictureLayout layout = pictureLayout(c.forPrint, c.smartphone, c.fiveDay, c.friday);
        EXPECT_EQ(layout, c.layout);
        EXPECT_EQ(layoutPlan(layout).picture, c.size);
        EXPECT_EQ(outputQuestion(c.forPrint, layout), c.question);
    }
}

TEST(PrintSheet, PagePlacementFollowsTheScale)
{
    // The scale shrinks width and height but not the top margin of 1000 twips. An inch has 1440
    // twips, so at 75% the height is 14400 * 0.75 = 10800 twips, and at 1200 dpi 10800 * 1200 /
    // 1440 = 9000 dots.
    const struct {
        const char *combo;
        int scale;
        QRectF twips;
        QRectF at1200dpi;
    } cases[] = {
        {"100%", 100, {0, 1000, 12015, 14400}, {0, 1000.0 * 1200 / 1440, 12015.0 * 1200 / 1440, 12000}},
        {"75%", 75, {0, 1000, 9011.25, 10800}, {0, 1000.0 * 1200 / 1440, 9011.25 * 1200 / 1440, 9000}},
        {"50%", 50, {0, 1000, 6007.5, 7200}, {0, 1000.0 * 1200 / 1440, 6007.5 * 1200 / 1440, 6000}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.combo);
        EXPECT_EQ(printScale(QString::fromUtf8(c.combo)), c.scale);
        EXPECT_EQ(printPlacement(c.scale), c.twips);
        EXPECT_EQ(printPlacementAt(c.scale, 1200), c.at1200dpi);
    }
}
