// The course times of a list file (a timetable, the favourites): written as the lists show them,
// nothing unseen in the file, and read back into the form the readers of times read.
#pragma once

#include "platform/core/GridData.h"

namespace lists {

// The column of a course's time in the timetable list and the favourites.
inline constexpr int kTimeColumn = 8;

// The list as its file holds it: each time as a person sees it (common::shownTime).
platform::GridData listFileData(const platform::GridData &list);

// Each time of a list read from a file in its stored form (common::storedTime): an entry the
// catalogue tells stays told, in a file of this build or of an earlier one. Whether any changed.
bool readListFileTimes(platform::GridData &list);

} // namespace lists
