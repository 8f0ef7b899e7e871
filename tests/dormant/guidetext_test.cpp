// The course-guide readers' text rules: time cells, HTML-to-text and the capacity cell.
#include "dormant/core/GuidePage.h"
#include "dormant/core/GuideTime.h"
#include "dormant/core/HtmlStrip.h"

#include <gtest/gtest.h>

namespace {

TEST(GuideTime, MeetingsGiveTheirHalfHourCellsInTheirDayColumn)
{
    struct Case {
        QString time;
        int columnBefore;
        QString stored, tokens;
        int columnAfter;
    };
    const Case cases[] = {
        {u"화3-1.5"_qs, 0, u"화3-1.5"_qs, u"(7,3)(8,3)(9,3)"_qs, 3},
        {u"목1,2"_qs, 0, u"목1,2"_qs, u"(3,5)(4,5)(5,5)(6,5)"_qs, 5},
        {u"월1-2 수1-2"_qs, 0, u"월1-2 수1-2"_qs, u"(3,2)(4,2)(5,2)(6,2)(3,4)(4,4)(5,4)(6,4)"_qs, 4},
        // Periods and a range in one meeting: every part of it, as the ranges it names.
        {u"월3,5-1.5"_qs, 0, u"월3-1 월5-1.5"_qs, u"(7,2)(8,2)(11,2)(12,2)(13,2)"_qs, 2},
        {u"월1-2,4"_qs, 0, u"월1-2 월4-1"_qs, u"(3,2)(4,2)(5,2)(6,2)(9,2)(10,2)"_qs, 2},
        {u"월1-1,x"_qs, 2, u"월1-1,x"_qs, u"null"_qs, 2},
        // Each meeting is rewritten on its own: the range of Monday stays a range, Wednesday stays.
        {u"월1-2 수3,4"_qs, 0, u"월1-2 수3,4"_qs, u"(3,2)(4,2)(5,2)(6,2)(7,4)(8,4)(9,4)(10,4)"_qs, 4},
        {u"화1 월3,5-1.5"_qs, 0, u"화1 월3-1 월5-1.5"_qs, u"(3,3)(4,3)(7,2)(8,2)(11,2)(12,2)(13,2)"_qs, 2},
        // A meeting without a day letter loses its first character and keeps the column before.
        {u"3-1"_qs, 0, u"3-1"_qs, u"(1,0)(2,0)"_qs, 0},
        {u"3-1"_qs, 6, u"3-1"_qs, u"(1,6)(2,6)"_qs, 6},
        {u"금1-1 3-1"_qs, 0, u"금1-1 3-1"_qs, u"(3,6)(4,6)(1,6)(2,6)"_qs, 6},
        // Four meetings are one: its first day letter and the numbers round its first "-".
        {u"월1-1 화2-1 수3-1 목4-1"_qs, 0, u"월1-1 화2-1 수3-1 목4-1"_qs, u"(3,2)(4,2)"_qs, 2},
        {u" "_qs, 3, u" "_qs, u"null"_qs, 3},
        {u"미정n"_qs, 3, u"미정n"_qs, u"null"_qs, 3},
        {u"TBA-N"_qs, 0, u"TBA-N"_qs, u"null"_qs, 0},
        // An item that is no number, or a row beyond 16 bits: no cells, the text kept as read.
        {u"월1,x"_qs, 2, u"월1,x"_qs, u"null"_qs, 2},
        {u"월0-20000"_qs, 0, u"월0-20000"_qs, u"null"_qs, 0},
    };
    for (const Case &c : cases) {
        int column = c.columnBefore;
        const dormant::GuideTime t = dormant::celltokens(c.time, column);
        EXPECT_EQ(t.stored, c.stored) << c.time.toStdString();
        EXPECT_EQ(t.tokens, c.tokens) << c.time.toStdString();
        EXPECT_EQ(column, c.columnAfter) << c.time.toStdString();
    }
}

TEST(HtmlStrip, TagsAndBlanksFoldIntoPlainText)
{
    const std::pair<QString, QString> cases[] = {
        {QString(), QString()},
        {u"<td>가&nbsp;&nbsp;나</td>"_qs, u"가 나"_qs},
        {u"<td>  a<br>b  </td>"_qs, u" a b "_qs},
        {u"a<BR>b"_qs, u"a b"_qs},
        {u"a<Br>b"_qs, u"a b"_qs},
        {u"a<br/>b"_qs, u"ab"_qs},
        {u"a &reg; b"_qs, u"a  b"_qs},
        {u"a&REG;b&Reg;"_qs, u"ab"_qs},
        {u"a < b"_qs, u"a < b"_qs},
        {u"a <x> b"_qs, u"a b"_qs},
        {u"&amp; &lt;x&gt; &quot; &#65; &nbsp"_qs, u"&amp; &lt;x&gt; &quot; &#65; &nbsp"_qs},
        {u"a\t\r\n\f\vb"_qs, u"a b"_qs},
        // No-break and ideographic spaces are text.
        {u"a\u00A0\u00A0b\u3000\u3000c"_qs, u"a\u00A0\u00A0b\u3000\u3000c"_qs},
        // Only ASCII letters match either case: a long s does not stand for "s".
        {u"a&nb\u017Fp;b"_qs, u"a&nb\u017Fp;b"_qs},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(dormant::htmlstrip(in), out) << in.toStdString();
}

TEST(GuidePage, CapacityAndEnrolmentAreWholeNumbersOrUnknown)
{
    struct Case {
        QString cell;
        std::optional<int> capacity, enrolled;
    };
    const Case cases[] = {
        {u"60 (58)"_qs, 60, 58},
        {u"2.5 (3.5)"_qs, 2, 4},
        {u"40"_qs, 40, std::nullopt},
        {u"40(35)(2)"_qs, 40, 35},
        {u" "_qs, std::nullopt, std::nullopt},
        {u"미정 (다수)"_qs, std::nullopt, std::nullopt},
        {u"32767 (32768)"_qs, 32767, std::nullopt},
        {u"-32768 (-32769)"_qs, -32768, std::nullopt},
        {u"1e9 (.5)"_qs, std::nullopt, 0},
    };
    for (const Case &c : cases) {
        const dormant::Capacity got = dormant::splitCapacity(c.cell);
        EXPECT_EQ(got.capacity, c.capacity) << c.cell.toStdString();
        EXPECT_EQ(got.enrolled, c.enrolled) << c.cell.toStdString();
    }
}

} // namespace
