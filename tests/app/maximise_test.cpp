// A person maximises the main window under a real window manager (openbox, xfwm4, icewm, fluxbox
// on an Xvfb display of the test's own): asked as the title bar's button, a double-click on the
// title or a taskbar asks it, the window manager maximises the window on a screen no larger than
// the window's size limits (1920 x 1440, frame included), so that it covers the usable area with
// no strip of the desktop beside it. On a larger screen the limits hold: the window never grows
// past them. Measured in the screen's own pixels, at the X server.
#include "app/Wiring.h"
#include "app/frmDemo.h"
#include "common/WindowPlacer.h"
#include "common/core/DataFolder.h"
#include "platform/WindowFit.h"
#include "support/ChildProcess.h"
#include "support/LoadedWindow.h"
#include "support/ScreenPixels.h"
#include "support/ScriptedDialogs.h"
#include "support/DisplayUnderManager.h"
#include "support/VirtualDisplay.h"
#include "support/Waits.h"
#include "support/WindowStands.h"

#include <QGuiApplication>
#include <gtest/gtest.h>


namespace {

// The limits of the window's outer size, in pixels at 100 %.
constexpr QSize kLimits(1920, 1440);

} // namespace

// In a program of its own on the display: started normal, then maximised as a person asks it.
TEST(Maximise, DISABLED_OneStart)
{
    ASSERT_TRUE(childprocess::adoptParentDataFolder());
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    common::WindowPlacer::placeEveryWindow();
    ScriptedDialogs person;
    app::frmDemo w(app::ScreenInfo::primary());
    w.wiring().startupChecks = [] { return true; };
    ASSERT_TRUE(w.Load());
    ASSERT_TRUE(settle(w)) << standing(w);
    ScreenPixels x;
    ASSERT_TRUE(x.ready());
    const auto id = xcb_window_t(w.winId());
    const QRect normal = x.frame(id);

    x.addStates(id, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
    // The window manager handles the requests in turn: once it has shown a state asked after the
    // maximise, it has answered the maximise too, whether or not it carried it out.
    x.addStates(id, "_NET_WM_STATE_ABOVE");
    ASSERT_TRUE(waits::until([&] { return x.hasState(id, "_NET_WM_STATE_ABOVE"); })) << "the window manager never answered";
    const bool maximised = x.hasState(id, "_NET_WM_STATE_MAXIMIZED_VERT") && x.hasState(id, "_NET_WM_STATE_MAXIMIZED_HORZ");
    if (maximised) {
        ASSERT_TRUE(waits::until([&] { return w.isMaximized(); })) << "the program never heard of the maximise";
    }
    ASSERT_TRUE(settle(w)) << standing(w);

    const QRect screen = x.screen(), area = x.usableArea(), frame = x.frame(id), client = x.client(id);
    const std::string seen = "frame " + describeRect(frame) + ", client " + describeRect(client) + ", usable area "
                             + describeRect(area) + ", normal frame " + describeRect(normal);
    const qreal scale = w.devicePixelRatioF();
    if (screen.width() <= kLimits.width() * scale && screen.height() <= kLimits.height() * scale) {
        EXPECT_TRUE(maximised) << "not maximised: " << seen;
        // Its frame covers the usable area (a window manager may put a maximised window's borders
        // past its edges), its client area within it.
        EXPECT_TRUE((frame & area) == area) << "a strip of the desktop beside the window: " << seen;
        EXPECT_TRUE(area.contains(client)) << seen;
    } else {
        EXPECT_LE(frame.width(), qRound(kLimits.width() * scale)) << seen;
        EXPECT_LE(frame.height(), qRound(kLimits.height() * scale)) << seen;
    }
    w.close();
}

namespace {

struct Desktop {
    QSize screen;
    const char *scale; // "" for none
    const char *manager;
};

void PrintTo(const Desktop &c, std::ostream *os)
{
    *os << c.manager << ", " << c.screen.width() << " x " << c.screen.height() << (*c.scale ? " at " : "") << c.scale;
}

using MaximiseTest = DisplayUnderManager<Desktop>;

} // namespace

TEST_P(MaximiseTest, TheWindowManagerMaximisesTheWindowWithinItsLimits)
{
    const Desktop &c = GetParam();
    VirtualDisplay display;
    const QString failed = display.start(c.screen, QString::fromLatin1(c.manager));
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    auto child = childprocess::start(QStringLiteral("Maximise.DISABLED_OneStart"),
                                     display.childEnvironment(QString::fromLatin1(c.scale)));
    const QString output = childprocess::finish(*child);
    EXPECT_TRUE(child->exitStatus() == QProcess::NormalExit && child->exitCode() == 0) << output.toStdString();
}

namespace {

const Desktop kDesktops[] = {
    // The desktop of the report, under every window manager, and at 125 %.
    {{1920, 1080}, "", "openbox"},     {{1920, 1080}, "", "xfwm4"},     {{1920, 1080}, "", "icewm"},
    {{1920, 1080}, "", "fluxbox"},     {{1920, 1080}, "1.25", "openbox"}, {{1920, 1080}, "1.25", "xfwm4"},
    // A taller desktop as wide as the limit.
    {{1920, 1200}, "", "xfwm4"},       {{1920, 1200}, "", "icewm"},
    // Larger than the limits: the window keeps them.
    {{2560, 1600}, "", "openbox"},     {{2560, 1600}, "", "xfwm4"},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Desktops, MaximiseTest, ::testing::ValuesIn(kDesktops),
                         [](const ::testing::TestParamInfo<Desktop> &info) {
                             const Desktop &c = info.param;
                             return QStringLiteral("%1_%2x%3_at_%4")
                                 .arg(QString::fromLatin1(c.manager))
                                 .arg(c.screen.width())
                                 .arg(c.screen.height())
                                 .arg(*c.scale ? int(QString::fromLatin1(c.scale).toDouble() * 100) : 100)
                                 .toStdString();
                         });
