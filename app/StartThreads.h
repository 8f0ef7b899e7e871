// The threads Tavolin's start makes before its application object.
#pragma once

#include "platform/Fonts.h"
#include "platform/core/Db.h"
#include "platform/core/StartHold.h"

#include <memory>

namespace app {

// Two pieces of the start on threads of their own, beside the toolkit's start and the window's
// construction: the font configuration, which the window's first text waits for, and the
// catalogue key's derivation, which the start's first open of the catalogue waits for. Neither
// thread makes an object of the toolkit: the toolkit takes the first thread that makes one for
// its main thread (docs/architecture.md, "The start on threads").
class StartThreads
{
public:
    // held: a test's hook. Each thread, once past its first work, waits for release().
    explicit StartThreads(bool held);
    ~StartThreads();
    StartThreads(const StartThreads &) = delete;
    StartThreads &operator=(const StartThreads &) = delete;

    // Held: returns once every thread has done its first work; they wait, alive, for release().
    // Else returns at once.
    void waitForFirstWork();
    void release();
    // Returns once the font configuration is read: the window's first text would read it again
    // rather than wait for the thread (fontconfig makes one where it finds none made yet).
    void waitForFonts() { m_fontConfig.wait(); }

private:
    // Made first and gone last, once the threads are joined: they wait on it.
    std::unique_ptr<platform::StartHold> m_hold;
    platform::FontConfigAhead m_fontConfig;
    platform::KeyAhead m_catalogueKey;
    bool m_released = false;
};

} // namespace app
