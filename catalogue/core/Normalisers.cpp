// The field normalisers; the number and text rules are the old runtime's (common/core/Text.h).
#include "catalogue/core/Normalisers.h"

#include "common/core/Bookkeeping.h"
#include "common/core/Text.h"
#include "common/core/TimeText.h"

#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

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

namespace {

// A meeting of a class-time cell: its day letter and the half hours it takes, counted from
// midnight (0 is 00:00, 48 the next midnight), first inclusive, end exclusive.
struct HalfMeeting
{
    QChar day;
    int first = 0, end = 0;
    bool operator==(const HalfMeeting &) const = default;
};

// A number of half hours as a period text: 3 -> "1.5", -3 -> "-1.5".
QString halvesText(int halves)
{
    const int whole = std::abs(halves) / 2;
    return (halves < 0 ? QStringLiteral("-") : QString()) + QString::number(whole)
           + (std::abs(halves) % 2 ? QStringLiteral(".5") : QString());
}

// The meeting as a time label segment in the range form: start period (0 is 08:00), "-",
// length in hours.
QString meetingLabel(const HalfMeeting &m)
{
    return QString(m.day) + halvesText(m.first - 16) + QLatin1Char('-') + halvesText(m.end - m.first);
}

// Any space of any script (no-break, ideographic, thin …), tabs and line breaks.
bool isBlank(QChar c) { return c.isSpace(); }

bool isSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char(',') || isBlank(c); }

// "-" and the dashes a word processor or a server puts in its place: hyphens and figure, en
// and em dashes (U+2010 to U+2014), the minus sign and the full-width hyphen-minus.
bool isDash(QChar c)
{
    return c == QLatin1Char('-') || common::isDashForMinus(c);
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The day letters of the reader of times, 월 to 일.
bool isDay(QChar c)
{
    constexpr std::u16string_view kDayLetters = u"월화수목금토일";
    return kDayLetters.find(c.unicode()) != std::u16string_view::npos;
}

// Reads the cell from a position on; every reading step leaves `at` past what it took, or
// returns false (the caller starts again from where it stood).
class CellReader
{
    static constexpr long long kMillion = 1000000;
    using Spans = QVarLengthArray<std::pair<int, int>, 4>;

public:
    explicit CellReader(const QString &cell) : s(cell) {}

    // One meeting form at `from`: day letters (several, also joined by "," or blanks, share the
    // time after them), then a clock range "(09:00-10:15)" or periods "5,6" / "3-1.5". On
    // success the meetings are appended and the position past the form returned.
    std::optional<qsizetype> meetingAt(qsizetype from, QList<HalfMeeting> &out) const
    {
        qsizetype at = from;
        // Kept on the stack: every row of an export passes here.
        QVarLengthArray<QChar, 8> days;
        while (at < s.size() && isDay(s[at]))
            days.append(s[at++]);
        if (days.isEmpty())
            return std::nullopt;
        // More day letters after "," or blanks: "화,목(13:00-14:15)", "월, 수(…)".
        for (;;) {
            qsizetype next = at;
            while (next < s.size() && (s[next] == QLatin1Char(',') || isBlank(s[next])))
                ++next;
            if (next == at || next >= s.size() || !isDay(s[next]))
                break;
            at = next;
            while (at < s.size() && isDay(s[at]))
                days.append(s[at++]);
        }

        Spans spans; // half hours [first, end)
        std::pair<int, int> clock;
        std::optional<qsizetype> end = clockRangeAt(at, clock);
        if (end)
            spans.append(clock);
        else if (!(end = periodsAt(at, spans)))
            return std::nullopt;
        if (*end < s.size() && !isSeparator(s[*end]))
            return std::nullopt;
        for (const QChar day : days)
            for (const auto &[first, last] : spans)
                out.append({day, first, last});
        return end;
    }

private:
    // h:mm or hh:mm, a colon of either width; minutes from midnight, none past 24:00.
    std::optional<int> clockAt(qsizetype &at) const
    {
        qsizetype i = at;
        int h = 0, digits = 0;
        while (i < s.size() && isDigit(s[i]) && digits < 2) {
            h = h * 10 + s[i++].digitValue();
            ++digits;
        }
        if (digits == 0 || i >= s.size() || (s[i] != QLatin1Char(':') && s[i] != QChar(0xFF1A)))
            return std::nullopt;
        ++i;
        if (i + 1 >= s.size() || !isDigit(s[i]) || !isDigit(s[i + 1]))
            return std::nullopt;
        const int m = s[i].digitValue() * 10 + s[i + 1].digitValue();
        i += 2;
        if (m > 59 || h * 60 + m > 24 * 60)
            return std::nullopt;
        at = i;
        return h * 60 + m;
    }

    void skipBlanks(qsizetype &at) const
    {
        while (at < s.size() && isBlank(s[at]))
            ++at;
    }

    // Blanks, a parenthesis of either width or none, h:mm, a dash or "~", h:mm, the closing
    // parenthesis or none. The half hours the class touches: the start rounded down, the end up.
    std::optional<qsizetype> clockRangeAt(qsizetype at, std::pair<int, int> &span) const
    {
        skipBlanks(at);
        if (at < s.size() && (s[at] == QLatin1Char('(') || s[at] == QChar(0xFF08))) {
            ++at;
            skipBlanks(at);
        }
        const std::optional<int> from = clockAt(at);
        if (!from)
            return std::nullopt;
        skipBlanks(at);
        if (at >= s.size() || !(isDash(s[at]) || s[at] == QLatin1Char('~') || s[at] == QChar(0xFF5E)))
            return std::nullopt;
        ++at;
        skipBlanks(at);
        const std::optional<int> to = clockAt(at);
        if (!to || *to <= *from)
            return std::nullopt;
        // The closing parenthesis, blanks before it; without it the blanks are a separator.
        qsizetype close = at;
        skipBlanks(close);
        if (close < s.size() && (s[close] == QLatin1Char(')') || s[close] == QChar(0xFF09)))
            at = close + 1;
        span = {*from / 30, (*to + 29) / 30};
        return at;
    }

    // A period number: digits, a point and more digits or none ("5", "1.5", "1.25", "05", "5.");
    // in millionths of an hour. A number past any day stops growing there, for the bounds to
    // refuse; digits past the millionth are read as a millionth more, never as none.
    std::optional<long long> numberAt(qsizetype &at) const
    {
        qsizetype i = at;
        long long whole = 0;
        while (i < s.size() && isDigit(s[i]))
            whole = std::min(whole * 10 + s[i++].digitValue(), 1000LL);
        if (i == at)
            return std::nullopt;
        long long fraction = 0, scale = kMillion;
        if (i < s.size() && s[i] == QLatin1Char('.')) {
            ++i;
            bool finer = false;
            for (; i < s.size() && isDigit(s[i]); ++i) {
                if (scale > 1)
                    fraction += s[i].digitValue() * (scale /= 10);
                else if (s[i] != QLatin1Char('0'))
                    finer = true;
            }
            if (finer)
                ++fraction;
        }
        at = i;
        return whole * kMillion + fraction;
    }

    // Periods right after the day letters: items joined by ",", each a period (the hour that
    // begins there) or START-LENGTH; a start may carry a sign. The half hours they touch, as a
    // clock range's, the start rounded down and the end up ("1.25-1" is 09:00–10:30); the runs
    // of them one meeting each. One item out of bounds and none is read.
    std::optional<qsizetype> periodsAt(qsizetype at, Spans &spans) const
    {
        Spans items;
        for (;;) {
            bool negative = false;
            if (at < s.size() && isDash(s[at]) && at + 1 < s.size() && isDigit(s[at + 1])) {
                negative = true;
                ++at;
            }
            std::optional<long long> start = numberAt(at);
            if (!start)
                return std::nullopt;
            if (negative)
                *start = -*start;
            long long length = kMillion;
            if (at < s.size() && isDash(s[at])) {
                ++at;
                const std::optional<long long> l = numberAt(at);
                if (!l)
                    return std::nullopt;
                length = *l;
            }
            // The bounds of the reader of times, so that the stored range reads back as the
            // same half hours: a start from 00:00 up to (not at) the next midnight, a length of
            // more than nothing and at most a day. "월15,16" names an hour at midnight, which
            // is no start of Monday's: no meeting.
            if (*start < (long long)(common::kEarliestStart * kMillion)
                || *start >= (long long)(common::kLatestStart * kMillion) || length <= 0
                || length > (long long)(common::kLongestLength * kMillion))
                return std::nullopt;
            // Half hours from midnight: period 0 begins at 08:00, the 16th half hour.
            const long long from = 2 * *start, to = 2 * (*start + length);
            const int first = int(from >= 0 ? from / kMillion : -((-from + kMillion - 1) / kMillion)) + 16;
            const int end = int(to >= 0 ? (to + kMillion - 1) / kMillion : -(-to / kMillion)) + 16;
            items.append({first, end});
            if (!periodFollows(at))
                break;
            ++at;
        }
        std::sort(items.begin(), items.end());
        for (const auto &item : items) {
            if (!spans.isEmpty() && item.first <= spans.last().second)
                spans.last().second = std::max(spans.last().second, item.second);
            else
                spans.append(item);
        }
        return at;
    }

public:
    // "," goes on with the periods only where a period follows; otherwise it separates.
    bool periodFollows(qsizetype at) const
    {
        return at + 1 < s.size() && s[at] == QLatin1Char(',')
               && (isDigit(s[at + 1]) || (isDash(s[at + 1]) && at + 2 < s.size() && isDigit(s[at + 2])));
    }

private:
    const QString &s;
};

} // namespace

ClassTimes readClassTimes(const QString &cell)
{
    struct Piece
    {
        QString label;
        bool meeting = false;
        HalfMeeting half;
    };
    QList<Piece> pieces;
    auto add = [&pieces](const Piece &p) {
        // The export repeats a meeting that has two forms (lecture and lab at one time):
        // adjacent repeats are one meeting; a later repeat stays.
        if (!pieces.isEmpty()) {
            const Piece &last = pieces.last();
            const bool same = p.meeting ? last.meeting && last.half == p.half
                                        : !last.meeting && last.label == p.label;
            if (same)
                return;
        }
        pieces.append(p);
    };

    const CellReader reader(cell);
    QList<HalfMeeting> found;
    qsizetype at = 0;
    while (at < cell.size()) {
        if (isSeparator(cell.at(at))) {
            ++at;
            continue;
        }
        found.clear();
        if (const std::optional<qsizetype> end = reader.meetingAt(at, found)) {
            for (const HalfMeeting &m : found)
                add({meetingLabel(m), true, m});
            at = *end;
            continue;
        }
        // Not a meeting form: the word stays as it is, a token of its own. After day letters
        // the word holds the periods that a "," joins, as the meeting would have: "월15,16" is
        // kept and told whole, never as a meeting "월15" and a word "16".
        qsizetype wordEnd = at;
        for (;;) {
            while (wordEnd < cell.size() && !isSeparator(cell.at(wordEnd)))
                ++wordEnd;
            if (!isDay(cell.at(at)) || !reader.periodFollows(wordEnd))
                break;
            ++wordEnd;
        }
        add({cell.mid(at, wordEnd - at), false, {}});
        at = wordEnd;
    }

    ClassTimes out;
    QStringList all;
    for (const Piece &p : pieces) {
        all << p.label;
        // A kept word is told unless the reader of times reads it as the meeting it writes
        // (never a word and a block at once); "-" is the export's mark for no time.
        if (!p.meeting && p.label != QStringLiteral("-") && common::meetingsOf(p.label).isEmpty())
            ++out.unread;
    }
    out.label = all.isEmpty() ? QStringLiteral(" ") : all.join(QLatin1Char(' '));
    return out;
}

std::optional<QString> periodMeetings(const QString &meeting)
{
    QList<HalfMeeting> found;
    const std::optional<qsizetype> end = CellReader(meeting).meetingAt(0, found);
    if (!end || *end != meeting.size() || found.isEmpty())
        return std::nullopt;
    QStringList labels;
    for (const HalfMeeting &m : found)
        labels << meetingLabel(m);
    return labels.join(QLatin1Char(' '));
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
