// The field normalisers; the number and text rules are the old runtime's (common/core/Text.h).
#include "catalogue/core/Normalisers.h"

#include "common/core/Text.h"
#include "common/core/TimeText.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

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
    const double n = txt::val(pieces.first());
    // A leading number too large for a double overflowed the old runtime; it is no capacity.
    if (!std::isfinite(n))
        return std::nullopt;
    return txt::numText(n);
}

QString subnt(const QString &cell)
{
    QString work = cell.isEmpty() ? QStringLiteral(" ") : cell;

    const int paren = txt::instr(cell, QStringLiteral("("));
    if (paren > 1 && cell.size() > 1) {
        work = txt::replaceAll(cell, QStringLiteral("("), QString());
        work = txt::replaceAll(work, QStringLiteral(")"), QString());
        work = txt::replaceAll(work, QStringLiteral("/"), QStringLiteral(" "));
        const QStringList pieces = txt::split(work, QStringLiteral(" "));
        if (pieces.size() >= 2) {
            // The export repeats a meeting that has two forms (lecture and lab at one time);
            // adjacent repeats collapse into one.
            QStringList kept;
            for (qsizetype i = 0; i < pieces.size(); ++i) {
                if (i + 1 < pieces.size() && pieces[i] == pieces[i + 1])
                    continue;
                kept.append(pieces[i]);
            }
            // Blanks go between the meetings only; a trailing "/" or blank in the cell leaves
            // an empty last meeting, and its blank is dropped so no label ends in one.
            work = kept.join(QLatin1Char(' '));
            if (work.endsWith(QLatin1Char(' ')))
                work.chop(1);
        }
    }

    QString result;
    for (QString piece : txt::split(work, QStringLiteral(" "))) {
        if (piece.size() == 12) {
            // D HH:MM-HH:MM read by position.
            double start = txt::val(txt::mid(piece, 2, 2)) - 8;
            if (txt::mid(piece, 5, 2) == QStringLiteral("30"))
                start += 0.5;
            double end = txt::val(txt::mid(piece, 8, 2)) - 7;
            const QString endMinutes = txt::right(piece, 2);
            if (endMinutes == QStringLiteral("15"))
                end -= 0.5;
            if (endMinutes == QStringLiteral("20"))
                end -= 0.5;
            piece = txt::left(piece, 1) + txt::numText(start) + QLatin1Char('-')
                + txt::numText(end - start);
        }
        result += piece + QLatin1Char(' ');
    }
    if (result.endsWith(QLatin1Char(' ')))
        result.chop(1);
    return result;
}

// Far above any real timetable (six days of 28 half-hour rows is 168 cells).
constexpr int kMostCells = 20000;

std::optional<QString> meetingCells(const QString &rest, int column, int &cellBudget)
{
    // A damaged or hostile text can name thousands of segments; no real course comes near
    // this many cells.
    auto tooMany = [&cellBudget](long long more) { return (cellBudget -= int(std::min(more, 100000LL))) < 0; };
    // Read as any time is read; the day letter only carries the text to the reader.
    const common::TimeSegment seg = common::readTimeText(QStringLiteral("월") + rest).value(0);
    if (!seg.isMeeting())
        return std::nullopt;
    QString result;
    if (seg.form == common::TimeSegment::Form::Range) {
        if (tooMany(std::max(0LL, seg.last - seg.first + 1)))
            return std::nullopt;
        for (long long row = seg.first; row <= seg.last; ++row)
            result += token(QString::number(row), column);
        return result;
    }
    for (double v : seg.periods) {
        if (tooMany(2))
            return std::nullopt;
        result += token(txt::numText(2 * v + 1), column);
        result += token(txt::numText(2 * v + 2), column);
    }
    return result;
}

QString flattenMixedMeeting(const QString &segment)
{
    if (!segment.contains(QLatin1Char('-')) || !segment.contains(QLatin1Char(',')))
        return segment;
    QStringList items = txt::split(txt::mid(segment, 2), QStringLiteral(","));
    for (QString &item : items) {
        const int dash = txt::instr(item, QStringLiteral("-"));
        if (dash == 0)
            continue;
        const double a = txt::val(txt::left(item, dash - 1));
        item = txt::numText(a) + QLatin1Char(',') + txt::numText(a + 0.5);
    }
    return txt::left(segment, 1) + items.join(QLatin1Char(','));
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
    for (QString segment : txt::split(timelabel, QStringLiteral(" "))) {
        segment = flattenMixedMeeting(segment);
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
