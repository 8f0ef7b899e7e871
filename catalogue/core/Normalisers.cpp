// The field normalisers; the number and text rules are the old runtime's (common/core/Text.h).
#include "catalogue/core/Normalisers.h"

#include "common/core/Text.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace catalogue {

namespace {

const QString kDays = QStringLiteral("월화수목금토");

// The platform's strict conversion of a text to a number: the whole text must be one decimal
// number (blanks around it allowed); anything else, the empty text included, is no number.
std::optional<double> strictNumber(const QString &s)
{
    static const QRegularExpression number(
        QStringLiteral("^[ \\t]*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?[ \\t]*$"));
    if (!number.match(s).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double d = s.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// Rounding to a 16-bit integer, halves to the even neighbour; no value when it overflows.
std::optional<int> toInteger16(double d)
{
    if (!std::isfinite(d))
        return std::nullopt;
    const double r = std::nearbyint(d); // the default rounding mode is half to even
    if (r < std::numeric_limits<short>::min() || r > std::numeric_limits<short>::max())
        return std::nullopt;
    return static_cast<int>(r);
}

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
    QString result;
    // A damaged or hostile text can name thousands of segments each spanning the whole
    // 16-bit row range, gigabytes of text; no real course comes near this many cells.
    auto tooMany = [&cellBudget](int more) { return (cellBudget -= more) < 0; };
    if (rest.contains(QLatin1Char('-'))) {
        const QStringList parts = txt::split(rest, QStringLiteral("-"));
        const double a = txt::val(parts.value(0));
        const double d = txt::val(parts.value(1));
        const std::optional<int> first = toInteger16(2 * a + 1);
        const std::optional<int> last = toInteger16(2 * (a + d));
        if (!first || !last || tooMany(std::max(0, *last - *first + 1)))
            return std::nullopt;
        for (int row = *first; row <= *last; ++row)
            result += token(QString::number(row), column);
        return result;
    }
    for (const QString &item : txt::split(rest, QStringLiteral(","))) {
        const std::optional<double> v = strictNumber(item);
        if (!v || tooMany(2))
            return std::nullopt;
        result += token(txt::numText(2 * *v + 1), column);
        result += token(txt::numText(2 * *v + 2), column);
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
    if (timeDayColumn(txt::left(timelabel, 1)) == 0)
        return QStringLiteral(" ");

    QString result;
    int budget = kMostCells;
    int column = 0; // carries over to a segment that does not begin with a day letter
    for (QString segment : txt::split(timelabel, QStringLiteral(" "))) {
        segment = flattenMixedMeeting(segment);
        if (const int c = timeDayColumn(txt::left(segment, 1)); c != 0)
            column = c;
        const std::optional<QString> cells = meetingCells(txt::mid(segment, 2), column, budget);
        if (!cells)
            return std::nullopt;
        result += *cells;
    }
    return result;
}

} // namespace catalogue
