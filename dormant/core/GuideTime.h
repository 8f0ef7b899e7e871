// The time cell of a course-guide page turned into the stored time text and its cell tokens.
#pragma once

#include <QString>

#include <optional>

namespace dormant {

struct GuideTime {
    QString stored; // the time text as `fulltime` keeps it
    QString tokens; // `nouse4`: "(row,column)" runs, or "null" for no time
};

// The cell of a page row ("월1-2 수1-2", "화3-1.5", "목1,2"): two or three blank-separated
// meetings each, any other count one meeting. A meeting's day letter sets the column; a meeting
// without one keeps the column of the one before, which the caller carries from row to row of
// one page (0 before any day letter). A meeting holding both "-" and "," is stored as the
// ranges it names ("월3,5-1.5" is stored "월3-1 월5-1.5"), or is no time when it is no such
// meeting; the others are stored as they stand. " " or a text with "n" or "N" is no time; so is a meeting item that is no number
// or a row beyond the 16-bit range, whose text is then kept as it was read.
GuideTime celltokens(const QString &time, int &dayColumn);

// Far above any real row (six days of 28 half-hour rows is 168 cells), far below what a hostile
// range could ask for.
inline constexpr int kMostCells = 20000;

// The cells of one meeting of such a cell, its first character the day letter: the rows of the
// meetings the reader of times reads in it, in the column its day letter sets (a meeting without
// one keeps the column, and the pages' "3-1" is read from 08:00). Nothing when the reader reads
// no meeting in it, or when the cells would spend more of cellBudget than it holds.
std::optional<QString> meetingTokens(const QString &meeting, int &column, int &cellBudget);

} // namespace dormant
