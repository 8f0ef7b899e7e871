// The main window on a small laptop screen (1366 x 768 at 150 %, 1024 x 768 at 125 %, 800 x 600)
// under each window manager of the tests, used as a person uses it: the wheel turned over the side
// panel and over the timetable through the X server, the window maximised by the window manager
// and started maximised. The menu bar and the status strip stay at the window's edges, each pane scrolls what
// lies under the pointer, the timetable's day row and hours column stay in view, and a maximised
// window is the screen's usable part, whole.
#include "app/frmDemo.h"
#include "app/Wiring.h"
#include "common/WindowPlacer.h"
#include "common/core/DataFolder.h"
#include "platform/Grid.h"
#include "platform/WindowFit.h"
#include "support/ChildProcess.h"
#include "support/ClientAreaView.h"
#include "support/LoadedWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/DisplayUnderManager.h"
#include "support/VirtualDisplay.h"
#include "support/WindowStands.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>
#include <QWindow>
#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>

namespace {

std::string text(const QRect &r) { return describeRect(r); }

QRect frameOnScreen(const QWidget &w) { return w.windowHandle()->frameGeometry(); }

// The person's hand on the mouse: the pointer moved over a point of the screen and the wheel
// turned one notch (down, or up), through the X server's test extension.
class Hand
{
public:
    Hand() : m_c(xcb_connect(nullptr, nullptr)) {}
    ~Hand() { xcb_disconnect(m_c); }
    bool ready() const { return !xcb_connection_has_error(m_c); }

    void notch(const QWidget &over, QPoint at, bool down = true)
    {
        // The screen's own pixels, as the window system has them at the scale the program runs.
        // Where the window stands on the screen the X server tells: a window manager may have
        // moved it a moment ago, before the program has heard of it.
        const QWidget *top = over.window();
        const qreal ratio = top->windowHandle()->devicePixelRatio();
        const QPoint inWindow = over.mapTo(top, at);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        QPoint global = over.mapToGlobal(at) * ratio;
        if (xcb_translate_coordinates_reply_t *onRoot = xcb_translate_coordinates_reply(
                m_c,
                xcb_translate_coordinates(m_c, xcb_window_t(top->winId()), root, int16_t(inWindow.x() * ratio),
                                          int16_t(inWindow.y() * ratio)),
                nullptr)) {
            global = QPoint(onRoot->dst_x, onRoot->dst_y);
            free(onRoot);
        }
        xcb_test_fake_input(m_c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, int16_t(global.x()), int16_t(global.y()),
                            0);
        const uint8_t button = down ? 5 : 4;
        xcb_test_fake_input(m_c, XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_c, XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(m_c);
    }

private:
    xcb_connection_t *m_c;
};

// Waits for a condition while the window's events run. The wheel's turn goes through the X
// server and the window manager, which a busy machine serves late: the limit is only against a
// hang.
bool becomes(const std::function<bool()> &done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// What the screen shows of a part of a widget.
QImage onScreen(const QWidget &w, const QRect &part)
{
    const QPoint at = w.mapToGlobal(part.topLeft());
    return w.screen()->grabWindow(0, at.x(), at.y(), part.width(), part.height()).toImage();
}

// What the screen shows of a part once the program has drawn all it had to: two looks, with the
// program's events handled between them, show the same. A look taken while the strips over the
// timetable still follow its last scroll would be no picture of what stays in view.
QImage settledOnScreen(const QWidget &w, const QRect &part)
{
    QImage last = onScreen(w, part);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QImage now = onScreen(w, part);
        if (now == last)
            break;
        last = std::move(now);
    }
    return last;
}

// Two pictures a person reads alike: the same size, and in all but a few of their small squares
// (6 x 6 pixels) the same shade on average. The smoothing of a letter's edge, which differs with
// where the letter was drawn first, evens out in a square; a day's name that is gone does not.
bool alike(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.isNull())
        return false;
    constexpr int kSide = 6;
    int squares = 0, far = 0;
    for (int top = 0; top < a.height(); top += kSide)
        for (int left = 0; left < a.width(); left += kSide) {
            std::array<int, 3> sumA{}, sumB{};
            int n = 0;
            for (int y = top; y < std::min(top + kSide, a.height()); ++y)
                for (int x = left; x < std::min(left + kSide, a.width()); ++x, ++n) {
                    const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                    sumA[0] += qRed(p), sumA[1] += qGreen(p), sumA[2] += qBlue(p);
                    sumB[0] += qRed(q), sumB[1] += qGreen(q), sumB[2] += qBlue(q);
                }
            ++squares;
            for (int k = 0; k < 3; ++k)
                if (std::abs(sumA[k] - sumB[k]) > 40 * n) {
                    ++far;
                    break;
                }
        }
    return far * 100 <= squares;
}

// Everything the window shows where the panes scroll on their own, in the window's state now.
void expectPanesScrollOnTheirOwn(app::frmDemo &w, Hand &hand)
{
    const QRect area = w.screen()->availableGeometry();
    // The menu bar along the client area's top, the status strip along its foot, both on the
    // screen and as wide as the window.
    const QRect menu(w.menuBar()->mapToGlobal(QPoint(0, 0)), w.menuBar()->size());
    const QRect strip(w.picStatus->mapToGlobal(QPoint(0, 0)), w.picStatus->size());
    EXPECT_EQ(menu.top(), w.geometry().top()) << text(menu) << " in " << text(w.geometry());
    EXPECT_EQ(strip.bottom(), w.geometry().bottom()) << text(strip) << " in " << text(w.geometry());
    EXPECT_EQ(strip.width(), w.geometry().width());
    EXPECT_TRUE(area.contains(menu) && area.contains(strip)) << text(menu) << text(strip) << " on " << text(area);

    auto *panel = w.findChild<QScrollArea *>(QStringLiteral("panelScroll"));
    auto *board = w.findChild<QScrollArea *>(QStringLiteral("boardScroll"));
    ASSERT_TRUE(panel && board) << "the panes do not scroll on their own";
    EXPECT_TRUE(QRect(QPoint(0, 0), w.geometry().size()).contains(QRect(panel->mapTo(&w, QPoint(0, 0)), panel->size())))
        << "the side panel is not whole in the window";

    // The wheel over the side panel's search box scrolls the panel, and only the panel.
    const int boardDown = board->verticalScrollBar()->value();
    const int panelDown = panel->verticalScrollBar()->value();
    const QPoint areaAt = w.Area->mapTo(&w, QPoint(0, 0));
    hand.notch(*w.Area, w.Area->rect().center());
    EXPECT_TRUE(becomes([&] { return panel->verticalScrollBar()->value() > panelDown; }))
        << "the wheel over the side panel moved nothing";
    EXPECT_LT(w.Area->mapTo(&w, QPoint(0, 0)).y(), areaAt.y());
    EXPECT_EQ(board->verticalScrollBar()->value(), boardDown);
    // Back where it was for the timetable's turn. By its scroll bar: a second notch straight after
    // the first, with other displays' tests beside it, was now and then not delivered to the
    // program at all (about one run in sixteen), which says nothing of the program.
    panel->verticalScrollBar()->setValue(panelDown);
    EXPECT_TRUE(becomes([&] { return panel->verticalScrollBar()->value() == panelDown; }));

    // The wheel over the timetable scrolls it under its day row, which stays where it was.
    QWidget *view = board->viewport();
    const int row = w.grdthis2->viewport()->mapTo(w.backbox, QPoint(0, w.grdthis2->rowHeight())).y();
    const QRect dayRow(0, 0, view->width(), row);
    const QImage daysBefore = settledOnScreen(*view, dayRow);
    const QImage bodyBefore = onScreen(*view, QRect(0, row, view->width(), view->height() - row));
    hand.notch(*view, view->rect().center());
    EXPECT_TRUE(becomes([&] { return board->verticalScrollBar()->value() > boardDown; }))
        << "the wheel over the timetable moved nothing";
    EXPECT_EQ(panel->verticalScrollBar()->value(), panelDown);
    EXPECT_TRUE(becomes([&] { return onScreen(*view, QRect(0, row, view->width(), view->height() - row)) != bodyBefore; }));
    EXPECT_TRUE(becomes([&] { return alike(onScreen(*view, dayRow), daysBefore); })) << "the day row did not stay in view";

    // Sideways, where the timetable is wider than its room: the wheel over its scroll bar, with
    // the hours column staying in view.
    QScrollBar *across = board->horizontalScrollBar();
    if (across->isVisible()) {
        const int column = w.grdthis2->viewport()->mapTo(w.backbox, QPoint(w.grdthis2->columnWidth(1), 0)).x();
        const QRect hours(0, row, column, view->height() - row);
        const QImage hoursBefore = settledOnScreen(*view, hours);
        hand.notch(*across, across->rect().center());
        EXPECT_TRUE(becomes([&] { return across->value() > 0; })) << "the wheel over the scroll bar moved nothing";
        EXPECT_TRUE(becomes([&] { return alike(onScreen(*view, hours), hoursBefore); }))
            << "the hours column did not stay in view";
    }
    across->setValue(0);
    board->verticalScrollBar()->setValue(0);

    // Every control reached by the wheel alone.
    const QStringList faults = clientarea::unreachable(w);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Maximised, the window is the screen's usable part: its client area in it and as wide, its
// title bar (and the close box on it) on the screen, the status strip at the usable part's foot.
void expectMaximisedWhole(app::frmDemo &w)
{
    const QRect area = w.screen()->availableGeometry();
    const QRect client = w.geometry(), frame = frameOnScreen(w);
    EXPECT_TRUE(area.contains(client)) << "client " << text(client) << ", usable area " << text(area);
    // (A window manager may put a maximised window's borders past the screen's edges.)
    EXPECT_GE(client.top() - area.top(), 12) << "no title bar on the screen: frame " << text(frame) << ", client "
                                             << text(client) << ", usable area " << text(area);
    EXPECT_LE(area.width() - client.width(), 12) << "client " << text(client) << ", usable area " << text(area);
    EXPECT_LE(area.bottom() - client.bottom(), 12) << "client " << text(client) << ", usable area " << text(area);
    EXPECT_LE(w.minimumWidth(), client.width());
    EXPECT_LE(w.minimumHeight(), client.height());
}

// Restored, the window stands whole on the screen, its title bar and status strip too (a window
// manager may restore a window started maximised at the maximised size: it is fitted then).
void expectRestoredWhole(app::frmDemo &w)
{
    w.showNormal();
    ASSERT_TRUE(settle(w));
    const QRect area = w.screen()->availableGeometry();
    EXPECT_TRUE(becomes([&] { return area.contains(frameOnScreen(w)); }))
        << "restored: frame " << text(frameOnScreen(w)) << ", usable area " << text(area);
}

} // namespace

// In a program of its own on the display: started (maximised when the placement file says so),
// looked at and scrolled normal, then maximised by the window manager, then restored.
TEST(SmallScreen, DISABLED_OneStart)
{
    ASSERT_TRUE(childprocess::adoptParentDataFolder());
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    common::WindowPlacer::placeEveryWindow();
    ScriptedDialogs person;
    Hand hand;
    ASSERT_TRUE(hand.ready());
    app::frmDemo w(app::ScreenInfo::primary());
    w.wiring().startupChecks = [] { return true; };
    ASSERT_TRUE(w.Load());
    ASSERT_TRUE(settle(w));
    if (qEnvironmentVariableIsSet("TAVOLIN_CHILD_KEPT_MAXIMISED")) {
        ASSERT_TRUE(w.isMaximized());
        SCOPED_TRACE("started maximised");
        expectMaximisedWhole(w);
        expectPanesScrollOnTheirOwn(w, hand);
        expectRestoredWhole(w);
        return;
    }
    {
        SCOPED_TRACE("normal");
        expectPanesScrollOnTheirOwn(w, hand);
    }
    w.showMaximized();
    ASSERT_TRUE(settle(w));
    ASSERT_TRUE(w.isMaximized());
    {
        SCOPED_TRACE("maximised");
        expectMaximisedWhole(w);
        expectPanesScrollOnTheirOwn(w, hand);
    }
    expectRestoredWhole(w);
}

namespace {

struct Laptop {
    QSize screen;
    const char *scale;
    const char *manager;
    bool keptMaximised;
};

void PrintTo(const Laptop &c, std::ostream *os)
{
    *os << c.manager << ", " << c.screen.width() << " x " << c.screen.height() << " at " << c.scale
        << (c.keptMaximised ? ", kept maximised" : "");
}

using SmallScreenTest = DisplayUnderManager<Laptop>;

} // namespace

TEST_P(SmallScreenTest, PanesScrollOnTheirOwnAndAMaximisedWindowIsTheUsableArea)
{
    const Laptop &c = GetParam();
    VirtualDisplay display;
    const QString failed = display.start(c.screen, QString::fromLatin1(c.manager));
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    std::map<QString, QString> env = display.childEnvironment(QString::fromLatin1(c.scale));
    if (c.keptMaximised) {
        // Closed maximised at the last start: 946 x 700 at (300, 60) when restored.
        QFile f(common::dataFile(QStringLiteral("\\Tavolin3.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("\"1\"\r\n2\r\n14190\r\n10500\r\n900\r\n4500\r\n");
        f.close();
        env[QStringLiteral("TAVOLIN_CHILD_KEPT_MAXIMISED")] = QStringLiteral("1");
    }
    auto child = childprocess::start(QStringLiteral("SmallScreen.DISABLED_OneStart"), env);
    const QString output = childprocess::finish(*child);
    EXPECT_TRUE(child->exitStatus() == QProcess::NormalExit && child->exitCode() == 0) << output.toStdString();
}

namespace {

std::vector<Laptop> laptops()
{
    std::vector<Laptop> all;
    for (const char *manager : {"openbox", "xfwm4", "icewm", "fluxbox"}) {
        all.push_back({{1366, 768}, "1.5", manager, false});
        all.push_back({{1366, 768}, "1.5", manager, true});
        all.push_back({{1024, 768}, "1.25", manager, false});
        all.push_back({{800, 600}, "1", manager, false});
    }
    return all;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Laptops, SmallScreenTest, ::testing::ValuesIn(laptops()),
                         [](const ::testing::TestParamInfo<Laptop> &info) {
                             const Laptop &c = info.param;
                             return QStringLiteral("%1_%2x%3_at_%4%5")
                                 .arg(QString::fromLatin1(c.manager))
                                 .arg(c.screen.width())
                                 .arg(c.screen.height())
                                 .arg(int(QString::fromLatin1(c.scale).toDouble() * 100))
                                 .arg(c.keptMaximised ? QStringLiteral("_kept_maximised") : QString())
                                 .toStdString();
                         });
