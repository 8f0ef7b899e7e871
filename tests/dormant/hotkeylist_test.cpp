/*
 * Checks how timetable rows become hot-key rows and what happens to those rows afterwards.
 * hotKeyRows turns courses into keyed rows, swapButtonsAtLoad works out which rows may move,
 * swapRows exchanges two of them and timeIniText writes the result as bytes. The tests need
 * neither window nor file: they build small lists with the helpers below and compare whole rows or
 * texts.
 */
#include "dormant/core/HotKeyList.h"

#include <gtest/gtest.h>

namespace {

using dormant::HotKeyRow;
using dormant::TimetableRow;

// A made-up course whose four fields all carry the number i, so a mixed-up row shows at once:
// course(3) is L3.000100, 003, 과목3, 교수3.
TimetableRow course(int i)
{
    return {QStringLiteral("L%1.000100").arg(i), QStringLiteral("00%1").arg(i), QStringLiteral("과목%1").arg(i),
            QStringLiteral("교수%1").arg(i)};
}

// A user block without a professor. hotKeyRows must give it no key, while swapButtonsAtLoad still
// counts it among the rows.
const TimetableRow kBlock{QStringLiteral("999.999"), QStringLiteral("001"), QStringLiteral("동아리"), QString()};

QList<TimetableRow> courses(int n)
{
    QList<TimetableRow> rows;
    for (int i = 1; i <= n; ++i)
        rows.append(course(i));
    return rows;
}

// Cuts each row down to its key and course number, such as "CTRL+1 L1.000100", enough to show
// which course got which key.
QStringList keysAndCourses(const QList<HotKeyRow> &rows)
{
    QStringList out;
    for (const HotKeyRow &r : rows)
        out << r.Skey + QLatin1Char(' ') + r.Scode1;
    return out;
}

TEST(HotKeyList, RowsTakeTheFirstSevenCoursesAndSkipUserBlocks)
{
    EXPECT_EQ(keysAndCourses(dormant::hotKeyRows(courses(3), 3)),
              (QStringList{"CTRL+1 L1.000100", "CTRL+2 L2.000100", "CTRL+3 L3.000100"}));
    const QList<HotKeyRow> nine = dormant::hotKeyRows(courses(9), 9);
    // Stops the test here if the size is wrong, as last() must not be called on an empty list.
    ASSERT_EQ(nine.size(), 7);
    EXPECT_EQ(nine.last(), (HotKeyRow{"CTRL+7", "L7.000100", "007", "과목7", "교수7"}));
    // A block between two courses is skipped; the courses after it move up one key.
    EXPECT_EQ(keysAndCourses(dormant::hotKeyRows({course(1), kBlock, course(2)}, 2)),
              (QStringList{"CTRL+1 L1.000100", "CTRL+2 L2.000100"}));
    // No courses counted: nothing listed, blocks or not.
    EXPECT_TRUE(dormant::hotKeyRows({kBlock}, 0).isEmpty());
    EXPECT_TRUE(dormant::hotKeyRows(courses(2), 0).isEmpty());
}

TEST(HotKeyList, ShortListsDisableTheSwapsBeyondTheirRows)
{
    struct Case {
        int rows, choclass;
        const char *down, *up; // '1' enabled, down1..down7 and up1..up7
    };
    // down[i] moves row i+1 down and up[i] moves it up. With three rows, rows 1 and 2 can go down
    // and rows 2 and 3 can go up, hence "1100000" and "0110000".
    const Case cases[] = {
        {3, 3, "1100000", "0110000"},
        {9, 9, "1111110", "0111111"},
        {7, 7, "1111110", "0111111"},
        {1, 1, "0000000", "0000000"},
        {6, 6, "1111100", "0111110"},
        // Blocks count with the rows: two courses and a block enable the pair of rows 2 and 3.
        {3, 2, "1100000", "0110000"},
        // No courses: the window's own state.
        {0, 0, "1111110", "0111111"},
        {2, 0, "1111110", "0111111"},
    };
    for (const Case &c : cases) {
        const dormant::SwapButtons b = dormant::swapButtonsAtLoad(c.rows, c.choclass);
        QString down, up;
        for (int i = 0; i < dormant::kHotKeys; ++i) {
            down += b.down[size_t(i)] ? QLatin1Char('1') : QLatin1Char('0');
            up += b.up[size_t(i)] ? QLatin1Char('1') : QLatin1Char('0');
        }
        EXPECT_EQ(down, QString::fromLatin1(c.down)) << c.rows << " " << c.choclass;
        EXPECT_EQ(up, QString::fromLatin1(c.up)) << c.rows << " " << c.choclass;
    }
}

TEST(HotKeyList, SwapsExchangeTheCoursesAndKeepTheKeys)
{
    const QList<HotKeyRow> start = dormant::hotKeyRows(courses(3), 3);
    QList<HotKeyRow> rows = start;
    // Positions count from 1, so rows 2 and 3 are rows[1] and rows[2].
    ASSERT_TRUE(dormant::swapRows(rows, 2, 3));
    EXPECT_EQ(rows[1], (HotKeyRow{"CTRL+2", "L3.000100", "003", "과목3", "교수3"}));
    EXPECT_EQ(rows[2], (HotKeyRow{"CTRL+3", "L2.000100", "002", "과목2", "교수2"}));
    ASSERT_TRUE(dormant::swapRows(rows, 3, 2));
    EXPECT_EQ(rows, start);
    // A pair reaching beyond the list changes nothing.
    EXPECT_FALSE(dormant::swapRows(rows, 3, 4));
    QList<HotKeyRow> none;
    EXPECT_FALSE(dormant::swapRows(none, 1, 2));
    EXPECT_EQ(rows, start);
}

TEST(HotKeyList, HandOffText)
{
    EXPECT_EQ(dormant::timeIniText(dormant::hotKeyRows(courses(3), 3)),
              QByteArray(" 3 \r\nL1.000100 001\r\nL2.000100 002\r\nL3.000100 003\r\n"));
    const QByteArray seven = dormant::timeIniText(dormant::hotKeyRows(courses(9), 9));
    EXPECT_TRUE(seven.startsWith(" 7 \r\n"));
    // One line for the count and seven for the courses, each ended by CR LF.
    EXPECT_EQ(seven.count("\r\n"), 8);
    EXPECT_TRUE(seven.endsWith("L7.000100 007\r\n"));
}

} // namespace
