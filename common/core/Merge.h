// Meetings of one day that follow each other without a gap become one segment before a course is
// placed: 월1-1 월2-1.5 becomes 월1-2.5.
#pragma once

#include <QString>

namespace common {

// The time text with touching same-day START-LENGTH segments joined (an earlier segment takes a
// later one that starts where it ends). When the course lists one room per segment, only
// meetings in the same room join. Segments of fewer than two characters are dropped. Pairs
// that are not both in START-LENGTH form take no part.
QString mergeSegments(const QString &timeText, const QString &rooms);

} // namespace common
