// The class-time cell's reader: one pass over the cell by its grammar.
#include "common/core/ClassTimeCell.h"

#include "common/core/TimeText.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace common {

namespace {

// A meeting of a class-time cell: its day letter and the half hours it takes, counted from
// midnight (0 is 00:00, 48 the next midnight), first inclusive, end exclusive.
struct HalfMeeting
{
    QChar day;
    int first = 0, end = 0;
    bool operator==(const HalfMeeting &) const = default;
};

// No meeting of a cell runs past the midnight that ends its day: a time that would ("수14-16"
// read as a start and a length, from 22:00 for 16 hours) is what no class of the export is, and
// is no meeting.
constexpr int kMidnight = 48;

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

// The joiners of a cell, of either width: a Korean input method types "，" and "／" with
// full-width digits, and they join and part as "," and "/" do.
bool isComma(QChar c) { return c == QLatin1Char(',') || c == QChar(0xFF0C); }
bool isSlash(QChar c) { return c == QLatin1Char('/') || c == QChar(0xFF0F); }

bool isSeparator(QChar c) { return isSlash(c) || isComma(c) || isBlank(c); }

// "-" and the dashes a word processor or a server puts in its place: hyphens and figure, en
// and em dashes (U+2010 to U+2014), the minus sign and the full-width hyphen-minus.
bool isDash(QChar c)
{
    return c == QLatin1Char('-') || isDashForMinus(c);
}

// Digits of any width ("５"), read as the credits and capacity cells read them.
bool isDigit(QChar c) { return c.isDigit(); }

// The point of a number, of either width.
bool isPoint(QChar c) { return c == QLatin1Char('.') || c == QChar(0xFF0E); }

// The day letters of the reader of times, 월 to 일.
bool isDay(QChar c)
{
    constexpr std::u16string_view kDayLetters = u"월화수목금토일";
    return kDayLetters.find(c.unicode()) != std::u16string_view::npos;
}

// Reads the cell by its grammar (docs/architecture.md, "The class-time cell"). Each step looks
// only forward from where it stands and never past what a later step reads again, so that the
// whole cell is read in time proportional to its length.
class CellReader
{
    using Spans = QVarLengthArray<std::pair<int, int>, 4>;

public:
    // `throughMidnight`: a form that runs past midnight is read as the meetings it names (a
    // clock range that ends before it starts, or at 24:30, ends the next day; periods may start
    // at the midnight itself), so that what the cell tells as no time can be named with its
    // reason.
    explicit CellReader(const QString &cell, bool throughMidnight = false) : s(cell), m_throughMidnight(throughMidnight) {}

    // A meeting form at `from`, a day letter: its meetings appended and the position past it;
    // nothing when no form stands there. `daysEnd` is set past the day letters and their joiners
    // either way: a form can begin at none of the letters after the first, since they are
    // followed by the same text.
    std::optional<qsizetype> meetingAt(qsizetype from, QList<HalfMeeting> &out, qsizetype &daysEnd) const
    {
        qsizetype at = from;
        // Kept on the stack: every row of an export passes here.
        QVarLengthArray<QChar, 8> days;
        while (at < s.size() && isDay(s[at]))
            days.append(s[at++]);
        // More day letters after joiners ",", "/" or blanks: "화,목(…)", "화/목(…)", "월, 수(…)".
        for (;;) {
            qsizetype next = at;
            while (next < s.size() && isSeparator(s[next]))
                ++next;
            if (next == at || next >= s.size() || !isDay(s[next]))
                break;
            at = next;
            while (at < s.size() && isDay(s[at]))
                days.append(s[at++]);
        }
        daysEnd = at;
        if (days.isEmpty())
            return std::nullopt;

        Spans spans; // half hours [first, end)
        std::pair<int, int> clock;
        bool pointed = false;
        std::optional<qsizetype> end = clockRangeAt(at, clock, pointed);
        if (end) {
            // "13.30-15.00" is a clock range to a student and nothing else: as a start and a
            // length it would run past midnight. Where the periods read it too ("1.00-2.30", 09:00
            // for 2.3 hours), the cell does not say which it means, and it is told.
            Spans asPeriods;
            if (pointed && formAt(at, asPeriods).value_or(-1) >= *end)
                return std::nullopt;
            spans.append(clock);
        } else if (!(end = periodsAt(at, spans))) {
            return std::nullopt;
        }
        if (!endsForm(*end) || !withinDay(spans))
            return std::nullopt;
        for (const QChar day : days)
            for (const auto &[first, last] : spans)
                out.append({day, first, last});
        return end;
    }

    // The end of the word at `at`: the next separator or the end of the cell.
    qsizetype wordEnd(qsizetype at) const
    {
        while (at < s.size() && !isSeparator(s[at]))
            ++at;
        return at;
    }

private:
    // A form ends at a separator or the end of the cell (화(…)x and 월1; are no meeting).
    bool endsForm(qsizetype at) const { return at >= s.size() || isSeparator(s[at]); }

    bool withinDay(const Spans &spans) const
    {
        return m_throughMidnight || std::all_of(spans.begin(), spans.end(), [](const auto &span) { return span.second <= kMidnight; });
    }

    // Periods at `at` that make a whole meeting form of the day: the position past them.
    std::optional<qsizetype> formAt(qsizetype at, Spans &spans) const
    {
        const std::optional<qsizetype> end = periodsAt(at, spans);
        if (!end || !endsForm(*end) || !withinDay(spans))
            return std::nullopt;
        return end;
    }

    // h:mm or hh:mm, a colon of either width, or a point of either width ("13.30"); digits of
    // any width. Minutes from midnight, none past 24:00; `pointed` tells a point.
    std::optional<int> clockAt(qsizetype &at, bool &pointed) const
    {
        qsizetype i = at;
        int h = 0, digits = 0;
        while (i < s.size() && isDigit(s[i]) && digits < 2) {
            h = h * 10 + s[i++].digitValue();
            ++digits;
        }
        if (digits == 0 || i >= s.size())
            return std::nullopt;
        const bool point = isPoint(s[i]);
        if (!point && s[i] != QLatin1Char(':') && s[i] != QChar(0xFF1A))
            return std::nullopt;
        ++i;
        if (i + 1 >= s.size() || !isDigit(s[i]) || !isDigit(s[i + 1]))
            return std::nullopt;
        const int m = s[i].digitValue() * 10 + s[i + 1].digitValue();
        i += 2;
        if (m > 59 || h * 60 + m > (m_throughMidnight ? 48 : 24) * 60)
            return std::nullopt;
        at = i;
        pointed = pointed || point;
        return h * 60 + m;
    }

    void skipBlanks(qsizetype &at) const
    {
        while (at < s.size() && isBlank(s[at]))
            ++at;
    }

    // Blanks, a parenthesis of either width or none, h:mm, a dash or "~", h:mm, the closing
    // parenthesis or none. The half hours the class touches: the start rounded down, the end up.
    std::optional<qsizetype> clockRangeAt(qsizetype at, std::pair<int, int> &span, bool &pointed) const
    {
        skipBlanks(at);
        if (at < s.size() && (s[at] == QLatin1Char('(') || s[at] == QChar(0xFF08))) {
            ++at;
            skipBlanks(at);
        }
        const std::optional<int> from = clockAt(at, pointed);
        if (!from)
            return std::nullopt;
        skipBlanks(at);
        if (at >= s.size() || !(isDash(s[at]) || s[at] == QLatin1Char('~') || s[at] == QChar(0xFF5E)))
            return std::nullopt;
        ++at;
        skipBlanks(at);
        std::optional<int> to = clockAt(at, pointed);
        if (to && *to < *from && m_throughMidnight)
            *to += 24 * 60;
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

    // A character of a period item: digits, the point, a sign, a dash.
    static bool isItemChar(QChar c)
    {
        return isDigit(c) || isPoint(c) || c == QLatin1Char('+') || isDash(c);
    }

    // An item begins with a digit, or a sign, dash or point before one ("-1-1", ".5"): a "-"
    // after a comma that no digit follows is no period.
    bool itemBeginsAt(qsizetype at) const
    {
        return at < s.size()
               && (isDigit(s[at]) || (isItemChar(s[at]) && at + 1 < s.size() && isDigit(s[at + 1])));
    }

    // Two whole numbers, the second the larger ("9-12", "3-4"): after a blank a student reads
    // them as the hours from one to the other, of the clock or of the periods, never as a start
    // and a length.
    static bool isHourSpan(const QString &item)
    {
        const qsizetype dash = item.indexOf(QLatin1Char('-'));
        if (dash <= 0 || dash + 1 >= item.size())
            return false;
        const auto whole = [](QStringView digits) {
            return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        };
        const QStringView from = QStringView(item).left(dash), to = QStringView(item).mid(dash + 1);
        return whole(from) && whole(to) && to.toDouble() > from.toDouble();
    }

    // Periods after the day letters (blanks may stand between): items joined by "," (blanks
    // around it, repeated commas one joiner), each read as the reader of times reads an item,
    // so that a number means the same time in a cell and in a typed time; digits and points of
    // any width. "교시" may follow a list of periods ("월1,2교시"); after a range ("3-4교시",
    // periods 3 to 4 to a student) it is no meeting. The half hours they touch, the runs of
    // them one meeting each. One item that is no time and none is read.
    std::optional<qsizetype> periodsAt(qsizetype at, Spans &spans) const
    {
        const qsizetype letters = at;
        skipBlanks(at);
        const bool afterBlank = at > letters;
        Spans items;
        QString item;
        bool ranges = false;
        for (;;) {
            const qsizetype begin = at;
            while (at < s.size() && isItemChar(s[at]))
                ++at;
            if (at == begin)
                return std::nullopt;
            item.resize(at - begin);
            for (qsizetype k = begin; k < at; ++k) {
                const QChar c = s[k];
                item[k - begin] = isDash(c) ? QLatin1Char('-')
                                  : isPoint(c) ? QLatin1Char('.')
                                  : isDigit(c) ? QChar(u'0' + c.digitValue())
                                               : c;
            }
            const std::optional<RowSpan> rows = readPeriodItem(item, m_throughMidnight);
            if (!rows || (afterBlank && isHourSpan(item)))
                return std::nullopt;
            ranges = ranges || item.indexOf(QLatin1Char('-'), 1) > 0;
            // Rows from 1 at 08:00; half hours from 0 at midnight.
            items.append({int(rows->first) + 15, int(rows->last) + 16});
            // "," goes on with the periods only where an item follows; otherwise it separates.
            qsizetype next = at;
            skipBlanks(next);
            if (next >= s.size() || !isComma(s[next]))
                break;
            while (next < s.size() && (isComma(s[next]) || isBlank(s[next])))
                ++next;
            if (!itemBeginsAt(next))
                break;
            at = next;
        }
        if (QStringView(s).mid(at).startsWith(u"교시")) {
            if (ranges)
                return std::nullopt;
            at += 2;
        }
        std::sort(items.begin(), items.end());
        for (const auto &span : items) {
            if (!spans.isEmpty() && span.first <= spans.last().second)
                spans.last().second = std::max(spans.last().second, span.second);
            else
                spans.append(span);
        }
        return at;
    }

    const QString &s;
    const bool m_throughMidnight;
};

// The token a told stretch is kept as in the time text: the stretch as the cell writes it, so
// that the lists, the panel and the add's box show it so ("수 14-16"), and one token, so that no
// reader takes a part of it alone. Its blanks, of whatever kind, are no-break spaces, which join
// a token's words for every reader (as a "," would not: the cell has none there). A word the
// reader of times would place alone (a time past midnight, "목13-5"; a clock range with points
// that the periods read too, "월1.00-2.30") takes an unseen word joiner after its day letter,
// which keeps it text. The selection keeps no piece shorter than two characters, so a stretch
// of one character ("목" in "화(13:00-14:15)/목") takes a word joiner after it. A lone dash is
// the export's mark for no time and stays "-".
QString toldToken(const QString &cell, qsizetype from, qsizetype to)
{
    if (to - from == 1 && isDash(cell[from]))
        return QStringLiteral("-");
    QString out;
    out.reserve(to - from + 1);
    for (qsizetype at = from; at < to;) {
        if (isBlank(cell[at])) {
            out += QChar(kJoiningBlank);
            ++at;
            continue;
        }
        const qsizetype begin = at;
        while (at < to && !isBlank(cell[at]))
            ++at;
        const QString word = cell.mid(begin, at - begin);
        if (word.size() >= 2 && isDay(word[0]) && readTimeText(word).value(0).isMeeting())
            out += word.left(1) + QChar(kWordJoiner) + word.mid(1);
        else
            out += word;
    }
    if (out.size() < 2)
        out += QChar(kWordJoiner);
    return out;
}

} // namespace

ClassTimes readClassTimes(const QString &cell)
{
    struct Piece
    {
        QString label;
        bool meeting = false;
        HalfMeeting half;
        int entry = 0;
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

    ClassTimes out;
    const CellReader reader(cell);
    QList<HalfMeeting> found;
    int entry = 0;
    bool anything = false;        // a meeting or a stretch in the current entry or before
    qsizetype stretch = -1;       // where the open told stretch begins
    qsizetype stretchEnd = 0;     // past its last character that is no separator
    int stretchEntry = 0;
    auto closeStretch = [&] {
        if (stretch < 0)
            return;
        out.parts.append({stretch, stretchEnd, false, stretchEntry});
        add({toldToken(cell, stretch, stretchEnd), false, {}, stretchEntry});
        stretch = -1;
    };
    qsizetype at = 0;
    while (at < cell.size()) {
        const QChar c = cell.at(at);
        if (isSeparator(c)) {
            // A "/" between two forms begins the next entry of the cell.
            if (isSlash(c) && anything)
                ++entry, anything = false;
            ++at;
            continue;
        }
        if (stretch >= 0 && entry != stretchEntry)
            closeStretch();
        anything = true;
        qsizetype next = at;
        if (isDay(c)) {
            found.clear();
            qsizetype daysEnd = at;
            if (const std::optional<qsizetype> end = reader.meetingAt(at, found, daysEnd)) {
                closeStretch();
                out.parts.append({at, *end, true, entry});
                for (const HalfMeeting &m : found)
                    add({meetingLabel(m), true, m, entry});
                at = *end;
                continue;
            }
            next = daysEnd;
        }
        // No meeting begins here: the word (and, after day letters, the letters that would
        // have shared its time) belongs to the told stretch.
        if (stretch < 0) {
            stretch = at;
            stretchEntry = entry;
        }
        at = reader.wordEnd(next);
        stretchEnd = at;
    }
    closeStretch();
    out.entries = out.parts.isEmpty() ? 0 : entry + 1;

    QStringList all;
    for (const Piece &p : pieces) {
        all << p.label;
        out.segmentEntry << p.entry;
        if (p.meeting || p.label == QStringLiteral("-"))
            continue;
        // The stored time keeps the dashes as written; the add reads every dash as "-" (the
        // selection's time is plain) and names the token so.
        out.told << storedTimeText(p.label);
        ++out.unread;
    }
    out.label = all.isEmpty() ? QStringLiteral(" ") : all.join(QLatin1Char(' '));
    return out;
}


std::optional<QString> periodMeetings(const QString &meeting)
{
    QList<HalfMeeting> found;
    qsizetype daysEnd = 0;
    const std::optional<qsizetype> end = CellReader(meeting).meetingAt(0, found, daysEnd);
    if (!end || *end != meeting.size() || found.isEmpty())
        return std::nullopt;
    QStringList labels;
    for (const HalfMeeting &m : found)
        labels << meetingLabel(m);
    return labels.join(QLatin1Char(' '));
}

QList<PastMidnightForm> pastMidnightForms(const QString &text)
{
    // The cell's own walk over a text, with a reader that lets a form run on into the next day:
    // a form with blanks inside it ("월, 화(23:00-01:00)", "월 16-1") is one form here as there.
    const CellReader reader(text, true);
    QList<PastMidnightForm> out;
    QList<HalfMeeting> found;
    qsizetype at = 0;
    while (at < text.size()) {
        if (isSeparator(text.at(at))) {
            ++at;
            continue;
        }
        qsizetype next = at;
        if (isDay(text.at(at))) {
            found.clear();
            qsizetype daysEnd = at;
            if (const std::optional<qsizetype> end = reader.meetingAt(at, found, daysEnd)) {
                QStringList meetings;
                // Half hours from midnight; row 1 is the half hour from 08:00.
                for (const HalfMeeting &m : found)
                    if (m.end > kMidnight)
                        meetings << meetingText(weekdayOf(QString(m.day)), m.first - 15, m.end - 16);
                if (!meetings.isEmpty())
                    out.append({at, *end, meetings});
                at = *end;
                continue;
            }
            next = daysEnd;
        }
        at = reader.wordEnd(next);
    }
    return out;
}

QString storedTime(const QString &time)
{
    // Read as a person sees it: a word joiner or a no-break space of an earlier form is nothing
    // the cell's grammar knows.
    const QString shown = shownTime(time);
    const ClassTimes read = readClassTimes(shown);
    QString out;
    out.reserve(shown.size() + 4);
    qsizetype at = 0;
    for (const CellPart &part : read.parts) {
        out += QStringView(shown).mid(at, part.from - at);
        if (part.meeting)
            out += QStringView(shown).mid(part.from, part.to - part.from);
        else
            out += toldToken(shown, part.from, part.to);
        at = part.to;
    }
    out += QStringView(shown).mid(at);
    return out;
}

} // namespace common
