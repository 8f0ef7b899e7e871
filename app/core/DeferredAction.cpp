#include "app/core/DeferredAction.h"

#include "app/core/Shell.h"

namespace app {

DeferredAction::DeferredAction(common::HookRegistry &registry, const char *name, int intervalMs, Waits waits,
                               std::function<QString()> statustext, QObject *parent)
    : QObject(parent), action(registry, QString::fromLatin1(name)), m_waits(waits),
      m_statustext(std::move(statustext))
{
    setObjectName(QString::fromLatin1(name));
    m_timer.setObjectName(QString::fromLatin1(name));
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &DeferredAction::tick);
}

void DeferredAction::tick()
{
    emit ticked();
    if (m_waits == Waits::ReadyText) {
        // While a fill runs, or a warning shows, the action keeps waiting.
        const QString text = m_statustext ? m_statustext() : QString();
        if (isBusy(text) || !isReady(text))
            return;
    }
    // Off before the action: the action may pump or wait for the person, and must run once.
    m_timer.stop();
    action();
}

} // namespace app
