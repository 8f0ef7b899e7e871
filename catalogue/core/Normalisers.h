// The field normalisers: single cells of the registration server's export turned into the
// forms the catalogue table keeps (time text, occupied cells, rooms, capacity).
#pragma once

#include "common/core/ClassTimeCell.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace catalogue {

// The class-time cell's reader is shared with the course edit, which reads a typed time by it.
using common::CellPart;
using common::ClassTimes;
using common::periodMeetings;
using common::readClassTimes;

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

// The room of each meeting of a cell with one room per "/"-entry: the i-th entry of the time
// cell takes the i-th of `roomEntries`, a told entry too, and every meeting of an entry takes
// that room, one room per meeting of the label's reader-of-times order
// ("화,목(13:00-14:15)/금(09:00-10:00)" with 301/302 gives "301,301,302", "월(TBA)/수(13:00-14:15)"
// gives "302"), written once when it is one room. Empty when the room cell does not have one
// entry per time entry, or when each meeting takes its room from the rooms as written: they stay.
QString roomsByEntry(const ClassTimes &times, const QStringList &roomEntries);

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
// The cells of a meeting's text after its day letter, in the given column: the rows of the
// meetings the reader of times reads in it. Each cell spends one of cellBudget; empty (no value)
// when the text is not a time or the budget runs out.
std::optional<QString> meetingCells(const QString &rest, int column, int &cellBudget);

} // namespace catalogue
