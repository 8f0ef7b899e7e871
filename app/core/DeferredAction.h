// A timer of the main window that runs one action once, when what it waits for holds.
// An action that must not overlap a running fill waits for the ready status text; a delayed
// menu waits for nothing but its interval.
#pragma once

#include "common/core/Hook.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace app {

class DeferredAction : public QObject
{
    Q_OBJECT
public:
    enum class Waits {
        Interval,  // runs at the first tick
        ReadyText, // each tick: busy or another text waits, the ready text runs
    };

    // `statustext` reads the main window's status text at each tick.
    DeferredAction(common::HookRegistry &registry, const char *name, int intervalMs, Waits waits,
                   std::function<QString()> statustext, QObject *parent = nullptr);

    // What it runs; set by the wiring.
    common::Hook<void()> action;

    void start() { m_timer.start(); }
    void stop() { m_timer.stop(); }
    bool isActive() const { return m_timer.isActive(); }
    int interval() const { return m_timer.interval(); }
    Waits waits() const { return m_waits; }

signals:
    // Every tick, whether the action ran or still waits.
    void ticked();

private:
    void tick();

    QTimer m_timer;
    Waits m_waits;
    std::function<QString()> m_statustext;
};

} // namespace app
