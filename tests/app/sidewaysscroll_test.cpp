// The main window on screens narrower than its least width (1366 x 768 at 150 % is 910 x 512 to
// the program, 1024 x 768 at 125 % is 819 x 614), where its client area scrolls sideways: the
// scroll bar that brings takes room from the client area's foot, and whatever it covers, or the
// status strip above it covers, must still be brought into view as on a wide screen.
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "support/ClientAreaView.h"
#include "support/LoadedWindow.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Screen {
    const char *what;
    QSize size; // as the program sees it
    bool sideways;
};

class ClientArea : public LoadedWindowTest, public ::testing::WithParamInterface<Screen>
{
protected:
    app::ScreenInfo screen() const override
    {
        app::ScreenInfo s;
        s.widthPx = GetParam().size.width();
        s.heightPx = GetParam().size.height();
        return s;
    }
    ScriptedDialogs dialogs;
};

void PrintTo(const Screen &s, std::ostream *os) { *os << s.what; }

} // namespace

TEST_P(ClientArea, EveryControlComesIntoViewAboveTheStatusStrip)
{
    QCoreApplication::processEvents();
    auto *sideways = w->findChild<QScrollArea *>(QStringLiteral("canvasScroll"));
    ASSERT_EQ(sideways != nullptr, GetParam().sideways);
    if (sideways) {
        ASSERT_TRUE(sideways->horizontalScrollBar()->isVisible());
    }
    const QStringList faults = clientarea::unreachable(*w);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, ClientArea,
                         ::testing::Values(Screen{"1366 x 768 at 150 %", {910, 512}, true},
                                           Screen{"1024 x 768 at 125 %", {819, 614}, true},
                                           Screen{"1024 x 768 at 150 %", {682, 512}, true},
                                           // The same heights with the room for the least width.
                                           Screen{"1366 x 512", {1366, 512}, false},
                                           Screen{"1366 x 614", {1366, 614}, false},
                                           Screen{"1024 x 768", {1024, 768}, false}));

namespace {

class NarrowScreen : public LoadedWindowTest
{
protected:
    app::ScreenInfo screen() const override
    {
        app::ScreenInfo s;
        s.widthPx = 910;
        s.heightPx = 512;
        return s;
    }
    ScriptedDialogs dialogs;
};

} // namespace

// Walked with the Tab key, the client area scrolled sideways and up and down as the focus goes:
// every stop is in view, left to right inside the scroll area and above the status strip.
TEST_F(NarrowScreen, EveryTabStopComesIntoView)
{
    auto *sideways = w->findChild<QScrollArea *>(QStringLiteral("canvasScroll"));
    ASSERT_NE(sideways, nullptr);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->Area->setFocus(Qt::TabFocusReason);
    QList<QWidget *> stops;
    QStringList unseen;
    for (int i = 0; i < 80; ++i) {
        QWidget *f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        if (stops.contains(f))
            break;
        stops << f;
        QCoreApplication::processEvents();
        // Every stop is a control of the client area; the scroll area around it is none.
        if (!w->canvas->isAncestorOf(f)) {
            unseen << clientarea::nameOf(f) + QStringLiteral(", outside the client area");
            QTest::keyClick(f, Qt::Key_Tab);
            continue;
        }
        const QRect onView(f->mapTo(sideways->viewport(), QPoint(0, 0)), f->size());
        const QRect seen(0, 0, sideways->viewport()->width(), w->picStatus->y());
        const QRect part = clientarea::inPanes(*w, f).translated(onView.topLeft() - clientarea::whole(*w, f).topLeft());
        // A control larger than the view shows at least half of the view's height of itself.
        const bool inView = onView.height() <= seen.height() ? seen.contains(onView)
                                                             : (part & seen).height() >= seen.height() / 2;
        if (!inView)
            unseen << clientarea::nameOf(f) + QLatin1Char(' ') + clientarea::describe(onView);
        QTest::keyClick(f, Qt::Key_Tab);
    }
    EXPECT_GE(stops.size(), 20);
    for (QWidget *c : std::initializer_list<QWidget *>{w->Area, w->command2, w->buttoncap, w->Buttonprint, w->ButtonPlus11, w->grdThis})
        EXPECT_TRUE(stops.contains(c)) << clientarea::nameOf(c).toStdString();
    EXPECT_TRUE(unseen.isEmpty()) << unseen.join(QStringLiteral("; ")).toStdString();
}
