// A library the start-up benchmark preloads (LD_PRELOAD) into a program it launches, to end the
// program at once when the first frame of its main window has been painted and handed to the
// display. Preloaded, it times any build alike, an earlier release that knows nothing of it
// included, and the floor too, and no program carries a hook for it.
#include "FirstFrame.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <unistd.h>

namespace {

// The top-level widget whose frame is being painted, and whether a widget of it was painted.
thread_local QWidget *target = nullptr;
thread_local bool painted = false;
thread_local bool dispatching = false;

QWidget *topLevel(QObject *receiver)
{
    if (receiver->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(receiver);
        return widget->isWindow() ? widget : nullptr;
    }
    if (!receiver->isWindowType())
        return nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == receiver)
            return widget;
    return nullptr;
}

// Called by the toolkit before it delivers any event, on the receiver's thread. The hook comes
// before the application's event filters, so it sees the events even where those filters do not
// (an application object made on another thread than the main one), and it can deliver an event
// itself, through the ordinary filters and handler, and see it done.
bool beforeEvent(void **data)
{
    auto *receiver = static_cast<QObject *>(data[0]);
    auto *event = static_cast<QEvent *>(data[1]);
    const QEvent::Type type = event->type();
    if (type == QEvent::Paint) {
        if (target && receiver->isWidgetType() && static_cast<QWidget *>(receiver)->window() == target)
            painted = true;
        return false;
    }
    if (dispatching || (type != QEvent::Expose && type != QEvent::UpdateRequest) || !QCoreApplication::instance())
        return false;
    // The toolkit paints a window's widgets and flushes the frame to the display within the
    // handling of one of these, sent to the window or to its top-level widget, and only once the
    // window is exposed.
    QWidget *window = topLevel(receiver);
    if (!window || !window->windowHandle() || !window->windowHandle()->isExposed())
        return false;
    static const QString name = qEnvironmentVariable(bench::kFirstFrameOf);
    if (!name.isEmpty() && window->objectName() != name)
        return false;
    target = window;
    painted = false;
    dispatching = true;
    *static_cast<bool *>(data[2]) = QCoreApplication::instance()->notify(receiver, event);
    dispatching = false;
    target = nullptr;
    if (painted)
        ::_exit(bench::kFirstFrameExit);
    return true;
}

const bool registered = QInternal::registerCallback(QInternal::EventNotifyCallback, beforeEvent);

} // namespace
