// The time cell of a course-guide page turned into the stored time text and its cell tokens.
#pragma once

#include <QString>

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

} // namespace dormant
