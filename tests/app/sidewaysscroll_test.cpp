// The main window on screens with less room than its least size (1366 x 768 at 150 % is 910 x 512
// to the program, 1024 x 768 at 125 % is 819 x 614), where the side panel and the timetable
// scroll on their own and the rest stays in place: whatever lies in them must still be brought
// into view with the wheel alone, as on a wide screen with the window's scroll bar.
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "support/ClientAreaView.h"
#include "support/LoadedWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/Waits.h"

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
    ASSERT_TRUE(waits::active(w.get()));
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

// The list-height buttons (▲ halves the lists, ▼ gives them back their height) and the picture
// export (which gives them back their height by itself) leave the three lists alike, the
// timetable under them and both above the status strip; scrolled down, the button stays in the
// corner over the timetable and answers a click there.
TEST_F(NarrowScreen, TheListButtonsAndThePictureExportKeepTheListsAboveTheTimetable)
{
    auto *board = w->findChild<QScrollArea *>(QStringLiteral("boardScroll"));
    ASSERT_NE(board, nullptr);
    auto expectApart = [this, board](int listHeight) {
        QCoreApplication::processEvents();
        for (platform::Grid *g : {w->grdThis, w->grdthis12, w->grdthisi})
            EXPECT_EQ(g->height(), listHeight) << clientarea::nameOf(g).toStdString();
        const QRect lists = clientarea::whole(*w, w->grdThis), timetable = clientarea::whole(*w, board);
        EXPECT_LT(lists.bottom(), timetable.top()) << clientarea::describe(lists).toStdString() << " over "
                                                   << clientarea::describe(timetable).toStdString();
        EXPECT_LT(timetable.bottom(), w->picStatus->y());
        EXPECT_EQ(w->backbox->pos(), QPoint(-board->horizontalScrollBar()->value(), -board->verticalScrollBar()->value()));
    };
    const int full = w->grdThis->height();
    ASSERT_GT(full, 40);
    QTest::mouseClick(w->listup1, Qt::LeftButton);
    ASSERT_FALSE(w->listdown1->isHidden());
    expectApart(full / 2);

    board->verticalScrollBar()->setValue(board->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    auto *corner = board->findChild<QWidget *>(QStringLiteral("boardCorner"));
    ASSERT_NE(corner, nullptr);
    ASSERT_TRUE(corner->isVisible());
    QTest::mouseClick(corner, Qt::LeftButton, {}, w->listdown1->geometry().center());
    EXPECT_TRUE(w->listdown1->isHidden());
    expectApart(full);

    QTest::mouseClick(corner, Qt::LeftButton, {}, w->listup1->geometry().center());
    ASSERT_FALSE(w->listdown1->isHidden());
    dialogs.answerFile(QString()); // the picture's save dialog, cancelled
    QTest::mouseClick(w->buttoncap, Qt::LeftButton);
    EXPECT_TRUE(w->listdown1->isHidden());
    expectApart(full);
}

// A click on a block opens its menu beside the block where the person sees it, the timetable
// scrolled sideways and down.
TEST_F(NarrowScreen, ABlockMenuOpensBesideTheBlockWhereverTheTimetableIsScrolled)
{
    // Saturday, periods 9 and 10: at the timetable's right and low.
    addStatisticsFromTheSearchList(QStringLiteral("토9-2"));
    auto *board = w->findChild<QScrollArea *>(QStringLiteral("boardScroll"));
    ASSERT_NE(board, nullptr);
    for (QScrollBar *bar : {board->horizontalScrollBar(), board->verticalScrollBar()}) {
        ASSERT_GT(bar->maximum(), 0);
        bar->setValue(bar->maximum());
    }
    QCoreApplication::processEvents();
    platform::ButtonPlus *block = nullptr;
    for (platform::ButtonPlus *b : w->timecommand1)
        if (b->isVisibleTo(w->backbox))
            block = b;
    ASSERT_NE(block, nullptr);
    dialogs.answerMenu(-1);
    QTest::mouseClick(block, Qt::LeftButton);
    ASSERT_FALSE(dialogs.calls().empty());
    const DialogCall &popup = dialogs.calls().back();
    ASSERT_EQ(popup.kind, DialogKind::Popup);
    EXPECT_EQ(popup.owner->mapToGlobal(popup.at), block->mapToGlobal(QPoint(70, 20)));
}
