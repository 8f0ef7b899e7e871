// The time-slot picker's condition: the marked half-hour cells of the week as one LIKE test per
// cell over the occupied cells of a course, joined by AND or OR.
#pragma once

#include <QString>

#include <functional>

namespace search {

enum class TimeJoin { And, Or };

// The opening text the picker leaves when no day cell is marked; it holds no ")", so every
// reader takes it as no time slot chosen.
inline const QString kTimeOpening = QStringLiteral("(nouse4 like '*");

// The condition of the day cells (rows 1 to 28, columns 2 to 7) for which marked() is true,
// Monday first and within a day from the first row down; the period column takes no part.
// Without a marked day cell it is the opening text alone.
QString timeCondition(const std::function<bool(int row, int column)> &marked, TimeJoin join);

} // namespace search
