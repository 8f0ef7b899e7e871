// The field normalisers: single cells of the registration server's export turned into the
// forms the catalogue table keeps (time text, occupied cells, rooms, capacity).
#pragma once

#include <QString>
#include <optional>

namespace catalogue {

// A cell text, or " " when it is empty or exactly "***" (no trimming).
QString subn(const QString &cell);

// A room text, or " " when it is empty or exactly "-".
QString subnd(const QString &room);

// The capacity cell ("40", "40 (35)", "25(10)", "1,200") as the shortest decimal text of its
// leading number, thousands separators read. Empty when the cell is the empty text: there is no first piece to read, and the
// importer ends the file there.
std::optional<QString> forjungwon(const QString &capacity);

// The whole count of seats the capacity cell (before any " (") holds: "40", "40 (35)",
// "25(10)", "1,200", "40명"; digits of any width are digits ("４０"), blanks of any script before
// them are passed over, and a fraction of zeros is whole ("40.0"). Nothing when the cell begins
// with no digit ("정원없음", "-5") or its number has another fraction ("1.200", "1.5"), which the
// catalogue keeps as no capacity rather than a false one.
std::optional<double> capacityCount(const QString &capacity);
inline bool isCapacityCount(const QString &capacity) { return capacityCount(capacity).has_value(); }

// The credits cell (학점) as the catalogue keeps it before the lecture and lab hours: a plain
// number as written ("3", "0.5"); of any other form the number it begins with, digits of any
// width read as digits ("3학점" and "３" give "3"); empty when it begins with none ("", "-1").
QString creditsText(const QString &cell);

// The class-time cell read by its form, by hand: meetings joined by "/", "," or blanks (any
// space, line breaks included). A meeting is day letters, several of them (also joined by "," or
// blanks: "화,목(13:00-14:15)") each giving the same time, then either a clock range (an
// optional blank, parentheses of either width or none, h:mm or hh:mm, a dash or "~", h:mm or
// hh:mm) or, right after the letters, periods joined by "," ("수5,6"), each the hour that begins
// there or a START-LENGTH range ("월3-4", the stored form), inside the bounds of the reader of
// times (a start before the next midnight, a length of at most a day). Every dash of "-‐‑‒–—−－"
// is "-". A meeting is stored in the range form as the half hours it touches ("월(09:00-10:15)"
// -> "월1-1.5", "월(10:00-11:00)" -> "월2-1", "수5,6" -> "수5-2", "월1.25-1" -> "월1-1.5");
// adjacent repeats collapse. A word that is no such form is kept as it stands, a token of its
// own; after day letters it holds the periods a "," joins ("월15,16" whole), so that a meeting
// is read whole or kept whole.
struct ClassTimes
{
    QString label;  // `timelabel`: meetings and kept words in cell order; " " for none
    int unread = 0; // kept words that the reader of times reads as no meeting, "-" not counted
};
ClassTimes readClassTimes(const QString &cell);

// The time label of readClassTimes. Never fails.
QString subnt(const QString &cell);

// The occupied cells of a time label: "(row,column)" tokens run together, row 1 the half hour
// from 08:00 (not clipped to the grid), column 2 to 7 Monday to Saturday. A Sunday meeting and a
// segment that is not a meeting add no cell. " " when the label names no cell and does not begin
// with a day letter. No value only when a hostile label names more cells than any course has.
std::optional<QString> howtime(const QString &timelabel);

// The rules howtime applies to one meeting, for the older page readers that cut the label into
// meetings their own way.
// The timetable column of a day letter: 2 for "월" to 7 for "토", 0 for anything else.
int timeDayColumn(const QString &letter);
// One meeting text as the class-time cell reads it, whole: "월3,5-1.5" -> "월3-1 월5-1.5", the
// stored range form of each run of half hours it names. Nothing when the text is not all one
// meeting.
std::optional<QString> periodMeetings(const QString &meeting);
// The cells of a meeting's text after its day letter, in the given column: the rows of the
// meetings the reader of times reads in it. Each cell spends one of cellBudget; empty (no value)
// when the text is not a time or the budget runs out.
std::optional<QString> meetingCells(const QString &rest, int column, int &cellBudget);

} // namespace catalogue
