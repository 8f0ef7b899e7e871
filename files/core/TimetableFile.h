// The timetable file as the open command reads it: which of the older layouts row 1 shows, the
// rebuild of an older list in the current layout, and the removal of an old file.
#pragma once

#include "common/core/MainState.h"
#include "platform/core/GridData.h"

#include <QString>
#include <QVector>

namespace files {

// The current layout's stamp; older files carry smaller ones.
inline constexpr qint32 kCurrentStamp = 1550;

// The older layout (4, 3, 2 or 1) that row 1 of the list as loaded shows, or 0 when the list is
// used as loaded (the current layout, a list without rows, or a first row no rule fits). A row
// stamped 1550 or later is never taken for layout 4 or 1, whatever its capacity, term number or
// area says.
int findlayout(const platform::GridData &loaded);

// Rebuilds every row of an older layout (as loaded by position into the 13 columns of the
// timetable list) in the current layout, appending them to `list` in the file's order.
void convertlayout(int layout, const platform::GridData &loaded, platform::GridData &list);

// A row of an opened file that the timetable could not take, and why.
struct LeftOutRow {
    int row = 0; // the row of the file, for a row without a course number
    QString number, section, name;
    common::Refusal why = common::Refusal::NoCourse;
};

// A row without a course number cannot be placed in any layout: column 1 holds it in every one.
bool holdsNoCourse(const QString &number);

// The one message of an open that left rows out: how many, the first few by course number and
// name with the reason, and how many more ("… 외 n개"). Empty when nothing was left out.
QString leftOutText(const QVector<LeftOutRow> &rows);

// What a file that is not a whole timetable file (or list file at all) shows when opened.
QString unreadableTimetableText();

// The warning a layout-1 file shows before its rows are rebuilt.
QString oldLayoutWarning();

// The first line of the box of a timetable file that could not be saved; the cause follows.
QString saveFailedHeadline();

// Deletes the file at path when one exists. False, with the reason, when it exists and could not
// be deleted.
bool killifexists(const QString &path, QString *error = nullptr);

} // namespace files
