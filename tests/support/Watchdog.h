// A watchdog on a thread of its own: it fires once its time has passed unless it was stopped
// first. A test asks whether a call came back before it fired, whatever the calling thread was
// doing meanwhile (serving events, or blocked). Its time is the hang limit: a call that must not
// wait for something (a server's silence, a limit of the program's) is given that something
// beyond the hang limit, so that coming back before the watchdog fires says it did not.
#pragma once

#include "Waits.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class Watchdog
{
public:
    explicit Watchdog(std::chrono::milliseconds after = std::chrono::milliseconds(waits::kHangMs))
        : m_thread([this, after] {
              std::unique_lock lock(m_lock);
              if (!m_wake.wait_for(lock, after, [this] { return m_stopped; }))
                  m_fired = true;
          })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_lock);
            m_stopped = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

    bool fired() const { return m_fired; }

private:
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stopped = false;
    std::atomic<bool> m_fired{false};
    std::thread m_thread;
};
