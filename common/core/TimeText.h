// The one reader of a course's time text ("월1-1.5 수1-1.5"): its segments, the meetings they
// stand for and the words in it that are not meetings. Everything that turns a time text into
// rows, cells, blocks, clock times or calendar events reads it through here.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace common {

// Days as the time text names them: 월 0 … 토 5, and 일 6, a day the board has no column for.
inline constexpr int kSunday = 6;
// The weekday of a day letter; -1 for any other text.
int weekdayOf(const QString &letter);
// The board's column of a weekday (월 2 … 토 7); 0 for Sunday and for none.
int boardColumnOf(int weekday);
// "월요일" … "일요일"; empty for any other number.
QString weekdayName(int weekday);

// The bounds of what a time text can mean: a meeting starts on its own day (period −8 is
// 00:00, 16 the next midnight) and lasts at most a day. A number past them is not a time, so
// no row is ever computed from it.
inline constexpr double kEarliestStart = -8, kLatestStart = 16, kLongestLength = 24;

// Rows first..last of a day, row 1 being 08:00–08:30; they may lie before row 1 or after row 28.
struct RowSpan {
    long long first = 0, last = 0;
    bool operator==(const RowSpan &) const = default;
};

// One meeting of a course: a weekday and the rows it covers.
struct Meeting {
    int weekday = 0;
    long long first = 0, last = 0;
    bool operator==(const Meeting &) const = default;
};

// A segment is a meeting (a Range or a List) or text that is not one; nothing else.
struct TimeSegment {
    enum class Form {
        Range,  // START-LENGTH in periods; START may be negative (before 08:00)
        List,   // items joined by ",": each a period (the hour that begins there) or a range
        Unread, // not a meeting: a word, a day letter alone, a number past the bounds, no length
    };
    QString text;          // as written
    int weekday = -1;      // of a Range or List
    Form form = Form::Unread;
    // The rows of each item in the order written (a Range has one), each the half hours its
    // time touches: a start at 09:15 takes the half hour from 09:00, an end at 10:15 the one to
    // 10:30. Every item has at least one row.
    QVector<RowSpan> items;
    // Range: its rows (items' one span), its start as written and read, and its length.
    long long first = 0, last = 0;
    QString startText;
    double start = 0, length = 0;

    int column() const { return form == Form::Unread ? 0 : boardColumnOf(weekday); }
    bool isMeeting() const { return form != Form::Unread; }
};

// A START-LENGTH body ("1-1.5", "-1-2"): its start as written and read, and its length.
struct RangeBody {
    QString startText;
    double start = 0, length = 0;
};
// Nothing when the body is not of that form: a start and a length, each a number written in
// digits and at most one point (the start may carry a sign), the length above zero.
std::optional<RangeBody> readRange(const QString &body);

// The rows of one item of a meeting's period part ("5", "1-1.5", "-1-1": a period, the hour
// that begins there, or START-LENGTH; a period has no minus sign), dashes already "-". Nothing
// when it is no such item or lies outside the bounds. The class-time cell of an export reads its
// periods by this too, so that a number means one time wherever it is written.
// `startAtMidnight`: a start at the midnight that ends the day (period 16) is read too, only to
// name a time that runs past it ("월16-1", "월14,15,16").
std::optional<RowSpan> readPeriodItem(QStringView item, bool startAtMidnight = false);

// In a stored time text the no-break space joins the words of an entry the catalogue could not
// read ("수 14-16" is kept so), and an unseen word joiner after a day letter keeps a word that
// would read as a meeting from being one ("목13-5", past midnight): every reader keeps the entry
// one segment and off the board. Neither is anything a person sees or types: shownTime is what
// leaves the program, plainTimeText what comes in.
inline constexpr char16_t kJoiningBlank = 0x00A0, kWordJoiner = 0x2060;

// A stored time as a person sees it: a no-break space a blank, a word joiner nothing. Every
// list file, export, copy, field and message shows a time by this.
QString shownTime(const QString &stored);

// A time a person typed or pasted, as the readers of times read it: any Unicode space a blank,
// the dashes a time may be typed with (– — −) "-", and a word joiner (copied with a time from a
// program that kept one) nothing.
QString plainTimeText(const QString &text);
// The segments of a stored time text, in order, empty ones (a doubled blank) included: split at
// every blank but the no-break space, dashes as "-". A time comes into the stored form only
// through the readers that make it (the catalogue's cell, a typed time, common::storedTime for
// a list file), so a no-break space stands only inside a told entry.
QStringList timeSegmentTexts(const QString &text);
// Those segments joined by single blanks: the stored time as the readers read it.
QString storedTimeText(const QString &text);
// The dashes a time text may hold in place of "-" (hyphens, en and em dash, minus, the
// full-width hyphen-minus): typed times and export cells read them by this one rule.
inline bool isDashForMinus(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x2010 && u <= 0x2014) || u == 0x2212 || u == 0xFF0D;
}
// The segments of a time text (timeSegmentTexts), empty pieces left out.
QVector<TimeSegment> readTimeText(const QString &text);

// The meetings the segments stand for, in text order: a range is one meeting, a list one per
// run of consecutive rows; a meeting equal to an earlier one is the same meeting, kept once.
// A segment that isMeeting() gives at least one.
QVector<Meeting> meetingsOf(const QVector<TimeSegment> &segments);
inline QVector<Meeting> meetingsOf(const QString &text) { return meetingsOf(readTimeText(text)); }

// Whether two meetings share a half hour of the same day, on the board or not.
bool overlaps(const Meeting &a, const Meeting &b);
// The first meeting of `a` that shares a half hour with one of `b`.
std::optional<Meeting> firstShared(const QVector<Meeting> &a, const QVector<Meeting> &b);

// The texts of the segments that are not meetings.
QStringList unreadParts(const QVector<TimeSegment> &segments);

// Clock texts of rows: the start of row `row` ("08:00" for row 1) and the end of row `row`
// ("22:00" for row 28); a time after midnight is told as on the next day.
QString rowClock(long long row);
QString rowEndClock(long long row);
// The clock time the given number of half hours after 08:00.
QString clockAfterHalfHours(long long halfHours);
// "화요일 22:00~23:30".
QString meetingText(int weekday, long long first, long long last);
inline QString meetingText(const Meeting &m) { return meetingText(m.weekday, m.first, m.last); }

} // namespace common
