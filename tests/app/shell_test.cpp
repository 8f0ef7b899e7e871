// The main window's widget-free rules: layout table, busy rule, centring, list columns.
#include "app/core/Shell.h"
#include "lists/core/ListColumns.h"

#include <gtest/gtest.h>

using namespace app;

// Feeds plain numbers and strings to the window's layout, centring and status rules and to the
// list column definitions, and compares the results with literal tables. No window is created and
// the tests share no state, so they can run in any order. Column lists are first flattened into
// one string by a helper, so a changed key, header, width or order shows up as a text difference.
TEST(ScreenLayout, FollowsTheScreenHeight)
{
    // Heights sit on both sides of each break: 964 still gets the full 14070 layout while 963.9
    // drops to 11070, and 767 keeps 11070 while 766 drops to 8430. The height is a double so that
    // a fraction below 964 can be tried.
    struct Case {
        double h;
        int heightTwips;
        int extraWidth;
        bool scrollbar;
        int shrink;
        bool wheel;
        bool listup;
    } cases[] = {
        {1080, 14070, 0, false, 0, false, false},
        {964, 14070, 0, false, 0, false, false},
        {963.9, 11070, 18, true, 0, true, true},
        {900, 11070, 18, true, 0, true, true},
        {767, 11070, 18, true, 0, true, true},
        {766, 8430, 18, true, 178, true, true},
        {720, 8430, 18, true, 178, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.h);
        const ScreenLayout l = layoutForScreenHeight(c.h);
        EXPECT_EQ(l.windowHeightTwips, c.heightTwips);
        EXPECT_EQ(l.extraWidthPx, c.extraWidth);
        EXPECT_EQ(l.scrollbarShown, c.scrollbar);
        EXPECT_EQ(l.scrollbarShrinkPx, c.shrink);
        EXPECT_EQ(l.wheelHook, c.wheel);
        EXPECT_EQ(l.listup1Shown, c.listup);
    }
    // The scroll step changes at the same break as the smallest layout, between 767 and 766.
    EXPECT_EQ(scrollStep(767), 100);
    EXPECT_EQ(scrollStep(766), 188);
}

TEST(ScreenLayout, HeightCorrectionByWindowsVersion)
{
    // Text that is not a version, including an empty string, must give 0, just as 4.0 does.
    const std::pair<const char *, int> cases[] = {
        {"6.1", 90}, {"6.2", 90}, {"6.3", 90}, {"6.0", 60}, {"5.1", 30},
        {"4.0", 0},  {"<Error>", 0}, {"", 0},
    };
    for (const auto &[text, extra] : cases)
        EXPECT_EQ(heightCorrection(QString::fromUtf8(text)), extra) << text;
}

TEST(ScreenLayout, CentringTruncatesHalves)
{
    // 1920 x 1080 px screen, a 946 x 938 px window: top 540*15 - 7035 - 230.
    const Position p = centredPosition(28800, 16200, 14190, 14070);
    // The 230 comes off the top only: top is 835, while left is plainly 14400 - 7095 = 7305.
    EXPECT_EQ(p.top, 8100 - 7035 - 230);
    EXPECT_EQ(p.left, 14400 - 7095);
    // An odd size halves down.
    EXPECT_EQ(centredPosition(1001, 1001, 3, 3).left, 500 - 1);
}

TEST(BusyRule, ClassifiesStatusTexts)
{
    // Busy needs the exact sentence, so one trailing space makes it false. Ready goes by a
    // capitalised Tavolin at the very start: the warning that has the name further in and the
    // lower-case text both fail. A text may be neither busy nor ready.
    const struct {
        QString text;
        bool busy;
        bool ready;
    } cases[] = {
        {QStringLiteral("검색 중입니다. 잠시만 기다려 주세요."), true, false},
        {QStringLiteral("검색 중입니다. 잠시만 기다려 주세요. "), false, false},
        {readyText(), false, true},
        {QStringLiteral("Tavolin을 초기화하고 있습니다. 잠시만 기다려 주세요."), false, true},
        {QStringLiteral("Tavolin 1.6B :: 교과목번호 010.001"), false, true},
        {QStringLiteral("주의! Tavolin에 현재 입력되어 있는 수강편람은 최신의 수강편람이 아닐 수 있습니다."), false, false},
        {QStringLiteral("사용자가 지정한 관심 강의 목록을 불러오는 중입니다."), false, false},
        {QStringLiteral("tavolin 1.6B"), false, false},
        {QString(), false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(isBusy(c.text), c.busy);
        EXPECT_EQ(isReady(c.text), c.ready);
    }
    // Only the two ends are compared; what stands between the parentheses is left open.
    EXPECT_TRUE(readyText().startsWith(QStringLiteral("Tavolin 1.6B :: Ready - Created by Brenwic (")));
    EXPECT_TRUE(readyText().endsWith(QLatin1Char(')')));
}

namespace {
QString describe(const QVector<lists::ColumnDef> &cols)
{
    // Each column becomes "key header width", for example "name 과목명 180", in list order.
    QStringList parts;
    for (const auto &c : cols)
        parts << QStringLiteral("%1 %2 %3").arg(c.key, c.header).arg(c.width);
    return parts.join(QStringLiteral(" | "));
}
} // namespace

TEST(ListColumns, EveryListHasItsColumns)
{
    const QString twelve = QStringLiteral(
        "fullnum 교과목 60 | subnum 강좌 40 | name 과목명 180 | prof 교수명 60 | year 학년 50 | "
        "att 분류 40 | hak 학점 50 | time 수업시간 120 | class 강의실 60 | section 영역 200 | "
        "jungwon 정원(현원) 75 | infobigo 비고 200");
    // Fields 0 to 8 run from fullnum to class. The last three are cut off because the older
    // layouts leave them out or give them other widths, such as section at 250 instead of 200.
    const QString nine = twelve.section(QStringLiteral(" | "), 0, 8);
    EXPECT_EQ(describe(lists::searchListColumns()), twelve + QStringLiteral(" | score 인기도 60"));
    EXPECT_EQ(describe(lists::timetableListColumns()), twelve + QStringLiteral(" | memo 사용자 메모 100"));
    EXPECT_EQ(describe(lists::favouritesColumns()), twelve);
    EXPECT_EQ(describe(lists::oldLayoutColumns(1)), nine);
    EXPECT_EQ(describe(lists::oldLayoutColumns(2)), nine + QStringLiteral(" | section 영역 250"));
    EXPECT_EQ(describe(lists::oldLayoutColumns(3)),
              nine + QStringLiteral(" | section 영역 250 | memo 사용자 메모 100"));
    EXPECT_EQ(describe(lists::oldLayoutColumns(4)),
              nine + QStringLiteral(" | section 영역 200 | infobigo 비고 200 | memo 사용자 메모 100"));
    EXPECT_EQ(describe(lists::recycleColumns()),
              nine + QStringLiteral(" | section 영역 250 | jungwon 정원(현원) 75 | infobigo 비고 250 | memo 사용자 메모 100"));
}

TEST(ListColumns, TimetableGridColumnsAndPeriodLabels)
{
    // Each day gets a seventh of the grid width and the period column 20 less, both rounded: 681 /
    // 7 = 97.29 gives 97 and 77.
    EXPECT_EQ(describe(lists::timetableGridColumns(681)),
              QStringLiteral("kyoshi 교시 77 | mon 월요일 97 | tue 화요일 97 | wed 수요일 97 | "
                             "thu 목요일 97 | fri 금요일 97 | sat 토요일 97"));
    // A grid of 700 px: 100 and 80; of 690 px: 98.57 and 78.57 round to 99 and 79.
    EXPECT_EQ(lists::timetableGridColumns(700).at(0).width, 80);
    EXPECT_EQ(lists::timetableGridColumns(690).at(0).width, 79);
    EXPECT_EQ(lists::timetableGridColumns(690).at(6).width, 99);
    QStringList labels;
    // Rows count from 1 and alternate: odd row r names period (r - 1) / 2, even row r the hour r /
    // 2 + 7, so row 27 is period 13 and row 28 is 21:00.
    for (int r = 1; r <= 28; ++r)
        labels << lists::periodLabel(r);
    EXPECT_EQ(labels.join(QLatin1Char(',')),
              QStringLiteral("0교시,08:00,1교시,09:00,2교시,10:00,3교시,11:00,4교시,12:00,5교시,13:00,"
                             "6교시,14:00,7교시,15:00,8교시,16:00,9교시,17:00,10교시,18:00,11교시,19:00,"
                             "12교시,20:00,13교시,21:00"));
}
