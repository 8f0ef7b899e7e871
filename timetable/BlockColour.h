// The colour a course's blocks are given: an entry of the colour table drawn until it is on none
// of blocks 0 to 48, for a new course and for the block menu's shuffle alike.
#pragma once

#include "common/core/MainState.h"

namespace timetable {

// Reseeds the generator and draws r = 1..draws onto the colour table (timetable/core/Colours.h).
int drawBlockColour(const common::MainState &state, int draws);

} // namespace timetable
