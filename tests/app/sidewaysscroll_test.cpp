// The main window on screens with less room than its least size (1366 x 768 at 150 % is 910 x 512
// to the program, 1024 x 768 at 125 % is 819 x 614), where the side panel and the timetable
// scroll on their own and the rest stays in place: whatever lies in them must still be brought
// into view with the wheel alone, as on a wide screen with the window's scroll bar.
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
    bool ownScrolling; // the panes scroll on their own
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
    ASSERT_EQ(w->findChild<QScrollArea *>(QStringLiteral("boardScroll")) != nullptr, GetParam().ownScrolling);
    const QStringList faults = clientarea::unreachable(*w);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, ClientArea,
                         ::testing::Values(Screen{"1366 x 768 at 150 %", {910, 512}, true},
                                           Screen{"1024 x 768 at 125 %", {819, 614}, true},
                                           Screen{"1024 x 768 at 150 %", {682, 512}, true},
                                           // The same heights with the room for the least width.
                                           Screen{"1366 x 512", {1366, 512}, true},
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

// Walked with the Tab key, the side panel scrolled as the focus goes: every stop is in view, in
// the view of the pane that holds it and above the status strip.
TEST_F(NarrowScreen, EveryTabStopComesIntoView)
{
    ASSERT_NE(w->findChild<QScrollArea *>(QStringLiteral("boardScroll")), nullptr);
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
        // Every stop is a control of the client area; the scroll areas around the panes are none.
        if (!w->canvas->isAncestorOf(f) || qobject_cast<QScrollArea *>(f)) {
            unseen << clientarea::nameOf(f) + QStringLiteral(", not a control of the client area");
            QTest::keyClick(f, Qt::Key_Tab);
            continue;
        }
        QRect seen(0, 0, w->canvas->width(), w->picStatus->y());
        for (QWidget *p = f->parentWidget(); p && p != w->canvas; p = p->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(p))
                seen &= QRect(area->viewport()->mapTo(w->canvas, QPoint(0, 0)), area->viewport()->size());
        const QRect at = clientarea::whole(*w, f);
        // A control larger than the view shows at least half of the view's height of itself.
        const bool inView = at.height() <= seen.height() ? seen.contains(at)
                                                         : (clientarea::inPanes(*w, f) & seen).height() >= seen.height() / 2;
        if (!inView)
            unseen << clientarea::nameOf(f) + QLatin1Char(' ') + clientarea::describe(at) + QStringLiteral(" seen ")
                          + clientarea::describe(seen);
        QTest::keyClick(f, Qt::Key_Tab);
    }
    EXPECT_GE(stops.size(), 20);
    for (QWidget *c : std::initializer_list<QWidget *>{w->Area, w->command2, w->buttoncap, w->Buttonprint, w->ButtonPlus11, w->grdThis})
        EXPECT_TRUE(stops.contains(c)) << clientarea::nameOf(c).toStdString();
    EXPECT_TRUE(unseen.isEmpty()) << unseen.join(QStringLiteral("; ")).toStdString();
}
