// Which area box lets the course-guide readers take a section group.
#pragma once

#include <QString>

namespace dormant {

// The two gate tables of the readers: the colleges and graduate schools, then the five
// liberal-arts groups. Both give "치의학대학원" and "의학대학원" box 19. The section table
// has "자유전공학부" on box 27 and no box 21 (the law school's pages go to the department
// reader only); the department table has "법학전문대학원" on box 21 and no box 27.
enum class AreaGate { Sections, Departments };

// The box of the group (exact comparison); -1 when the table does not name it.
int areaBoxOf(const QString &group, AreaGate gate);

} // namespace dormant
