/*
 * Turns times of day into deadlines in seconds, waits for them, and words the message of a failed
 * server check. A deadline from TimeToQuit goes to probeWait, which turns it once into a span
 * through msUntilPast. closedMessage wraps closedReason, which picks its text by closedHours.
 */
#include "dormant/core/Clock.h"

#include "platform/core/Runtime.h"

#include <QThread>

#include <cmath>

namespace dormant {

double secondsOfDay(const QDateTime &at) { return at.time().msecsSinceStartOfDay() / 1000.0; }

int TimeToQuit(int seconds) { return TimeToQuit(seconds, platform::now()); }

int TimeToQuit(int seconds, const QDateTime &at)
{
    // The sum is not wrapped at midnight: 23:59:59 plus 2 gives 86401, which msUntilPast turns
    // into 2000 ms.
    return int(std::nearbyint(secondsOfDay(at))) + seconds;
}

qint64 msUntilPast(int deadline, const QDateTime &at)
{
    const qint64 left = qint64(deadline) * 1000 - at.time().msecsSinceStartOfDay();
    return left < 0 ? 0 : left;
}

bool probeWait(int deadline, const std::function<bool()> &done)
{
    const qint64 limit = msUntilPast(deadline, platform::now());
    const qint64 start = platform::monotonicMs();
    for (;;) {
        platform::doevents();
        // The test comes before the limit, so done() is asked at least once even when the deadline
        // has already passed.
        if (done())
            return true;
        if (platform::monotonicMs() - start > limit)
            return false;
        // A short rest, so the wait does not spin a processor for two seconds.
        QThread::msleep(1);
    }
}

bool closedHours(const QDateTime &at)
{
    const int hour24 = at.time().hour();
    const bool morning = hour24 < 12;
    // Hours 0 and 12 both become 12, and 23 becomes 11. Saturday 22:59 therefore reads as 10 and
    // is open, while 23:00 is closed.
    const int hour12 = hour24 % 12 == 0 ? 12 : hour24 % 12;
    const int weekday = at.date().dayOfWeek(); // Monday 1 .. Sunday 7
    return (weekday == Qt::Sunday && morning && hour12 < 10) || (weekday == Qt::Saturday && !morning && hour12 > 10);
}

QString closedReason(const QDateTime &at)
{
    return closedHours(at) ? QStringLiteral("지금은 온새미대학교 학사행정 서버가 닫혀있는 시간입니다. "
                                            "일요일 오전 이후에 다시 시도해 주세요.")
                           : QStringLiteral("일시적인 오류 혹은 서버에 접속할 수 없는 환경이거나 서버가 "
                                            "닫혀있습니다. 나중에 다시 시도해 주세요.");
}

QString closedMessage(const QDateTime &at)
{
    return QStringLiteral("온새미대학교 학사행정 서버에 접속이 되지 않습니다.\r\n\r\n") + closedReason(at);
}

} // namespace dormant
