// The occupied cells of a course as the course edit dialog stores them: a time text typed by the
// student turned into "(row,column)" tokens run together.
#pragma once

#include <QString>

#include <optional>

namespace timetable {

struct CellString {
    QString time;  // the time text to save: as typed, or one of two equal meetings
    QString cells; // the tokens, "null" for a course without a time, or empty
    bool operator==(const CellString &) const = default;
};

// A time text ("수2,3", "월1.5-1.5 수1.5-1.5") to its cells: the rows the time reader gives each
// meeting (the half hours it touches; a period is its hour's two rows); the day letter gives the
// column (월 2 .. 토 7), and a Sunday meeting has none and no cells. A text of one blank, or
// holding n, N or 미정, has no time ("null"); six meetings or more give no cells. Nothing
// (refused) when the text does not begin with a day letter or a meeting of it is not a time (a
// word, an empty or non-numeric list item, a number past a day, no length). Its blanks and
// dashes are kept as the reader reads them (any space a blank, – — − a "-").
std::optional<CellString> celltokens(const QString &time);

} // namespace timetable
