#include "calculator/WindowFrame.h"

#include "common/core/SettingsFiles.h"
#include "platform/WindowFit.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace calculator {

namespace {

// Watches the window and its window-system handle until the window manager has framed it:
// the frame may come with the first expose, move or resize, of either.
class FrameKeeper : public QObject
{
public:
    FrameKeeper(QWidget *window, std::optional<common::KeptFrame> own, std::optional<common::KeptFrame> tavolins)
        : QObject(window), m_window(window), m_own(std::move(own)), m_tavolins(std::move(tavolins))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (watched == m_window && type == QEvent::Show && !m_handleWatched && m_window->windowHandle()) {
            m_window->windowHandle()->installEventFilter(this);
            m_handleWatched = true;
        }
        if (type != QEvent::Expose && type != QEvent::Move && type != QEvent::Resize)
            return false;
        const std::optional<platform::ManagerFrame> seen = platform::frameToKeep(m_window);
        if (!seen)
            return false;
        const common::KeptFrame frame{seen->manager, seen->frame};
        // Once: a window manager that lets the question stand frames the window once.
        m_window->removeEventFilter(this);
        if (QWindow *handle = m_window->windowHandle())
            handle->removeEventFilter(this);
        // Tavolin's placement file is Tavolin's to write; Pellund keeps a frame of its own only
        // where neither file holds it already.
        if (frame != m_own && frame != m_tavolins)
            common::keepCalculatorFrame(frame);
        return false;
    }

private:
    QWidget *m_window;
    std::optional<common::KeptFrame> m_own, m_tavolins;
    bool m_handleWatched = false;
};

} // namespace

void keepWindowFrame(QWidget *window)
{
    const std::optional<common::KeptFrame> own = common::readCalculatorFrame();
    const std::optional<common::KeptFrame> tavolins = common::readWindowPlacement().frame;
    // Each counts only while the window manager it names runs; Tavolin's, rewritten by every
    // close of Tavolin under it, goes last and so before Pellund's where both name it.
    if (own)
        platform::useKeptFrame({own->manager, own->frame});
    if (tavolins)
        platform::useKeptFrame({tavolins->manager, tavolins->frame});
    new FrameKeeper(window, own, tavolins);
}

} // namespace calculator
