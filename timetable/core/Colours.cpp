/*
 * Picks a course's colour in two steps: a random draw becomes an entry of the colour table, and
 * the draw repeats while that colour is in use.
 */
#include "timetable/core/Colours.h"

#include <array>

namespace timetable {

int colourEntryForDraw(int r)
{
    static constexpr std::array<int, 16> entry{0, 1, 6, 7, 2, 8, 3, 4, 4, 10, 11, 12, 13, 5, 14, 15};
    if (r >= 1 && r <= 15)
        return entry[size_t(r)];
    // Draws 16 to 20 give entries 1 to 5, and 21 starts again at 1.
    return r >= 16 && r <= kShuffleDraws ? (r - 16) % 5 + 1 : 0;
}

int drawCourseColour(const common::ColourTable &colours, const std::function<bool(int colour)> &shown,
                     const std::function<double()> &rnd, int draws)
{
    // Entries count from 1 and the table from 0, so a draw outside 1..40, whose entry is 0, must
    // not get here.
    auto colourOf = [&colours](int r) { return colours[size_t(colourEntryForDraw(r) - 1)]; };
    bool everyReachableShown = true;
    for (int r = 1; r <= 15 && everyReachableShown; ++r) // 1..15 reach every entry a draw can
        everyReachableShown = shown(colourOf(r));
    for (;;) {
        const int colour = colourOf(int(rnd() * draws) + 1);
        if (everyReachableShown || !shown(colour))
            return colour;
    }
}

} // namespace timetable
