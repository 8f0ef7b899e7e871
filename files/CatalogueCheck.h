// The check of a loaded list against the current catalogue: the timetable list before its
// replay, the favourites list at start-up.
#pragma once

#include "common/core/MainState.h"

class QWidget;

namespace platform {
class Grid;
}

namespace files {

// Reads the catalogue's year and term from the last row of `log` into catyear and catterm
// (and the query into catsql). False when `log` is empty; a catalogue that cannot be read
// throws platform::DbError.
bool readCatalogueTerm(common::MainState &state);

// The timetable list as just loaded and converted: looked up when it is of the catalogue's own
// term; missing courses and changed professors, times, rooms and remarks are reported, and on
// OK removed or updated. Every course found gets its capacity refreshed.
void timetablecheck(common::MainState &state, platform::Grid &grdthis12, QWidget *owner);

// The favourites list as loaded at start-up: a list of another term is offered to be emptied
// (its file deleted); otherwise missing courses go at once and changes are offered as for the
// timetable.
void favcheck(common::MainState &state, platform::Grid &grdthisi, QWidget *owner);

} // namespace files
