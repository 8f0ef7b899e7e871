// The field normalisers; the number and text rules are the old runtime's (common/core/Text.h).
#include "catalogue/core/Normalisers.h"

#include "common/core/Bookkeeping.h"
#include "common/core/Text.h"
#include "common/core/TimeText.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace catalogue {

namespace {

const QString kDays = QStringLiteral("월화수목금토");


QString token(const QString &row, int column)
{
    return QLatin1Char('(') + row + QLatin1Char(',') + QString::number(column) + QLatin1Char(')');
}

} // namespace

QString subn(const QString &cell)
{
    if (cell.isEmpty() || cell == QStringLiteral("***"))
        return QStringLiteral(" ");
    return cell;
}

QString subnd(const QString &room)
{
    if (room.isEmpty() || room == QStringLiteral("-"))
        return QStringLiteral(" ");
    return room;
}

std::optional<QString> forjungwon(const QString &capacity)
{
    QString s = txt::replaceAll(capacity, QStringLiteral(" ("), QStringLiteral("/"));
    s = txt::replaceAll(s, QStringLiteral(")"), QString());
    const QStringList pieces = txt::split(s, QStringLiteral("/"));
    if (pieces.isEmpty())
        return std::nullopt;
    // The server writes large capacities with a thousands separator: "1,200" is 1200.
    const double n = txt::val(txt::replaceAll(pieces.first(), QStringLiteral(","), QString()));
    // A leading number too large for a double overflowed the old runtime; it is no capacity.
    if (!std::isfinite(n))
        return std::nullopt;
    return txt::numText(n);
}

std::optional<double> capacityCount(const QString &capacity)
{
    // Digits of any width are digits, as in the credits cell; the full-width comma and point
    // are the comma and the point.
    QString piece = txt::replaceAll(capacity, QStringLiteral(" ("), QStringLiteral("/")).section(u'/', 0, 0);
    for (QChar &c : piece) {
        if (c.isDigit() && c.unicode() > 0x7F)
            c = QChar(u'0' + c.digitValue());
        else if (c.unicode() == 0xFF0C)
            c = u',';
        else if (c.unicode() == 0xFF0E)
            c = u'.';
    }
    const auto digitAt = [&piece](qsizetype k) { return k < piece.size() && piece.at(k) >= u'0' && piece.at(k) <= u'9'; };
    qsizetype i = 0;
    while (i < piece.size() && piece.at(i).isSpace())
        ++i;
    if (!digitAt(i))
        return std::nullopt;
    QString digits;
    for (; digitAt(i) || (i < piece.size() && piece.at(i) == u','); ++i)
        if (piece.at(i) != u',')
            digits += piece.at(i);
    if (i < piece.size() && piece.at(i) == u'.' && digitAt(i + 1)) {
        qsizetype end = i + 1;
        bool zeros = true;
        for (; digitAt(end); ++end)
            zeros = zeros && piece.at(end) == u'0';
        // "40.0" is forty seats; "1.200" is a fraction of a seat or a thousands point, and
        // "1.000" may be either one seat or a thousand: no count to trust.
        if (!zeros || end - i - 1 == 3)
            return std::nullopt;
    }
    const double n = txt::val(digits);
    if (!std::isfinite(n))
        return std::nullopt;
    return n;
}

QString creditsText(const QString &cell)
{
    if (common::isPlainCredits(cell))
        return cell;
    const std::optional<double> n = common::creditNumber(cell);
    return n ? txt::numText(*n) : QString();
}

QString roomsByEntry(const ClassTimes &times, const QStringList &roomEntries)
{
    if (roomEntries.size() < 2 || roomEntries.size() != times.entries)
        return {};
    const QStringList segments = times.label.split(QLatin1Char(' '));
    // A meeting written again is the meeting before, as the readers of rooms count them.
    std::set<std::tuple<int, long long, long long>> seen;
    QStringList rooms;
    for (qsizetype i = 0; i < segments.size() && i < times.segmentEntry.size(); ++i) {
        for (const common::Meeting &m : common::meetingsOf(segments.at(i)))
            if (seen.insert({m.weekday, m.first, m.last}).second)
                rooms << roomEntries.at(times.segmentEntry.at(i));
    }
    // The rooms as written serve where the i-th meeting's room is the i-th written; an entry of
    // several meetings, or a told entry before a meeting ("월(TBA)/수(…)"), makes them shift.
    if (rooms.isEmpty() || (rooms.size() <= roomEntries.size() && rooms == roomEntries.mid(0, rooms.size())))
        return {};
    // One room for every meeting is written once, as the room text keeps it.
    if (std::all_of(rooms.begin(), rooms.end(), [&rooms](const QString &r) { return r == rooms.first(); }))
        return rooms.first();
    return rooms.join(QLatin1Char(','));
}

QString subnt(const QString &cell)
{
    return readClassTimes(cell).label;
}

// Far above any real timetable (six days of 28 half-hour rows is 168 cells).
constexpr int kMostCells = 20000;

std::optional<QString> meetingCells(const QString &rest, int column, int &cellBudget)
{
    // Read as any time is read; the day letter only carries the text to the reader, whose
    // meetings give the rows.
    const common::TimeSegment seg = common::readTimeText(QStringLiteral("월") + rest).value(0);
    if (!seg.isMeeting())
        return std::nullopt;
    QString result;
    for (const common::Meeting &m : common::meetingsOf(QVector<common::TimeSegment>{seg})) {
        // A damaged or hostile text can name thousands of segments; no real course comes near
        // this many cells.
        if ((cellBudget -= int(std::min(m.last - m.first + 1, 100000LL))) < 0)
            return std::nullopt;
        for (long long row = m.first; row <= m.last; ++row)
            result += token(QString::number(row), column);
    }
    return result;
}

int timeDayColumn(const QString &letter)
{
    if (letter.size() != 1)
        return 0;
    const int at = kDays.indexOf(letter);
    return at < 0 ? 0 : at + 2;
}

std::optional<QString> howtime(const QString &timelabel)
{
    QString result;
    int budget = kMostCells;
    // Each meeting in its own day's column. A Sunday meeting has no column and a segment that is
    // not a meeting (a word such as 원격, a day letter alone) has no cells: neither takes the
    // column of the segment before it.
    for (const QString &segment : txt::split(timelabel, QStringLiteral(" "))) {
        const int column = timeDayColumn(txt::left(segment, 1));
        if (column == 0)
            continue;
        const std::optional<QString> cells = meetingCells(txt::mid(segment, 2), column, budget);
        if (cells)
            result += *cells;
        else if (budget < 0)
            return std::nullopt;
    }
    // A label that does not begin with a day letter and names no cell says so with a blank.
    if (result.isEmpty() && common::weekdayOf(txt::left(timelabel, 1)) < 0)
        return QStringLiteral(" ");
    return result;
}

} // namespace catalogue
