/*
 * Hands the colour draw a used-colour test on the live board and a freshly seeded random source.
 */
#include "timetable/BlockColour.h"

#include "platform/core/Runtime.h"
#include "timetable/core/Colours.h"

namespace timetable {

int drawBlockColour(const common::MainState &state, int draws)
{
    platform::randomize();
    return drawCourseColour(
        state.colortable,
        [&state](int colour) {
            // The pump can let other handlers change blocks mid-scan; state is held by reference,
            // so later reads see it.
            for (int i = 0; i <= 48; ++i) {
                platform::pumpFrame();
                if (state.board.block(i).colour == colour)
                    return true;
            }
            return false;
        },
        [] { return platform::rnd(); }, draws);
}

} // namespace timetable
