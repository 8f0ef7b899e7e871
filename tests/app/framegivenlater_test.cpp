// A window manager may give a window its frame, or another frame, some time after it has placed
// the window, growing the frame around a client area it leaves where it stands: openbox does so
// when a window started maximised is restored, on a busy machine after the program has already
// fitted the window with the frame it had before. The main window stands whole on the screen
// with the frame it got.
#include "app/frmDemo.h"
#include "app/Wiring.h"
#include "common/WindowPlacer.h"
#include "common/core/DataFolder.h"
#include "platform/WindowFit.h"
#include "support/ChildProcess.h"
#include "support/LoadedWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/VirtualDisplay.h"
#include "support/WindowStands.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace {

xcb_atom_t atomNamed(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

xcb_window_t rootOf(xcb_connection_t *c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// The frame, as _NET_FRAME_EXTENTS holds it: left, right, top, bottom.
using Extents = std::array<uint32_t, 4>;

// Where the child finds the frame the window manager is to give later, on the root window.
constexpr char kLaterFrame[] = "TAVOLIN_TEST_LATER_FRAME";

// A window manager of the test's own, on a display that has no other. It draws no frame, but
// tells each window one (_NET_FRAME_EXTENTS, also when asked before the window is shown) and
// places windows as a framing window manager does: the frame's corner where the program asks
// (north-west gravity), the client area inside it. When the root window's kLaterFrame property is
// set, it gives its windows that frame, their client areas left where they stand.
// It runs on a thread of its own with a connection of its own, and touches nothing of the toolkit.
class HandMadeManager
{
public:
    HandMadeManager(const QString &display, const Extents &first) : m_frame(first)
    {
        m_c = xcb_connect(display.toLatin1().constData(), nullptr);
        if (xcb_connection_has_error(m_c))
            return;
        const xcb_window_t root = rootOf(m_c);
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_PROPERTY_CHANGE;
        if (xcb_generic_error_t *e = xcb_request_check(
                m_c, xcb_change_window_attributes_checked(m_c, root, XCB_CW_EVENT_MASK, &events))) {
            std::free(e);
            return;
        }
        m_extents = atomNamed(m_c, "_NET_FRAME_EXTENTS");
        m_request = atomNamed(m_c, "_NET_REQUEST_FRAME_EXTENTS");
        m_later = atomNamed(m_c, kLaterFrame);
        m_quit = atomNamed(m_c, "TAVOLIN_TEST_MANAGER_QUIT");
        m_hints = atomNamed(m_c, "WM_NORMAL_HINTS");
        const std::array<xcb_atom_t, 2> supported{m_extents, m_request};
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, root, atomNamed(m_c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 32,
                            uint32_t(supported.size()), supported.data());
        xcb_flush(m_c);
        m_display = display;
        m_thread = std::thread([this] { run(); });
    }

    ~HandMadeManager()
    {
        if (m_thread.joinable()) {
            // Woken by a message of its own from another connection.
            xcb_connection_t *c = xcb_connect(m_display.toLatin1().constData(), nullptr);
            xcb_client_message_event_t quit{};
            quit.response_type = XCB_CLIENT_MESSAGE;
            quit.format = 32;
            quit.window = rootOf(c);
            quit.type = m_quit;
            xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT, reinterpret_cast<const char *>(&quit));
            xcb_flush(c);
            m_thread.join();
            xcb_disconnect(c);
        }
        xcb_disconnect(m_c);
    }

    bool ready() const { return m_thread.joinable(); }

private:
    void tell(xcb_window_t w)
    {
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, m_extents, XCB_ATOM_CARDINAL, 32, 4, m_frame.data());
    }

    // Whether the window asks for its client area's corner (static gravity) rather than its
    // frame's (north-west, the default).
    bool placesItsClient(xcb_window_t w)
    {
        xcb_get_property_reply_t *r =
            xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, w, m_hints, XCB_ATOM_WM_SIZE_HINTS, 0, 18), nullptr);
        bool byClient = false;
        if (r && r->format == 32 && xcb_get_property_value_length(r) >= 18 * 4) {
            const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(r));
            byClient = (v[0] & (1u << 9)) && v[17] == XCB_GRAVITY_STATIC;
        }
        std::free(r);
        return byClient;
    }

    void run()
    {
        while (xcb_generic_event_t *e = xcb_wait_for_event(m_c)) {
            const uint8_t type = e->response_type & 0x7f;
            bool quit = false;
            if (type == XCB_MAP_REQUEST) {
                const xcb_window_t w = reinterpret_cast<xcb_map_request_event_t *>(e)->window;
                m_windows.push_back(w);
                tell(w);
                // A window asks for its frame's corner where it stands as it is mapped.
                if (!placesItsClient(w))
                    if (xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, w), nullptr)) {
                        const std::array<uint32_t, 2> at{uint32_t(g->x + int32_t(m_frame[0])), uint32_t(g->y + int32_t(m_frame[2]))};
                        xcb_configure_window(m_c, w, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, at.data());
                        std::free(g);
                    }
                xcb_map_window(m_c, w);
            } else if (type == XCB_CONFIGURE_REQUEST) {
                const auto *r = reinterpret_cast<xcb_configure_request_event_t *>(e);
                const bool byClient = placesItsClient(r->window);
                std::vector<uint32_t> values;
                uint16_t mask = 0;
                auto put = [&](uint16_t bit, int32_t v) {
                    if (r->value_mask & bit) {
                        mask |= bit;
                        values.push_back(uint32_t(v));
                    }
                };
                put(XCB_CONFIG_WINDOW_X, r->x + (byClient ? 0 : int32_t(m_frame[0])));
                put(XCB_CONFIG_WINDOW_Y, r->y + (byClient ? 0 : int32_t(m_frame[2])));
                put(XCB_CONFIG_WINDOW_WIDTH, r->width);
                put(XCB_CONFIG_WINDOW_HEIGHT, r->height);
                xcb_configure_window(m_c, r->window, mask, values.data());
            } else if (type == XCB_CLIENT_MESSAGE) {
                const auto *m = reinterpret_cast<xcb_client_message_event_t *>(e);
                if (m->type == m_request)
                    tell(m->window);
                quit = m->type == m_quit;
            } else if (type == XCB_PROPERTY_NOTIFY) {
                const auto *p = reinterpret_cast<xcb_property_notify_event_t *>(e);
                if (p->atom == m_later && p->state == XCB_PROPERTY_NEW_VALUE) {
                    xcb_get_property_reply_t *r = xcb_get_property_reply(
                        m_c, xcb_get_property(m_c, 0, p->window, m_later, XCB_ATOM_CARDINAL, 0, 4), nullptr);
                    if (r && r->format == 32 && xcb_get_property_value_length(r) == 16) {
                        std::memcpy(m_frame.data(), xcb_get_property_value(r), 16);
                        for (xcb_window_t w : m_windows)
                            tell(w);
                    }
                    std::free(r);
                }
            }
            std::free(e);
            xcb_flush(m_c);
            if (quit)
                break;
        }
    }

    xcb_connection_t *m_c = nullptr;
    QString m_display;
    Extents m_frame;
    std::vector<xcb_window_t> m_windows;
    xcb_atom_t m_extents = XCB_ATOM_NONE, m_request = XCB_ATOM_NONE, m_later = XCB_ATOM_NONE,
               m_quit = XCB_ATOM_NONE, m_hints = XCB_ATOM_NONE;
    std::thread m_thread;
};

bool becomes(const std::function<bool()> &done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

QRect frameOnScreen(const QWidget &w) { return w.windowHandle()->frameGeometry(); }

// The later frame, in the child's environment as "left,right,top,bottom".
Extents extentsFrom(const QString &text)
{
    Extents e{};
    const QStringList parts = text.split(QLatin1Char(','));
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        e[size_t(i)] = parts.at(i).toUInt();
    return e;
}

} // namespace

// The program on the hand-made window manager's display: started as on a first run, centred
// and fitted; then the window manager gives a thicker frame around the client area where it stands.
TEST(FrameGivenLater, DISABLED_OneStart)
{
    ASSERT_TRUE(childprocess::adoptParentDataFolder());
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    common::WindowPlacer::placeEveryWindow();
    ScriptedDialogs person;
    app::frmDemo w(app::ScreenInfo::primary());
    w.wiring().startupChecks = [] { return true; };
    ASSERT_TRUE(w.Load());
    ASSERT_TRUE(settle(w)) << standing(w);
    const QRect area = w.screen()->availableGeometry();
    ASSERT_TRUE(area.contains(frameOnScreen(w))) << "shown: " << standing(w) << ", usable area " << describeRect(area);

    const Extents later = extentsFrom(qEnvironmentVariable("TAVOLIN_CHILD_LATER_FRAME"));
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, rootOf(c), atomNamed(c, kLaterFrame), XCB_ATOM_CARDINAL, 32, 4,
                        later.data());
    xcb_flush(c);
    const QMargins given{int(later[0]), int(later[2]), int(later[1]), int(later[3])};
    EXPECT_TRUE(becomes([&] { return w.windowHandle()->frameMargins() == given && area.contains(frameOnScreen(w)); }))
        << "with the later frame: " << standing(w) << ", usable area " << describeRect(area);
    xcb_disconnect(c);
}

class FrameGivenLaterTest : public DataFolderTest
{
};

TEST_F(FrameGivenLaterTest, TheMainWindowStandsWholeWithTheFrameItGot)
{
    if (!VirtualDisplay::available(QStringLiteral("openbox")))
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    app::installDataFolder();
    // A screen smaller than the window, which is fitted to the whole usable area: every pixel
    // the frame grows by lies past an edge of the screen.
    VirtualDisplay display;
    const QString failed = display.startWithoutManager(QSize(800, 600));
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    HandMadeManager manager(display.display(), {1, 1, 20, 4});
    ASSERT_TRUE(manager.ready()) << "no window manager on " << display.display().toStdString();
    std::map<QString, QString> env = display.childEnvironment();
    env[QStringLiteral("TAVOLIN_CHILD_LATER_FRAME")] = QStringLiteral("4,4,26,8");
    auto child = childprocess::start(QStringLiteral("FrameGivenLater.DISABLED_OneStart"), env);
    const QString output = childprocess::finish(*child);
    EXPECT_TRUE(child->exitStatus() == QProcess::NormalExit && child->exitCode() == 0) << output.toStdString();
}
