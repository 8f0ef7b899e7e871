/*
 * Starts the two jobs by constructing its members and, when held, keeps both threads waiting until
 * release().
 */
#include "app/StartThreads.h"

#include "common/core/CatalogDb.h"

namespace app {

StartThreads::StartThreads(bool held)
    : m_hold(held ? std::make_unique<platform::StartHold>(2) : nullptr), m_fontConfig(m_hold.get()),
      m_catalogueKey(common::catalogPath(), QString::fromLatin1(common::catalogPassword), m_hold.get())
{
}

StartThreads::~StartThreads()
{
    // Held threads let go before they are joined.
    release();
}

void StartThreads::waitForFirstWork()
{
    if (m_hold)
        m_hold->waitForAll();
}

void StartThreads::release()
{
    // The flag keeps the destructor from releasing a second time after an explicit release().
    if (m_hold && !m_released) {
        m_hold->release();
        m_released = true;
    }
}

} // namespace app
