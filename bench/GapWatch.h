// The longest time between two moments at which the window's events were served: a timer of
// 2 ms fires at each pump (or in each wait's event loop) once it is due, so the longest gap
// between its ticks is the longest the work held the window, within 2 ms.
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace benchgap {

class GapWatch
{
public:
    GapWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(2);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }
    void start()
    {
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    void stop()
    {
        tick();
        m_timer.stop();
    }
    qint64 longestMs() const { return m_longest; }

private:
    void tick()
    {
        const qint64 now = m_clock.elapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0, m_longest = 0;
};

} // namespace benchgap
