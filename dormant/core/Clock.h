// The clock rules of the older catalogue runs: the deadline of a server probe, the wait for it,
// and the reason a failed check gives from the day and hour.
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace dormant {

// The time of day in seconds since midnight, fractions included.
double secondsOfDay(const QDateTime &at);

// The time of day (platform::now) in whole seconds, an exact half going to the even number,
// plus seconds: at 100.5 s TimeToQuit(2) is 102, at 101.5 s it is 104.
int TimeToQuit(int seconds);
int TimeToQuit(int seconds, const QDateTime &at);

// How long from `at` until the time of day is past deadline (a TimeToQuit result), in
// milliseconds; 0 when it already is.
qint64 msUntilPast(int deadline, const QDateTime &at);

// Waits, serving pending messages on every pass, until done() or the time of day is past
// deadline. The time left is measured once and then counted on the monotonic clock, so a wait
// begun in the last seconds of a day, whose deadline lies beyond midnight's 86400, still ends
// on time. True when done() came first.
bool probeWait(int deadline, const std::function<bool()> &done);

// The academic-affairs server's closed hours: Sunday before 10 in the morning and Saturday from
// 11 in the evening, hours read on the 12-hour clock (so Sunday 00:30, hour 12 in the morning,
// is open, and Saturday 12:30, hour 12 in the afternoon, is closed).
bool closedHours(const QDateTime &at);
// The reason of a failed server check: the closed-hours text in those hours, else the other.
QString closedReason(const QDateTime &at);
// The whole failure message: the fixed line, two line breaks, the reason.
QString closedMessage(const QDateTime &at);
inline constexpr char closedTitle[] = "마법사 작업 중단";

} // namespace dormant
