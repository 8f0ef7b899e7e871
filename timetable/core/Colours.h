// The colour a course's blocks get: a draw onto the colour table, again while the colour is
// already on one of the first blocks. A new course draws from 1 to 30, the block menu's shuffle
// from 1 to 40.
#pragma once

#include "common/core/SettingsFiles.h"

#include <functional>

namespace timetable {

inline constexpr int kPlacementDraws = 30; // a course placed
inline constexpr int kShuffleDraws = 40;   // "Shuffle Color" of the block menu

// The entry of the colour table (1..15) for a draw r of 1..40; entry 9 is never drawn. From 16
// on, entries 1 to 5 follow in turn.
int colourEntryForDraw(int r);

// Draws r = Int(rnd × draws) + 1 until the entry's colour is not `shown` (on blocks 0 to 48).
// When every colour the draw can reach is shown, no draw would ever be taken: one draw is
// taken as is.
int drawCourseColour(const common::ColourTable &colours, const std::function<bool(int colour)> &shown,
                     const std::function<double()> &rnd, int draws = kPlacementDraws);

} // namespace timetable
