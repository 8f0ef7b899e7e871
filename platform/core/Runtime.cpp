/*
 * Serves the event pump, the time of day, a forward clock and random numbers, each from a hook
 * when one is set and from Qt or the standard generator otherwise. The hooks and the generator are
 * statics shared by the whole process without a lock. randomize() seeds from now(), so a scripted
 * clock fixes the seed too.
 */
#include "platform/core/Runtime.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <random>

namespace platform {
namespace {
std::function<void()> &pumpHook()
{
    static std::function<void()> hook;
    return hook;
}
std::function<QDateTime()> &clockHook()
{
    static std::function<QDateTime()> hook;
    return hook;
}
std::function<qint64()> &monotonicHook()
{
    static std::function<qint64()> hook;
    return hook;
}
std::function<double()> &randomHook()
{
    static std::function<double()> hook;
    return hook;
}
std::mt19937 &engine()
{
    // The seed is fixed, so until randomize() is called each run draws the same sequence.
    static std::mt19937 e(12345u);
    return e;
}
} // namespace

void doevents()
{
    if (pumpHook()) {
        pumpHook()();
        return;
    }
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void setPumpHook(std::function<void()> hook) { pumpHook() = std::move(hook); }

namespace {
int frameLength = kFrameMs;
}

void setFrameMs(int ms) { frameLength = ms; }

void pumpFrame()
{
    static QElapsedTimer sinceLast;
    if (frameLength > 0 && sinceLast.isValid() && sinceLast.elapsed() < frameLength)
        return;
    // Restarted before the pump runs, so that an event handler which itself calls pumpFrame within
    // the frame returns at once instead of pumping again.
    sinceLast.start();
    doevents();
}

QDateTime now() { return clockHook() ? clockHook()() : QDateTime::currentDateTime(); }

void setClock(std::function<QDateTime()> clock) { clockHook() = std::move(clock); }

qint64 monotonicMs()
{
    if (monotonicHook())
        return monotonicHook()();
    static QElapsedTimer since;
    if (!since.isValid())
        since.start();
    return since.elapsed();
}

void setMonotonicClock(std::function<qint64()> clock) { monotonicHook() = std::move(clock); }

double rnd()
{
    if (randomHook())
        return randomHook()();
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine());
}

void randomize()
{
    engine().seed(static_cast<std::mt19937::result_type>(now().toMSecsSinceEpoch()));
}

void setRandomSource(std::function<double()> source) { randomHook() = std::move(source); }

} // namespace platform
