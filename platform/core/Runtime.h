// The message pump, the clock and the pseudo-random source: one place each, so tests can script them.
#pragma once

#include <QDateTime>
#include <functional>

namespace platform {

// Lets pending events (clicks, timers, repaints) run. Long loops call it once per row or poll.
void doevents();
// Tests may count or script pumps; an empty function restores the real pump.
void setPumpHook(std::function<void()> hook);
// For loops over rows: lets pending events run when a frame (16 ms) has passed since the last
// pump of this kind, so the stop button, timers and repaints are served within a frame while
// the loop spends its time on its rows rather than in the pump.
void pumpFrame();
inline constexpr int kFrameMs = 16;
// Tests that stop a loop from its pump at a chosen row shorten the frame (0: every call pumps);
// setFrameMs(kFrameMs) restores the program's own.
void setFrameMs(int ms);

// The local date and time. Tests fix it with setClock; an empty function restores the real clock.
QDateTime now();
void setClock(std::function<QDateTime()> clock);

// A clock that only runs forward, in milliseconds from an arbitrary start: waits measure their
// time with it, so that a wait ends on time when the time of day jumps (midnight, a changed
// clock). Tests script it; an empty function restores the real one.
qint64 monotonicMs();
void setMonotonicClock(std::function<qint64()> clock);

// The old runtime's generator: rnd() gives [0, 1); randomize() reseeds from the clock.
double rnd();
void randomize();
// Tests install a scripted sequence; an empty function restores the real generator.
void setRandomSource(std::function<double()> source);

} // namespace platform
