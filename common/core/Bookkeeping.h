// The counters a placed course changes, the user-defined block slots, and the numbers written
// into the timetable list's row.
#pragma once

#include "common/core/MainState.h"

#include <optional>

namespace common {

inline const QString kUserBlock = QStringLiteral("999.999"); // the course number of a user block

// Marks slot "001".."010" as used: 001..005 in the caption of btime1..btime5, 006..010 in
// their tag.
void markSlot(std::array<SlotMarks, 5> &btime, const QString &slot);
// Marks the slot free again.
void freeSlot(std::array<SlotMarks, 5> &btime, const QString &slot);
// The lowest free slot number, or `current` when all ten are used.
QString lowestFreeSlot(const std::array<SlotMarks, 5> &btime, const QString &current);

// The year-and-term number of a list row: the year followed by the term's digit (2024 and "S"
// give 20243).
qint32 termCode(const QString &catyear, const QString &catterm);

// The credit count a credit text begins with ("3", "3학점", "0.5-0.5-0", "１"), after leading
// blanks: digits of any width (full-width ones read as the digits they are) and a point.
// Nothing when the text begins with no digit, a sign ("-1") included: that is no credit count.
std::optional<double> creditNumber(const QString &text);
// Whether a credit text is a plain number as exports write it ("3", "0.5"): kept as it stands.
bool isPlainCredits(const QString &text);

// The credits of a credits text such as "3학점" or "0.5학점": its credit count, 0 for none.
double creditsOf(const QString &hak);

// The counters after one more entry: a course raises choclass (a user block does not and marks
// its slot), realclass becomes `rows` (the timetable list's row count once the entry has its
// row), chonum grows by the credits, and henko says whether the timetable changed.
void countPlaced(MainState &state, const QString &labelnum, const QString &labelsubnum,
                 int rows, double credits, bool replay);

struct Counters {
    int choclass = 0;
    double chonum = 0;
    int realclass = 0;
};
// The counters once an entry is taken off: every entry lowers realclass by one; a course (its
// list row's number `rowNumber` not the user blocks' one) lowers choclass by one and chonum by
// its credits; a user block frees its slot `labelsubnum` at once, and bsubnum names the lowest
// free slot. The counters are given back, not written: the removal writes them once the row
// is gone.
Counters countRemoved(MainState &state, const QString &rowNumber, const QString &labelsubnum,
                      const QString &hak);

} // namespace common
