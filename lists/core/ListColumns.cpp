/*
 * Builds the column sets of the course lists and the weekly grid, and the texts of the cells that
 * are put together from several values. The list sets grow from one shared set of twelve columns,
 * either whole or cut to its first nine, so a change there reaches the current and the old layouts
 * alike. Nothing is kept between calls; each caller gets its own copy.
 */
#include "lists/core/ListColumns.h"

#include "common/core/Bookkeeping.h"
#include "common/core/Text.h"

#include <cmath>

namespace lists {

namespace {

// The twelve columns every current course list shares.
QVector<ColumnDef> commonColumns()
{
    // The order is part of the contract, since other code addresses these columns by number from
    // 1: `time` is 8 (kTimeColumn), `class` is 9 for the campus map, and `jungwon` is 11 for the
    // header sort.
    return {
        {"fullnum", QStringLiteral("교과목"), 60},
        {"subnum", QStringLiteral("강좌"), 40},
        {"name", QStringLiteral("과목명"), 180},
        {"prof", QStringLiteral("교수명"), 60},
        {"year", QStringLiteral("학년"), 50},
        {"att", QStringLiteral("분류"), 40},
        {"hak", QStringLiteral("학점"), 50},
        {"time", QStringLiteral("수업시간"), 120},
        {"class", QStringLiteral("강의실"), 60},
        {"section", QStringLiteral("영역"), 200},
        {"jungwon", QStringLiteral("정원(현원)"), 75},
        {"infobigo", QStringLiteral("비고"), 200},
    };
}

QVector<ColumnDef> firstNine()
{
    return commonColumns().mid(0, 9);
}

ColumnDef memoColumn() { return {"memo", QStringLiteral("사용자 메모"), 100}; }

int roundHalfEven(double v)
{
    return static_cast<int>(std::nearbyint(v)); // default rounding mode is to nearest, ties to even
}

} // namespace

QVector<ColumnDef> searchListColumns()
{
    auto c = commonColumns();
    c.append({"score", QStringLiteral("인기도"), 60});
    return c;
}

QVector<ColumnDef> timetableListColumns()
{
    auto c = commonColumns();
    c.append(memoColumn());
    return c;
}

QVector<ColumnDef> favouritesColumns() { return commonColumns(); }

QVector<ColumnDef> recycleColumns()
{
    // Built from nine columns rather than twelve because `section` and `infobigo` are 250 wide
    // here instead of 200.
    auto c = firstNine();
    c.append({"section", QStringLiteral("영역"), 250});
    c.append({"jungwon", QStringLiteral("정원(현원)"), 75});
    c.append({"infobigo", QStringLiteral("비고"), 250});
    c.append(memoColumn());
    return c;
}

QVector<ColumnDef> oldLayoutColumns(int generation)
{
    // The generations hold 9, 10, 11 and 12 columns in turn. A number outside 1 to 4 gives an
    // empty set, not the nine shared columns.
    auto c = firstNine();
    switch (generation) {
    case 1:
        break;
    case 2:
        c.append({"section", QStringLiteral("영역"), 250});
        break;
    case 3:
        c.append({"section", QStringLiteral("영역"), 250});
        c.append(memoColumn());
        break;
    case 4:
        c.append({"section", QStringLiteral("영역"), 200});
        c.append({"infobigo", QStringLiteral("비고"), 200});
        c.append(memoColumn());
        break;
    default:
        return {};
    }
    return c;
}

QVector<ColumnDef> timetableGridColumns(int gridWidthPx)
{
    // Six equal days and a period column 20 pixels narrower: a width of 700 gives 100 for each day
    // and 80 for `kyoshi`, 680 in all.
    const int day = roundHalfEven(gridWidthPx / 7.0);
    const int period = roundHalfEven(gridWidthPx / 7.0 - 20);
    return {
        {"kyoshi", QStringLiteral("교시"), period},
        {"mon", QStringLiteral("월요일"), day},
        {"tue", QStringLiteral("화요일"), day},
        {"wed", QStringLiteral("수요일"), day},
        {"thu", QStringLiteral("목요일"), day},
        {"fri", QStringLiteral("금요일"), day},
        {"sat", QStringLiteral("토요일"), day},
    };
}

QString capacityCell(const QString &capacity, const QString &enrolment)
{
    if (enrolment.isEmpty())
        return capacity;
    // The capacity stays in front because the header sort compares this column by its leading
    // number: "40 (35)" sorts as 40.
    return capacity + QStringLiteral(" (") + enrolment + QLatin1Char(')');
}

QString creditsCell(const QString &nouse1)
{
    // A text without "-" is taken whole.
    const QString credits = nouse1.section(QLatin1Char('-'), 0, 0);
    if (common::isPlainCredits(credits))
        return credits + QStringLiteral("학점");
    // A credit text of another form ("3학점", "１") shows the number it holds, once with its
    // unit; one that holds none shows no credits rather than a unit alone.
    const std::optional<double> n = common::creditNumber(credits);
    return n ? txt::numText(*n) + QStringLiteral("학점") : QStringLiteral(" ");
}

QString periodLabel(int row)
{
    if (row < 1 || row > kTimetableRows)
        return {};
    // Two rows share an hour, the odd one showing the period and the even one the clock: rows 5
    // and 6 both give 2, hence "2교시" and "10:00". Row 6 names the start of the hour, where
    // halfHourLabel(6) says "10:30".
    const int hourIndex = (row - 1) / 2; // 0 for rows 1 and 2
    if (row % 2 == 1)
        return QStringLiteral("%1교시").arg(hourIndex);
    return QStringLiteral("%1:00").arg(8 + hourIndex, 2, 10, QLatin1Char('0'));
}

QString halfHourLabel(int row)
{
    if (row < 1 || row > kTimetableRows)
        return {};
    // Row 28 gives 810 minutes, which is 13 hours and 30 minutes after 08:00: "21:30".
    const int minutes = (row - 1) * 30;
    return QStringLiteral("%1:%2")
        .arg(8 + minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace lists
