#include "platform/WindowFit.h"

#include "platform/Placement.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMainWindow>
#include <QMoveEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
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

constexpr char kFitsItself[] = "tavolinFitsItself";
constexpr char kFittedWith[] = "tavolinFittedWith"; // the frame the last fit counted
constexpr char kRefits[] = "tavolinRefits"; // fits left for the window manager's placing of it
constexpr char kScrollName[] = "windowfitScroll";

// A frame larger than any ordinary window manager's (title bar and borders), in the screen's own
// pixels: what is counted when no window manager tells its frame before the window is framed.
constexpr QMargins kSafeFrame(8, 40, 8, 8);

std::optional<QMargins> g_lastFrame; // the last real frame seen on a window of this program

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

QRect frameRect(const QWidget *window) { return window->geometry().marginsAdded(frameOf(window)); }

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

bool managedHere(const QWidget *w)
{
    if (!w->isWindow() || w->property(kFitsItself).toBool())
        return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

QScreen *screenOf(QWidget *window)
{
    QScreen *s = window->screen();
    return s ? s : QGuiApplication::primaryScreen();
}

// The contents of `window` put into a scroll area that fills it, so that the window can be made
// smaller than they are. A main window scrolls its central widget; its menus stay.
void scrollContents(QWidget *window)
{
    if (window->findChild<QScrollArea *>(QString::fromLatin1(kScrollName)))
        return;
    auto *area = new QScrollArea;
    area->setObjectName(QString::fromLatin1(kScrollName));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (auto *main = qobject_cast<QMainWindow *>(window)) {
        QWidget *central = main->centralWidget();
        if (!central) {
            delete area;
            return;
        }
        const QSize designed = central->size();
        main->takeCentralWidget();
        if (!central->layout())
            central->setMinimumSize(designed);
        area->setWidget(central);
        main->setCentralWidget(area);
        central->show();
        return;
    }
    const QSize designed = window->size();
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("windowfitContent"));
    content->setPalette(window->palette());
    content->setBackgroundRole(window->backgroundRole());
    content->setAutoFillBackground(true);
    // The controls keep their places: laid out ones with their layout, placed ones as they stand.
    struct Moved {
        QPointer<QWidget> widget;
        bool shown;
    };
    std::vector<Moved> moved;
    for (QObject *o : window->children())
        if (auto *child = qobject_cast<QWidget *>(o); child && !child->isWindow())
            moved.push_back({child, !child->isHidden()});
    if (QLayout *layout = window->layout())
        content->setLayout(layout);
    for (const Moved &m : moved)
        if (m.widget && m.widget->parentWidget() == window) {
            const QRect place = m.widget->geometry();
            m.widget->setParent(content);
            m.widget->setGeometry(place);
        }
    if (!content->layout()) {
        content->setMinimumSize(designed);
        content->resize(designed);
    }
    area->setWidget(content);
    // Within the window's size limits: it never grows past what its contents need.
    const QSize most = content->layout() ? content->sizeHint().expandedTo(content->minimumSize()) : designed;
    window->setMinimumSize(0, 0);
    window->setMaximumSize(most);
    auto *fill = new QVBoxLayout(window);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(area);
    if (window->isVisible())
        area->show();
    for (const Moved &m : moved)
        if (m.widget && m.shown && window->isVisible())
            m.widget->show();
}

// The window's frame lies on the usable area of a screen.
bool onArea(const QWidget *w)
{
    const QRect frame = frameRect(w);
    for (const QScreen *s : QGuiApplication::screens())
        if (s->availableGeometry().contains(frame))
            return true;
    return false;
}

// The window manager frames and places a shown window some time after it is shown: a frame other
// than the one the fit counted, or a place off the usable area, is fitted again, a few times at
// most, until the window stands on the area; from then on a move is the person's.
void refitIfMisplaced(QWidget *w)
{
    if (!w->isVisible() || !onX11() || frameOf(w).isNull())
        return;
    const bool otherFrame = w->property(kFittedWith).value<QMargins>() != frameOf(w);
    const int refits = w->property(kRefits).toInt();
    if (!otherFrame && onArea(w)) {
        w->setProperty(kRefits, 0);
        return;
    }
    if (otherFrame || refits > 0) {
        w->setProperty(kRefits, std::max(0, refits - 1));
        QPointer<QWidget> later(w);
        QTimer::singleShot(0, w, [later] {
            if (later && later->isVisible())
                fitWindow(later);
        });
    }
}

// A window manager may tell a window's frame (_NET_FRAME_EXTENTS) after it has placed the window,
// or change it, without moving the window; the toolkit then sends the window no move or resize,
// and its widget goes on telling the frame it saw before (none, for a window framed so). Such a
// window is told that it stands where it stands, which makes the toolkit take the frame anew,
// and fitted with it.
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
        if (managedHere(w))
            refitIfMisplaced(w);
    }

    xcb_atom_t m_extents;
};

class WindowFitter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w || !managedHere(w))
            return false;
        if (type == QEvent::Show) {
            w->setProperty(kRefits, 3);
            fitWindow(w);
            return false;
        }
        refitIfMisplaced(w);
        return false;
    }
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

void fitWindow(QWidget *window)
{
    QScreen *screen = window ? screenOf(window) : nullptr;
    if (!screen)
        return;
    const QMargins m = expectedFrame(window);
    window->setProperty(kFittedWith, QVariant::fromValue(m));
    const QSize frame(m.left() + m.right(), m.top() + m.bottom());
    // A framed window's frame stands where it is; a window not yet framed has its frame's corner
    // where it was moved to.
    const bool framed = window->isVisible() && !frameOf(window).isNull();
    const QRect outer = framed ? frameRect(window) : QRect(window->pos(), window->size() + frame);
    QList<QRect> areas;
    for (const QScreen *s : QGuiApplication::screens())
        areas << s->availableGeometry();
    const QRect area = areaHolding(outer, areas, screen->availableGeometry());
    if (area.contains(outer))
        return;
    // No larger than the area (fitIntoArea leaves it a pixel less, see there), its corner moved
    // in as far as it must.
    QRect fitted = fitIntoArea(QRect(outer.topLeft(), window->size() + frame), area, QSize());
    // A dialog not placed yet would be centred over its owner with the size it had: it is
    // centred on the area with the size it gets.
    if (!framed && !window->testAttribute(Qt::WA_Moved))
        fitted.moveCenter(area.center());
    const QSize client = fitted.size() - frame;
    if (client.width() < window->width() || client.height() < window->height()) {
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
        if (least.width() > client.width() || least.height() > client.height())
            scrollContents(window);
        if (window->minimumWidth() > client.width() || window->minimumHeight() > client.height())
            window->setMinimumSize(window->minimumSize().boundedTo(client));
        window->resize(client);
    }
    // A window's move places its frame.
    window->move(fitted.topLeft());
}

QMargins currentFrame(const QWidget *window) { return frameOf(window); }

void installWindowFit()
{
    static WindowFitter *fitter = nullptr;
    if (fitter || !qApp)
        return;
    fitter = new WindowFitter(qApp);
    qApp->installEventFilter(fitter);
    if (xcb_connection_t *c = x11Connection()) {
        static FrameWatcher watcher(atomNamed(c, "_NET_FRAME_EXTENTS"));
        qApp->installNativeEventFilter(&watcher);
    }
}

void setFitsItself(QWidget *window) { window->setProperty(kFitsItself, true); }

} // namespace platform
