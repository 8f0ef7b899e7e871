// The timetable's counters against what its list and board hold, checked after each step of the
// editing and file tests.
#pragma once

#include <gtest/gtest.h>

namespace app {
class frmDemo;
}

// choclass is the number of the list's courses (user-defined blocks not counted) and chonum
// their credits, both as the window shows them; realclass is the number of rows; every course
// with times has cells and blocks on the board, and every taken cell and shown block belongs
// to a row of the list.
::testing::AssertionResult countersMatchTheTimetable(const app::frmDemo &w);
