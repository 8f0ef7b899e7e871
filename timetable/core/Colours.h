// The colour a new course's blocks get: a draw of 1 to 30 onto the colour table, again while the
// colour is already on one of the first blocks.
#pragma once

#include "common/core/SettingsFiles.h"

#include <functional>

namespace timetable {

// The entry of the colour table (1..15) for a draw r of 1..30; entry 9 is never drawn.
int colourEntryForDraw(int r);

// Draws r = Int(rnd × 30) + 1 until the entry's colour is not `shown` (on blocks 0 to 48). When
// every colour the draw can reach is shown, no draw would ever be taken: one draw is taken as is.
int drawCourseColour(const common::ColourTable &colours, const std::function<bool(int colour)> &shown,
                     const std::function<double()> &rnd);

} // namespace timetable
