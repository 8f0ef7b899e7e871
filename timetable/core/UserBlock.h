// The checks of a user-defined time block's name and time text before its row is written.
#pragma once

#include <QString>

#include <array>

namespace timetable {

// The refusal for a name and time text, in the order the dialog checks them; empty when both
// pass. The time text is split at every blank, empty pieces counted: at most five pieces, none
// holding both "," and "-", each beginning with a day letter from 월 to 토, each a time (its
// numbers within a day), and none reaching outside the board's hours (a start before 08:00, an
// end after 22:00).
QString userBlockRefusal(const QString &name, const QString &time);

// The five colours the dialog offers a user-defined block, left to right.
inline constexpr std::array<int, 5> kUserBlockColours{903364, 1027599, 15893561, 722396, 15736821};

} // namespace timetable
