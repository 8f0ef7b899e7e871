// The Express run's reading of the whole-catalogue enrolment page: every course row as a full
// catalogue row of `bigo` (the table that becomes `sugang`), its time text turned into cells.
#pragma once

#include "dormant/core/Enrolment.h"

#include <QString>

#include <optional>

namespace dormant {

// The stored time text and the cells (`celltokens`) of a page's time text. The text is stored as
// the page wrote it; its blank-separated segments give the cells of the meetings the reader of
// times reads in them ("월1-2,4" gives 09:00-11:00 and 12:00-13:00), each in the column of its
// day letter. The day column carries from segment to segment and from one row to the next: a
// segment without a day letter stays in the column the segment before it set (0 before any), as
// the course-guide pages' other readers read it (GuideTime). A segment the reader reads as no
// meeting (a word, a period past the day) has no cells. No time (one blank, or a text with "n"
// or "N") gives the cells "null" and the text unchanged; so does a text naming more cells than
// any course has.
struct ExpressTime
{
    QString fulltime;
    QString nouse4;
};
ExpressTime expressTime(const QString &time, int &dayColumn);

// The section label: "교직과목 - ", "일반선택과목 - " or "전공 - " by the classification, then
// the department.
QString expressLabel(const QString &classification, const QString &department);

// The seventeen columns a page row fills, in the order of the insert.
struct ExpressRow
{
    QString Year, Num, subnum, Name, att, nouse1, fulltime, nouse2, wheredong, prof;
    std::optional<int> jungwon;
    QString nouse4, dongzone, nouse3;
    std::optional<int> hyunwon;
    QString infobigo, infohak;
};
// remarks is cell 14's line as the page-text cleaner gives it.
ExpressRow expressRowOf(const EnrolmentRow &row, const QString &remarks, int &dayColumn);
QString expressInsert(const ExpressRow &row);

} // namespace dormant
