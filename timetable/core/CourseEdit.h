// The course edit's data: the search-list row handed over to the dialog, the statement that
// writes the corrected texts into the catalogue, and the lab rooms offered for "실습반".
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace timetable {

// The cells of the selected search-list row the dialog starts from (columns 1, 2, 3, 4, 8, 9
// and 12).
struct CourseEdit {
    QString editnum, editsubnum, editname, editprof, edittime, editroom, editbigo;
};

// What the student saves: the five texts of the dialog and the cells of its time text.
struct CourseTexts {
    QString name, prof, time, room, bigo;
};

// The UPDATE of the course's catalogue row, every value quoted. Without cells the time was not
// changed: the row keeps its time and its cells, and only the other four texts are written.
QString courseUpdateSql(const QString &num, const QString &subnum, const std::optional<QString> &cells,
                        const CourseTexts &texts);

// The catalogue row of the course the detail panel shows, for its lab rooms.
QString labRoomSql(const QString &num, const QString &subnum);

// The lab rooms of a course's `infohak` ("301-101/302-201"), as the chooser offers them: each
// room exactly as written, at most the chooser's six.
inline constexpr int kLabRoomChoices = 6;
QStringList labRoomChoices(const QString &infohak);

} // namespace timetable
