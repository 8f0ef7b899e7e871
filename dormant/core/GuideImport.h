// What the course-guide readers write: one `sugang` row per course row of a page, one `log`
// row per page, and the merge of a label's rows that share a course and section number.
#pragma once

#include "dormant/core/GuidePage.h"
#include "platform/core/Db.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace dormant {

// The four readers: the section pages (12 cells), the department pages (13 cells), the area
// pages with enrolment and remarks (14 cells, filed under the label) and the pages that lead
// each row with its department (14 cells, filed under label + " - " + department). The page
// loaders of the oldest catalogue run: the liberal-arts, teacher-training and elective pages
// (12 cells, filed under a blank label, no remarks) and the majors pages (14 cells, filed under
// the department, the capacity alone).
enum class GuideReader { Sections, Departments, Areas, AreaDepartments, PageLoader, MajorsLoader };

GuideLayout layoutOf(GuideReader reader);

// The `nouse3` a row is filed under.
QString rowLabel(const GuideRow &row, GuideReader reader, const QString &label);

// The INSERT of one row into `sugang`: every text quoted, a capacity or enrolment that is no
// 16-bit number written as Null. The time cell's day column carries from row to row of a page.
QString rowInsert(const GuideRow &row, GuideReader reader, const QString &label, int &dayColumn);

// "year term title (area)"; the remarks readers put the label where the area stands, or
// nothing for a page without a line.
QString logText(const GuidePage &page, GuideReader reader, const QString &label);
QString logInsert(const QString &text, const QDateTime &when);

// Folds the rows of one label that share `Num` and `subnum` (compared as a pair) into the
// first of them, in `num,subnum` order: the token texts always joined by a blank; the time texts
// by the area readers always, by the section reader under its rule (`areacount` above 11: only
// "일반교양 - 외국어와 외국문화" and "일반교양 - 국어와 작문"; 11 or less: only the first
// section joined), never by the department reader; the area readers join rooms with "," and
// then keep one room where a room text repeats one room. A label of one row is left alone.
// Rows are read whole and written back one by one; pump runs between rows. Throws DbError.
void mergeLabel(platform::Database &db, const QString &label, GuideReader reader, int areacount,
                const std::function<void()> &pump);

// The page loaders' passes over the whole of `sugang`: the rows of one section (`Num` and
// `subnum` compared as a pair, whatever their labels) folded into the first in `num,subnum`
// order, time and token texts joined by a blank and rooms by ","; then every room text that
// repeats one room becomes that room. False, and nothing changed, when the table is empty.
// Throws DbError.
bool mergeWholeTable(platform::Database &db, const std::function<void()> &pump);

// The INSERT of one enrolment row into `bigo`: course and section number, the enrolment (Null
// when unknown) and the remarks, every text quoted.
QString enrolmentInsert(const GuideRow &row);

} // namespace dormant
