// The boxes of a course that cannot be put into the timetable, or not all of it.
#pragma once

#include "lists/core/CourseDetail.h"

#include <QString>
#include <QStringList>

namespace timetable {

// The title of every refusal to place a course.
inline constexpr char noRoomTitle[] = "입력 불가";
// The board has no blocks left for the course's meetings, or it has more meetings than a course
// may have.
QString tooManyBlocksText();
// Whether the board gives a course of this time (as the selection reads it, touching meetings in
// one room joined) blocks for its meetings: at least one and at most six.
bool meetingsFitTheBoard(const lists::NormalisedTime &time);
// The course (by the name its timetable row holds) is already in the timetable.
QString alreadyPlacedText(const QString &name);

// The parts of a time that are not times, one a line, as the box names them; a text longer
// than a few lines is named by its first hundred characters and its length ("…",
// "(모두 32,000자)").
QString toldTimeText(const QStringList &told);

// The title of the box of a course placed as far as the board goes.
inline constexpr char unshownTitle[] = "주의!";
// The course `name` is placed, but the board has no rows for these times of it (one line each,
// "월요일 22:00~23:00", a Sunday meeting whole); the calendar export keeps them. `unread`: the
// parts of its time text that are not times, kept as text and placed nowhere.
QString unshownTimesText(const QString &name, const QStringList &unshown, const QStringList &unread = {});

} // namespace timetable
