#include "common/core/TimeText.h"

#include "common/core/Text.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace common {

namespace {

const QString kWeekdays = QStringLiteral("월화수목금토일");
const char *const kWeekdayNames[] = {"월요일", "화요일", "수요일", "목요일", "금요일", "토요일", "일요일"};

// The length of a plain number at `from` in `text`: an optional sign, digits and at most one
// point, with a digit somewhere; 0 when none stands there. Read by hand: every selection and
// every add reads its course's time, and a pattern engine costs more than the rest of the plan.
qsizetype plainNumberAt(QStringView text, qsizetype from)
{
    qsizetype i = from;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            break;
    }
    return digits ? i - from : 0;
}

// A number written as a whole text: digits and at most one point, a sign where allowed.
std::optional<double> numberIn(QStringView text, bool signAllowed)
{
    if (text.isEmpty() || (!signAllowed && (text[0] == QLatin1Char('+') || text[0] == QLatin1Char('-'))))
        return std::nullopt;
    if (plainNumberAt(text, 0) != text.size())
        return std::nullopt;
    const double v = text.toDouble();
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

// `atMidnight`: a start at the midnight that ends the day fits too.
bool startFits(double start, bool atMidnight = false)
{
    return start >= kEarliestStart && (start < kLatestStart || (atMidnight && start == kLatestStart));
}

long long floorDiv(long long a, long long b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

// The rows of a time from `start` for `length` periods, read in whole minutes: the half hours
// it touches, as a class's clock times are placed. Nothing when it lasts no minute at all.
std::optional<RowSpan> rowsOf(double start, double length, bool atMidnight = false)
{
    if (!startFits(start, atMidnight) || !(length > 0) || length > kLongestLength)
        return std::nullopt;
    const long long from = std::llround(start * 60);
    const long long minutes = std::llround(length * 60);
    if (minutes < 1)
        return std::nullopt;
    const long long to = from + minutes;
    return RowSpan{floorDiv(from, 30) + 1, -floorDiv(-to, 30)};
}

// One item of a body: START-LENGTH, or a period (its hour).
struct Item {
    RowSpan rows;
    std::optional<RangeBody> range; // when written as START-LENGTH
};

std::optional<RangeBody> rangeIn(QStringView body);

std::optional<Item> readItem(QStringView item, bool atMidnight = false)
{
    if (const std::optional<RangeBody> r = rangeIn(item)) {
        const std::optional<RowSpan> rows = rowsOf(r->start, r->length, atMidnight);
        if (!rows)
            return std::nullopt;
        return Item{*rows, r};
    }
    // A period has no minus sign: a rest that begins with "-" is a range from before 08:00.
    const std::optional<double> p = item.startsWith(QLatin1Char('-')) ? std::nullopt : numberIn(item, true);
    if (!p)
        return std::nullopt;
    const std::optional<RowSpan> rows = rowsOf(*p, 1, atMidnight);
    if (!rows)
        return std::nullopt;
    return Item{*rows, std::nullopt};
}

bool isDash(QChar c)
{
    return isDashForMinus(c);
}

TimeSegment readSegment(const QString &text)
{
    TimeSegment seg;
    seg.text = text;
    const int weekday = weekdayOf(text.left(1));
    const QString body = text.mid(1);
    if (weekday < 0 || body.isEmpty())
        return seg;

    // Every item whole, or the segment is text: a part of a meeting is never kept alone.
    QVector<RowSpan> items;
    std::optional<RangeBody> range;
    qsizetype count = 0;
    for (const QStringView w : QStringView(body).tokenize(QLatin1Char(','))) {
        ++count;
        const std::optional<Item> item = readItem(w);
        if (!item)
            return seg;
        items.append(item->rows);
        if (item->range)
            range = item->range;
    }
    seg.weekday = weekday;
    seg.items = items;
    if (count == 1 && range) {
        seg.form = TimeSegment::Form::Range;
        seg.first = items[0].first;
        seg.last = items[0].last;
        seg.startText = range->startText;
        seg.start = range->start;
        seg.length = range->length;
    } else {
        seg.form = TimeSegment::Form::List;
    }
    return seg;
}

std::optional<RangeBody> rangeIn(QStringView body)
{
    // The start is a whole number, its sign included ("-1-1" is 07:00 for an hour), then "-"
    // and the length, a number without a sign; nothing else.
    const qsizetype n = plainNumberAt(body, 0);
    if (n == 0 || n >= body.size() || body[n] != QLatin1Char('-'))
        return std::nullopt;
    const QStringView startText = body.left(n);
    const std::optional<double> start = numberIn(startText, true);
    const std::optional<double> length = numberIn(body.mid(n + 1), false);
    if (!start || !length || !(*length > 0))
        return std::nullopt;
    return RangeBody{startText.toString(), *start, *length};
}

} // namespace

std::optional<RangeBody> readRange(const QString &body) { return rangeIn(body); }

std::optional<RowSpan> readPeriodItem(QStringView item, bool startAtMidnight)
{
    const std::optional<Item> read = readItem(item, startAtMidnight);
    return read ? std::optional<RowSpan>(read->rows) : std::nullopt;
}

QString shownTime(const QString &stored)
{
    if (!stored.contains(QChar(kJoiningBlank)) && !stored.contains(QChar(kWordJoiner)))
        return stored;
    QString out = stored;
    out.replace(QChar(kJoiningBlank), QLatin1Char(' '));
    out.remove(QChar(kWordJoiner));
    return out;
}

QString plainTimeText(const QString &text)
{
    // Most texts are plain already: they are handed on without a copy.
    if (std::none_of(text.begin(), text.end(), [](QChar c) {
            return (c != QLatin1Char(' ') && c.isSpace()) || isDash(c) || c == QChar(kWordJoiner);
        }))
        return text;
    QString out = text;
    out.remove(QChar(kWordJoiner));
    for (QChar &c : out) {
        if (c != QLatin1Char(' ') && c.isSpace())
            c = QLatin1Char(' ');
        else if (isDash(c))
            c = QLatin1Char('-');
    }
    return out;
}

int weekdayOf(const QString &letter)
{
    if (letter.size() != 1)
        return -1;
    return int(kWeekdays.indexOf(letter));
}

int boardColumnOf(int weekday) { return weekday >= 0 && weekday < kSunday ? weekday + 2 : 0; }

QString weekdayName(int weekday)
{
    if (weekday < 0 || weekday > kSunday)
        return QString();
    return QString::fromUtf8(kWeekdayNames[weekday]);
}

QStringList timeSegmentTexts(const QString &text)
{
    if (text.isEmpty())
        return {};
    QString plain = text;
    for (QChar &c : plain) {
        if (c != QLatin1Char(' ') && c != QChar(kJoiningBlank) && c.isSpace())
            c = QLatin1Char(' ');
        else if (isDash(c))
            c = QLatin1Char('-');
    }
    return plain.split(QLatin1Char(' '));
}

QString storedTimeText(const QString &text) { return timeSegmentTexts(text).join(QLatin1Char(' ')); }

QVector<TimeSegment> readTimeText(const QString &text)
{
    QVector<TimeSegment> out;
    for (const QString &piece : timeSegmentTexts(text)) {
        if (!piece.isEmpty())
            out.append(readSegment(piece));
    }
    return out;
}

QVector<Meeting> meetingsOf(const QVector<TimeSegment> &segments)
{
    QVector<Meeting> out;
    auto add = [&out](const Meeting &m) {
        if (!out.contains(m))
            out.append(m);
    };
    for (const TimeSegment &seg : segments) {
        if (seg.form == TimeSegment::Form::Range) {
            add({seg.weekday, seg.first, seg.last});
        } else if (seg.form == TimeSegment::Form::List) {
            // Rows that follow each other are one meeting.
            QVector<long long> rows;
            for (const RowSpan &item : seg.items)
                for (long long r = item.first; r <= item.last; ++r)
                    rows.append(r);
            std::sort(rows.begin(), rows.end());
            rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
            for (qsizetype i = 0; i < rows.size();) {
                qsizetype j = i;
                while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
                    ++j;
                add({seg.weekday, rows[i], rows[j]});
                i = j + 1;
            }
        }
    }
    return out;
}

bool overlaps(const Meeting &a, const Meeting &b)
{
    return a.weekday == b.weekday && a.first <= b.last && b.first <= a.last;
}

std::optional<Meeting> firstShared(const QVector<Meeting> &a, const QVector<Meeting> &b)
{
    for (const Meeting &m : a)
        for (const Meeting &n : b)
            if (overlaps(m, n))
                return m;
    return std::nullopt;
}

QStringList unreadParts(const QVector<TimeSegment> &segments)
{
    QStringList out;
    for (const TimeSegment &seg : segments)
        if (!seg.isMeeting())
            out << seg.text;
    return out;
}

QString clockAfterHalfHours(long long halfHours)
{
    constexpr long long kDay = 24 * 60;
    // Far past any day a time text can name; kept in range so that the minutes cannot overflow.
    halfHours = std::clamp(halfHours, -1000000LL, 1000000LL);
    long long minutes = 8 * 60 + halfHours * 30;
    QString prefix;
    // Midnight itself ends the day it closes.
    if (minutes > kDay) {
        prefix = QStringLiteral("다음 날 ");
        minutes %= kDay;
    } else if (minutes < 0) {
        prefix = QStringLiteral("전날 ");
        minutes = ((minutes % kDay) + kDay) % kDay;
    }
    return prefix + QStringLiteral("%1:%2")
                        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString rowClock(long long row) { return clockAfterHalfHours(row - 1); }

QString rowEndClock(long long row) { return clockAfterHalfHours(row); }

QString meetingText(int weekday, long long first, long long last)
{
    return weekdayName(weekday) + QLatin1Char(' ') + rowClock(first) + QLatin1Char('~') + rowEndClock(last);
}

} // namespace common
