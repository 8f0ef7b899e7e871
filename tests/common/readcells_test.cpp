// The credit and capacity readings compared with the readings they replace, over cells made by
// combining the forms around the cases (blanks, signs, widths, units, separators), and the
// meeting a block stands for when touching meetings were joined.
#include "catalogue/core/Normalisers.h"
#include "common/core/Bookkeeping.h"
#include "common/core/MeetingRooms.h"
#include "common/core/Text.h"
#include "lists/core/ListColumns.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

QStringList combined(const QStringList &heads, const QStringList &numbers, const QStringList &tails)
{
    QStringList out;
    for (const QString &h : heads)
        for (const QString &n : numbers)
            for (const QString &t : tails)
                out << h + n + t;
    return out;
}

} // namespace

// The counter read the leading number of a credit text; it still does wherever that text begins
// with an ASCII digit or point. It differs only where the old reading was a false number: a
// text led by a sign ("-1" counted -1), a radix prefix ("&H10" counted 16), and full-width digits
// (counted 0), now read as the digits they are.
TEST(CreditReading, AgreesWithTheLeadingNumberWhereThatWasACount)
{
    const QStringList cells = combined({"", " ", "  ", "-", "+", "&H", "\u3000"},
                                       {"3", "0.5", "10", ".5", "1e1", "1 0", "", "１", "３．５", "x"},
                                       {"", "학점", "-3-0", " ", "학점-3-0", ",5"});
    for (const QString &cell : cells) {
        const QString lead = cell.trimmed();
        const bool ascii = !lead.isEmpty() && (lead.at(0).isDigit() || lead.at(0) == u'.') && lead.at(0).unicode() < 0x80;
        const double now = common::creditsOf(cell);
        if (ascii && cell.at(0) != u'\u3000') {
            EXPECT_EQ(now, txt::val(cell)) << cell.toStdString();
        } else if (lead.startsWith(u'-') || lead.startsWith(u'+') || lead.startsWith(u'&') || lead.startsWith(u'x')
                   || lead.isEmpty()) {
            EXPECT_EQ(now, 0) << cell.toStdString();
        }
    }
    const struct {
        const char *cell;
        double credits;
        const char *stored, *shown; // the catalogue's credit text, the list's credits cell
    } cases[] = {
        {"3", 3, "3", "3학점"},          {"0.5", 0.5, "0.5", "0.5학점"},  {"3.0", 3, "3.0", "3.0학점"},
        {"3학점", 3, "3", "3학점"},      {"１", 1, "1", "1학점"},         {"３．５", 3.5, "3.5", "3.5학점"},
        {"", 0, "", " "},                {"-1", 0, "", " "},              {"학점", 0, "", " "},
        {" 2", 2, "2", "2학점"},
    };
    for (const auto &c : cases) {
        const QString cell = QString::fromUtf8(c.cell);
        EXPECT_EQ(common::creditsOf(cell), c.credits) << c.cell;
        EXPECT_EQ(catalogue::creditsText(cell), QString::fromUtf8(c.stored)) << c.cell;
        EXPECT_EQ(lists::creditsCell(catalogue::creditsText(cell) + QStringLiteral("-3-0")), QString::fromUtf8(c.shown))
            << c.cell;
    }
}

// The capacity is read as before wherever the cell holds a whole count in ASCII digits; a cell
// that holds none gives no capacity instead of a number it does not hold ("정원없음" was 0, "1.200"
// was 1.2), and digits of other widths, blanks of other scripts and a fraction of zeros no longer
// hide a count ("４０" was no count, "4０" was 4).
TEST(CapacityReading, NoCapacityForACellWithoutACount)
{
    const struct {
        const char *cell;
        double seats; // -1: no count
    } cases[] = {
        {"40", 40},        {"40 (35)", 40},      {"25(10)", 25},      {"1,200", 1200},     {" 40", 40},
        {"40명", 40},      {"0", 0},             {"정원없음", -1},    {"1.200", -1},       {"-5", -1},
        {"４０", 40},      {"4０", 40},          {"40.0", 40},        {"\u00a040", 40},    {"\u300040 (3)", 40},
        {"１，２００", 1200}, {"40.00", 40},     {"1.000", -1},       {"40.5", -1},        {"정원없음 (3)", -1},
        {"1.5 (3)", -1},   {" ", -1},            {"－40", -1},
    };
    for (const auto &c : cases) {
        const std::optional<double> seats = catalogue::capacityCount(QString::fromUtf8(c.cell));
        EXPECT_EQ(seats.value_or(-1), c.seats) << c.cell;
        EXPECT_EQ(catalogue::isCapacityCount(QString::fromUtf8(c.cell)), c.seats >= 0) << c.cell;
    }
    // Combinations: a cell read as a count has the number the old reading gave the same cell in
    // ASCII digits, and a whole one; every cell the old reading gave a fraction, a sign or a zero
    // without a digit for is no count.
    for (const QString &cell : combined({"", " "}, {"40", "1,200", "1.2", "정원", "-3", "", "４"}, {"", " (35)", "(5)", "명"})) {
        if (cell.isEmpty())
            continue;
        const double old = txt::val(*catalogue::forjungwon(QString(cell).replace(u'４', u'4')));
        if (const std::optional<double> seats = catalogue::capacityCount(cell)) {
            EXPECT_EQ(*seats, old) << cell.toStdString();
            EXPECT_EQ(old, std::floor(old)) << cell.toStdString();
            EXPECT_GT(old, 0) << cell.toStdString();
        } else {
            EXPECT_TRUE(old != std::floor(old) || old <= 0) << cell.toStdString();
        }
    }
}

// A block stands for the meeting of the course's time at its day and hours; the rooms are
// counted over those meetings, so a meeting without a block and two touching meetings joined
// into one block move no room onto another meeting.
TEST(MeetingRooms, ABlockTakesTheRoomOfItsMeeting)
{
    const struct {
        const char *time;
        int weekday;
        long long first, last;
        int meeting;
    } cases[] = {
        {"일3-2 수3-1", 2, 7, 8, 1},        // Sunday has no block: Wednesday is still the second
        {"월14-1 화2-1", 1, 5, 6, 1},       // Monday 22:00 has no block
        {"월1-1 월2-1 수1-1", 0, 3, 6, 0},  // Monday's two meetings joined into one block
        {"월1-1 월2-1 수1-1", 2, 3, 4, 2},
        {"월1,3 수2-1", 0, 7, 8, 1},        // a list's second run
        {"월1-1", 3, 3, 4, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(common::MeetingRooms(QString::fromUtf8(c.time)).meetingAt(c.weekday, c.first, c.last), c.meeting)
            << c.time;
    EXPECT_EQ(common::roomOfMeeting(QStringLiteral("A,B"), 1), QStringLiteral("B"));
    EXPECT_EQ(common::roomOfMeeting(QStringLiteral("A"), 3), QStringLiteral("A"));
    EXPECT_EQ(common::roomOfMeeting(QStringLiteral("A,B"), 2), QStringLiteral("A,B"));
}
