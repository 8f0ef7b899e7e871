// The boxes of a course that cannot be put into the timetable.
#pragma once

#include <QString>

namespace timetable {

// The title of every refusal to place a course.
inline constexpr char noRoomTitle[] = "입력 불가";
// The course (by the name its timetable row holds) is already in the timetable.
QString alreadyPlacedText(const QString &name);

} // namespace timetable
