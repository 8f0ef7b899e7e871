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
qsizetype plainNumberAt(const QString &text, qsizetype from)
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

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'); }

// A number written as a whole text, blanks around it allowed.
std::optional<double> numberIn(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || plainNumberAt(t, 0) != t.size())
        return std::nullopt;
    const double v = t.toDouble();
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

bool startFits(double start) { return start >= kEarliestStart && start < kLatestStart; }

TimeSegment readSegment(const QString &text)
{
    TimeSegment seg;
    seg.text = text;
    const int weekday = weekdayOf(text.left(1));
    const QString body = text.mid(1);
    if (weekday < 0 || body.isEmpty())
        return seg;

    if (body.contains(QLatin1Char('-'))) {
        const std::optional<RangeBody> r = readRange(body);
        if (!r || !startFits(r->start) || !std::isfinite(r->length) || std::abs(r->length) > kLongestLength)
            return seg;
        seg.form = TimeSegment::Form::Range;
        seg.weekday = weekday;
        seg.first = txt::roundEven(2 * r->start + 1);
        seg.last = txt::roundEven(2 * (r->start + r->length));
        return seg;
    }

    QVector<double> periods;
    for (const QString &item : body.split(QLatin1Char(','))) {
        const std::optional<double> p = numberIn(item);
        if (!p || !startFits(*p))
            return seg;
        periods.append(*p);
    }
    seg.form = TimeSegment::Form::List;
    seg.weekday = weekday;
    seg.periods = periods;
    return seg;
}

} // namespace

std::optional<RangeBody> readRange(const QString &body)
{
    // The start is a whole number, its sign included ("-1-1" is 07:00 for an hour); the length
    // is read by its leading number, as a joined "1-1.5,3" always was.
    qsizetype i = 0;
    while (i < body.size() && isBlank(body[i]))
        ++i;
    const qsizetype n = plainNumberAt(body, i);
    if (n == 0)
        return std::nullopt;
    const QString startText = body.mid(i, n);
    i += n;
    while (i < body.size() && isBlank(body[i]))
        ++i;
    if (i >= body.size() || body[i] != QLatin1Char('-'))
        return std::nullopt;
    const std::optional<double> start = numberIn(startText);
    if (!start)
        return std::nullopt;
    return RangeBody{startText, *start, txt::val(body.mid(i + 1))};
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

QVector<TimeSegment> readTimeText(const QString &text)
{
    QVector<TimeSegment> out;
    for (const QString &piece : text.split(QLatin1Char(' '))) {
        if (!piece.isEmpty())
            out.append(readSegment(piece));
    }
    return out;
}

QVector<Meeting> meetingsOf(const QVector<TimeSegment> &segments)
{
    QVector<Meeting> out;
    auto add = [&out](const Meeting &m) {
        if (m.last >= m.first && !out.contains(m))
            out.append(m);
    };
    for (const TimeSegment &seg : segments) {
        if (seg.form == TimeSegment::Form::Range) {
            add({seg.weekday, seg.first, seg.last});
        } else if (seg.form == TimeSegment::Form::List) {
            // Each period is its hour; hours that follow each other are one meeting.
            QVector<long long> rows;
            for (double p : seg.periods)
                for (double r : {2 * p + 1, 2 * p + 2})
                    rows.append(txt::roundEven(r));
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
