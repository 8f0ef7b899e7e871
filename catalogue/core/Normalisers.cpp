// The field normalisers; the number and text rules are the old runtime's (common/core/Text.h).
#include "catalogue/core/Normalisers.h"

#include "common/core/Bookkeeping.h"
#include "common/core/Text.h"
#include "common/core/TimeText.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>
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
    // The server writes large capacities with a thousands separator: "1,200" is 1200.
    const double n = txt::val(txt::replaceAll(pieces.first(), QStringLiteral(","), QString()));
    // A leading number too large for a double overflowed the old runtime; it is no capacity.
    if (!std::isfinite(n))
        return std::nullopt;
    return txt::numText(n);
}

bool isCapacityCount(const QString &capacity)
{
    const QString piece = txt::replaceAll(capacity, QStringLiteral(" ("), QStringLiteral("/")).section(u'/', 0, 0);
    const auto digitAt = [&piece](qsizetype k) { return k < piece.size() && piece.at(k) >= u'0' && piece.at(k) <= u'9'; };
    qsizetype i = 0;
    while (i < piece.size() && piece.at(i) == u' ')
        ++i;
    if (!digitAt(i))
        return false;
    while (digitAt(i) || (i < piece.size() && piece.at(i) == u','))
        ++i;
    // "1.200": a fraction of a seat, or a thousands point; either way no count to trust.
    return !(i < piece.size() && piece.at(i) == u'.' && digitAt(i + 1));
}

QString creditsText(const QString &cell)
{
    if (common::isPlainCredits(cell))
        return cell;
    const std::optional<double> n = common::creditNumber(cell);
    return n ? txt::numText(*n) : QString();
}

namespace {

// One meeting of a class-time cell, in minutes from midnight.
struct ClockMeeting
{
    QChar day;
    int start = 0, end = 0;
};

// A number of half hours as a period text: 3 -> "1.5", -3 -> "-1.5".
QString halvesText(int halves)
{
    const int whole = std::abs(halves) / 2;
    return (halves < 0 ? QStringLiteral("-") : QString()) + QString::number(whole)
           + (std::abs(halves) % 2 ? QStringLiteral(".5") : QString());
}

// The meeting as a time label segment: the half hours it touches, the start rounded down and
// the end rounded up, so a class ending on the hour or the half hour ends there.
QString meetingLabel(const ClockMeeting &m)
{
    const int first = m.start / 30;       // start >= 0
    const int last = (m.end + 29) / 30;   // one past the last half hour touched
    return QString(m.day) + halvesText(first - 16) + QLatin1Char('-') + halvesText(last - first);
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char(',') || c.isSpace();
}

// Day letters, an optional blank, an optional parenthesis of either width, h:mm or hh:mm, "-"
// or "~", h:mm or hh:mm, the closing parenthesis; then the end of the cell or a separator.
// Colons and the dash of either width.
const QRegularExpression &meetingForm()
{
    static const QRegularExpression form(QStringLiteral(
        "([월화수목금토일]+)[ \\t]*[(（]?[ \\t]*(\\d{1,2})[:：](\\d{2})[ \\t]*[-~～－][ \\t]*"
        "(\\d{1,2})[:：](\\d{2})(?:[ \\t]*[)）])?(?=$|[/,\\s])"));
    return form;
}

// The minutes of an h:mm text, none past 24:00.
std::optional<int> clockMinutes(const QString &hours, const QString &minutes)
{
    const int h = hours.toInt(), m = minutes.toInt();
    if (m > 59 || h * 60 + m > 24 * 60)
        return std::nullopt;
    return h * 60 + m;
}

} // namespace

ClassTimes readClassTimes(const QString &cell)
{
    struct Piece
    {
        QString label;
        bool meeting = false;
        ClockMeeting clock;
    };
    QList<Piece> pieces;
    auto add = [&pieces](const Piece &p) {
        // The export repeats a meeting that has two forms (lecture and lab at one time):
        // adjacent repeats are one meeting; a later repeat stays.
        if (!pieces.isEmpty()) {
            const Piece &last = pieces.last();
            const bool same = p.meeting ? last.meeting && last.clock.day == p.clock.day
                                              && last.clock.start == p.clock.start && last.clock.end == p.clock.end
                                        : !last.meeting && last.label == p.label;
            if (same)
                return;
        }
        pieces.append(p);
    };

    const QRegularExpression &form = meetingForm();
    qsizetype at = 0;
    while (at < cell.size()) {
        if (isSeparator(cell.at(at))) {
            ++at;
            continue;
        }
        qsizetype wordEnd = at;
        while (wordEnd < cell.size() && !isSeparator(cell.at(wordEnd)))
            ++wordEnd;

        const QRegularExpressionMatch m =
            form.match(cell, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        const qsizetype end = m.hasMatch() ? m.capturedEnd() : -1;
        std::optional<int> from, to;
        if (end >= 0 && (end == cell.size() || isSeparator(cell.at(end)))) {
            from = clockMinutes(m.captured(2), m.captured(3));
            to = clockMinutes(m.captured(4), m.captured(5));
        }
        if (from && to && *to > *from) {
            for (const QChar day : m.captured(1)) {
                const ClockMeeting clock{day, *from, *to};
                add({meetingLabel(clock), true, clock});
            }
            at = end;
            continue;
        }
        // Not a meeting: the word stays as it is, a token of its own, never read as a time.
        add({cell.mid(at, wordEnd - at), false, {}});
        at = wordEnd;
    }

    ClassTimes out;
    QStringList all;
    for (const Piece &p : pieces) {
        all << p.label;
        if (!p.meeting && p.label != QStringLiteral("-")) // "-": the export's mark for no time
            ++out.unread;
    }
    out.label = all.isEmpty() ? QStringLiteral(" ") : all.join(QLatin1Char(' '));
    return out;
}

QString subnt(const QString &cell)
{
    return readClassTimes(cell).label;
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
