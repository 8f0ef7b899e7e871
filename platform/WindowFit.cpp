#include "platform/WindowFit.h"

#include "platform/Placement.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMoveEvent>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

namespace platform {

namespace {

// A frame larger than any ordinary window manager's (title bar and borders), in the screen's own
// pixels: what is counted when no window manager tells its frame before the window is framed.
constexpr QMargins kSafeFrame(8, 40, 8, 8);

std::optional<QMargins> g_lastFrame; // the last real frame seen on a window of this program
std::optional<QMargins> g_lastScreenFrame; // the same, in the screen's own pixels

QMargins toScaled(const QMargins &device, qreal ratio)
{
    auto s = [ratio](int v) { return int(std::ceil(v / ratio - 0.01)); };
    return QMargins(s(device.left()), s(device.top()), s(device.right()), s(device.bottom()));
}

QMargins frameOf(const QWidget *window)
{
    // The window system's word for it: the toolkit's widget keeps the frame it saw at its last
    // move or resize, and a window manager may frame a window without moving it.
    if (const QWindow *handle = window->windowHandle(); handle && handle->handle())
        return handle->frameMargins();
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom());
}

bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atomNamed(xcb_connection_t *c, const char *name)
{
    Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The four CARDINALs left, right, top, bottom of `property` on `window`, when it holds them.
std::optional<QMargins> readExtents(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property)
{
    Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_CARDINAL, 0, 4), nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

bool windowManagerSupports(xcb_connection_t *c, xcb_window_t root, xcb_atom_t what)
{
    const xcb_atom_t supported = atomNamed(c, "_NET_SUPPORTED");
    Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i)
        if (atoms[i] == what)
            return true;
    return false;
}

xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The name the running window manager gives itself: _NET_WM_NAME of the window it names on the
// root window; empty where it names none.
QString windowManagerName(xcb_connection_t *c)
{
    static std::optional<QString> name;
    if (name)
        return *name;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t check = atomNamed(c, "_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t wmName = atomNamed(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atomNamed(c, "UTF8_STRING");
    Owned<xcb_get_property_reply_t> holder(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr), &std::free);
    name = QString();
    if (!holder || holder->format != 32 || xcb_get_property_value_length(holder.get()) != 4)
        return *name;
    const xcb_window_t wm = *static_cast<const xcb_window_t *>(xcb_get_property_value(holder.get()));
    Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, wm, wmName, utf8, 0, 64), nullptr), &std::free);
    if (reply && reply->format == 8)
        name = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(reply.get())),
                                 xcb_get_property_value_length(reply.get()));
    return *name;
}

// What the program has learnt of the frame question in this run.
struct FrameQuestion {
    bool asked[2] = {false, false}; // for main windows, for dialogs and tool windows
    std::optional<QMargins> told[2];
    // The window manager leaves the question unanswered: it did so in this run, or it is the one
    // whose frame an earlier start kept.
    bool unanswered = false;
    // The window last asked about, kept while the question stands unanswered: a window manager
    // that answers only late (starved by a loaded machine) has answered by the time it has framed
    // a window shown after the question, and its frame is not kept.
    xcb_window_t probe = XCB_WINDOW_NONE;
    bool answeredLate = false;
    std::optional<ManagerFrame> kept; // from an earlier start, while its window manager runs
};

FrameQuestion g_question;

// The frame the window manager gives a window of the kind of `window` (a dialog or a main
// window), asked before the window is shown, in the screen's own pixels; nothing where no window
// manager that answers such a question runs. The question is asked about a window of its own,
// never shown, so that the program's window is made only as it is shown.
std::optional<QMargins> askWindowManager(const QWidget *window)
{
    xcb_connection_t *c = x11Connection();
    if (!c)
        return std::nullopt;
    const bool dialog = window->windowType() == Qt::Dialog || window->windowType() == Qt::Tool;
    // Once for each kind. A window manager that left one question unanswered is not waited for
    // again, for either kind: one that lists the question as supported and never answers it
    // (fluxbox, for a window never shown) would cost the start a wait for each.
    FrameQuestion &q = g_question;
    if (q.asked[dialog] || q.unanswered)
        return q.told[dialog];
    q.asked[dialog] = true;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_atom_t request = atomNamed(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atomNamed(c, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE || !windowManagerSupports(c, screen->root, request))
        return std::nullopt;
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 100, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    const xcb_atom_t type = atomNamed(c, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t kind = atomNamed(c, dialog ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, probe, type, XCB_ATOM_ATOM, 32, 1, &kind);
    xcb_client_message_event_t ask;
    std::memset(&ask, 0, sizeof ask);
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = probe;
    ask.type = request;
    xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&ask));
    xcb_flush(c);
    // The answer is a property the window manager sets on the window; it comes within a few
    // milliseconds from a window manager that runs at all.
    const QDeadlineTimer deadline(500);
    std::optional<QMargins> m;
    while (!(m = readExtents(c, probe, extents)) && !deadline.hasExpired())
        QThread::msleep(2);
    if (m) {
        xcb_destroy_window(c, probe);
        xcb_flush(c);
    } else {
        q.probe = probe;
    }
    q.told[dialog] = m;
    q.unanswered = !m;
    return m;
}

// A window manager may tell a window's frame (_NET_FRAME_EXTENTS) after it has placed the window,
// or change it, without moving the window; the toolkit then sends the window no move or resize,
// and its widget goes on telling the frame it saw before (none, for a window framed so). Such a
// window is told that it stands where it stands, which makes the toolkit take the frame anew, and
// whoever places the window sees that move.
class FrameWatcher : public QAbstractNativeEventFilter
{
public:
    explicit FrameWatcher(xcb_atom_t extents) : m_extents(extents) {}

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *property = static_cast<const xcb_property_notify_event_t *>(message);
        if (property->atom != m_extents)
            return false;
        // After the toolkit itself has seen the event (it takes the frame afresh then).
        const WId id = property->window;
        QTimer::singleShot(0, qApp, [id] { framedAgain(id); });
        return false;
    }

private:
    static void framedAgain(WId id)
    {
        QWidget *w = QWidget::find(id);
        if (!w || !w->isWindow() || !w->isVisible())
            return;
        if (QWindow *handle = w->windowHandle()) {
            const QPoint at = handle->position();
            QMoveEvent stands(at, at);
            QCoreApplication::sendEvent(handle, &stands);
        }
    }

    xcb_atom_t m_extents;
};

} // namespace

QMargins expectedFrame(QWidget *window)
{
    if (!window || (window->windowFlags() & Qt::FramelessWindowHint))
        return {};
    const QMargins real = frameOf(window);
    if (!onX11() || !real.isNull()) {
        if (!real.isNull())
            g_lastFrame = real;
        return real;
    }
    const qreal ratio = window->devicePixelRatioF();
    if (const std::optional<QMargins> told = askWindowManager(window))
        return toScaled(*told, ratio);
    if (g_lastFrame)
        return *g_lastFrame;
    if (g_question.kept)
        return toScaled(g_question.kept->frame, ratio);
    return toScaled(kSafeFrame, ratio);
}

std::optional<ManagerFrame> frameToKeep(const QWidget *window)
{
    FrameQuestion &q = g_question;
    xcb_connection_t *c = x11Connection();
    if (!q.unanswered || q.answeredLate || !c || !window->windowHandle() || frameOf(window).isNull())
        return std::nullopt;
    const xcb_atom_t extents = atomNamed(c, "_NET_FRAME_EXTENTS");
    if (q.probe != XCB_WINDOW_NONE) {
        // The window manager has framed a window since it was asked, and handles its requests in
        // turn: one that answers at all has answered by now.
        q.answeredLate = readExtents(c, q.probe, extents).has_value();
        xcb_destroy_window(c, q.probe);
        xcb_flush(c);
        q.probe = XCB_WINDOW_NONE;
        if (q.answeredLate)
            return std::nullopt;
    }
    // In the screen's own pixels, as an answer would tell it.
    const std::optional<QMargins> frame = readExtents(c, xcb_window_t(window->winId()), extents);
    if (!frame || frame->isNull())
        return std::nullopt;
    return ManagerFrame{windowManagerName(c), *frame};
}

void useKeptFrame(const ManagerFrame &kept)
{
    FrameQuestion &q = g_question;
    xcb_connection_t *c = x11Connection();
    // A window manager asked in this run has shown what it does.
    if (!c || q.asked[0] || q.asked[1] || kept.frame.isNull() || windowManagerName(c) != kept.manager)
        return;
    q.kept = kept;
    q.unanswered = true;
}

QMargins currentFrame(const QWidget *window) { return frameOf(window); }

void watchFrames()
{
    xcb_connection_t *c = x11Connection();
    static bool watching = false;
    if (watching || !c)
        return;
    watching = true;
    static FrameWatcher watcher(atomNamed(c, "_NET_FRAME_EXTENTS"));
    qApp->installNativeEventFilter(&watcher);
}

QMargins expectedScreenFrame(QWidget *window)
{
    if (!window || (window->windowFlags() & Qt::FramelessWindowHint))
        return {};
    xcb_connection_t *c = onX11() ? x11Connection() : nullptr;
    const ScreenScale scale = screenScale(window);
    if (!c) {
        const QMargins m = frameOf(window);
        return QMargins(scale.toScreen(m.left()), scale.toScreen(m.top()), scale.toScreen(m.right()),
                        scale.toScreen(m.bottom()));
    }
    if (!frameOf(window).isNull()) {
        // What the window manager tells, not the toolkit's figures rounded to the scale.
        if (const std::optional<QMargins> told = readExtents(c, xcb_window_t(window->winId()), atomNamed(c, "_NET_FRAME_EXTENTS"));
            told && !told->isNull()) {
            g_lastScreenFrame = *told;
            return *told;
        }
        const QMargins m = frameOf(window);
        return QMargins(scale.toScreen(m.left()), scale.toScreen(m.top()), scale.toScreen(m.right()),
                        scale.toScreen(m.bottom()));
    }
    if (const std::optional<QMargins> told = askWindowManager(window))
        return *told;
    if (g_lastScreenFrame)
        return *g_lastScreenFrame;
    if (g_question.kept)
        return g_question.kept->frame;
    return kSafeFrame;
}

ScreenScale screenScale(const QWidget *window)
{
    ScreenScale s;
    const QWindow *handle = window->windowHandle();
    s.factor = handle ? handle->devicePixelRatio() : window->devicePixelRatioF();
    if (const QScreen *screen = window->screen())
        s.origin = screen->geometry().topLeft();
    return s;
}

QRect usableAreaOnScreen(const QRect &area, const QWidget *window)
{
    const ScreenScale scale = screenScale(window);
    xcb_connection_t *c = onX11() ? x11Connection() : nullptr;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *s : screens) {
        if (!c || s->availableGeometry() != area)
            continue;
        // The toolkit keeps a screen's corner and rounds its size to the scale: the screen's own
        // size is the least that rounds so, or the root window's where it is the only screen.
        const xcb_screen_t *root = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const QRect geometry = s->geometry();
        const QRect whole = screens.size() == 1
                                ? QRect(0, 0, root->width_in_pixels, root->height_in_pixels)
                                : QRect(geometry.topLeft(), QSize(int(std::ceil((geometry.width() - 0.5) * scale.factor)),
                                                                  int(std::ceil((geometry.height() - 0.5) * scale.factor))));
        Owned<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(c, xcb_get_property(c, 0, root->root, atomNamed(c, "_NET_WORKAREA"), XCB_ATOM_CARDINAL, 0, 4),
                                   nullptr),
            &std::free);
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
            return whole;
        const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
        return QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3])) & whole;
    }
    return scale.toScreen(area);
}

QRect clientOnScreen(const QWidget *window)
{
    xcb_connection_t *c = onX11() ? x11Connection() : nullptr;
    const QWindow *handle = window->windowHandle();
    if (c && handle && handle->handle()) {
        const auto id = xcb_window_t(window->winId());
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        Owned<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr), &std::free);
        Owned<xcb_translate_coordinates_reply_t> t(
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr), &std::free);
        if (g && t)
            return QRect(t->dst_x, t->dst_y, g->width, g->height);
    }
    return screenScale(window).toScreen(window->geometry());
}

} // namespace platform
