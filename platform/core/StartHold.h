// A test's hold on the threads a program's start makes before its application object: each one,
// once past its first work, checks in and waits to be let go, so that the application object is
// made while every one of them is alive and has done that work.
#pragma once

#include <cstddef>
#include <latch>

namespace platform {

class StartHold
{
public:
    explicit StartHold(std::ptrdiff_t threads) : m_arrived(threads) {}
    StartHold(const StartHold &) = delete;
    StartHold &operator=(const StartHold &) = delete;

    // On a start thread past its first work: checks in, and returns once let go.
    void arrive()
    {
        m_arrived.count_down();
        m_released.wait();
    }
    // For a thread that could not be had: checks in in its stead.
    void arriveWithoutThread() { m_arrived.count_down(); }
    // Returns once every thread has checked in.
    void waitForAll() { m_arrived.wait(); }
    // Lets every thread go on; called once, by the one holding them.
    void release() { m_released.count_down(); }

private:
    std::latch m_arrived;
    std::latch m_released{1};
};

} // namespace platform
