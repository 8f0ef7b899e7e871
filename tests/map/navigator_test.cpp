// The campus navigator beside the real main window: the "Map" box, the room label's change, the
// docking, the layouts, the zoom buttons and the help box.
#include "app/Wiring.h"
#include "app/frmDemo.h"
#include "lists/CourseLists.h"
#include "map/CampusMap.h"
#include "map/Navigator.h"
#include "map/core/MapRules.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "platform/Widgets.h"
#include "support/LoadedWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/Waits.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

using common::Detail;
using map::ZoomRect;
using platform::twipsToPixels;

namespace {

class NavigatorTest : public LoadedWindowTest
{
protected:
    void afterLoad() override
    {
        w->activateWindow();
        QApplication::processEvents();
    }
    map::Navigator &nav() { return *w->wiring().navigator; }
    map::map2 *window() { return nav().window(); }

    // A search result with this room and course number, selected as a person selects it.
    void choose(const QString &room, const QString &number = QStringLiteral("1234.001"))
    {
        platform::Grid &g = *w->grdThis;
        const int row = g.rows() + 1;
        const QString cells[] = {number, "001", "과목", "교수", "1", "전공", "3", QString(), room, "영역", "40(12)", QString()};
        for (int col = 1; col <= 12; ++col)
            g.setCellText(row, col, cells[col - 1]);
        w->wiring().lists->grdThis_SelectionChange(row, 1);
        ASSERT_EQ(state().detail(Detail::Labelwhere).caption, room);
    }
    // Beside the main window's right edge, 1350 twips below its top: where the navigator docks
    // while the screen (1920 pixels wide here) has room for it.
    QPoint dockedAt() { return {w->frameGeometry().right() + 1, w->frameGeometry().top() + 90}; }
    static QRect onScreen(const QWidget &widget) { return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()); }
    // The part of a control that its window shows, on the screen.
    static QRect shownOnScreen(const QWidget &widget)
    {
        QRect r = onScreen(widget);
        for (const QWidget *p = &widget; !p->isWindow() && p->parentWidget();) {
            p = p->parentWidget();
            r &= onScreen(*p);
        }
        return r;
    }
    // The shown controls of the detail panel: the panel's frame, what stands on it, and the
    // course pages' buttons ("정보") under it.
    QList<QWidget *> detailPanel()
    {
        QList<QWidget *> out{w->FramePlus1};
        for (QObject *o : w->fraOptions->children()) {
            auto *c = qobject_cast<QWidget *>(o);
            if (c && c != w->FramePlus1 && c->isVisible() && w->FramePlus1->geometry().intersects(c->geometry()))
                out << c;
        }
        for (QWidget *c : {static_cast<QWidget *>(w->ButtonPlus1), static_cast<QWidget *>(w->ButtonPlus12)})
            if (c->isVisible())
                out << c;
        return out;
    }
    // The search conditions: the frame "수강편람 조건 설정" and everything in it.
    QList<QWidget *> searchConditions()
    {
        QList<QWidget *> out{w->FramePlus3};
        for (QWidget *c : w->FramePlus3->findChildren<QWidget *>())
            if (c->isVisible())
                out << c;
        return out;
    }
    // Every shown control of the main window (containers that draw nothing left out).
    QList<QWidget *> everyControl()
    {
        QList<QWidget *> out;
        for (QWidget *c : w->findChildren<QWidget *>()) {
            if (c->window() != w.get() || !c->isVisible() || shownOnScreen(*c).isEmpty())
                continue;
            const QMetaObject *kind = c->metaObject();
            if (kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject)
                continue;
            out << c;
        }
        return out;
    }
    // The navigator's whole window on the screen, its border and caption counted.
    QRect navigatorOnScreen() { return QRect(window()->pos(), window()->outerSize()); }
    void expectUncovered(const QList<QWidget *> &controls)
    {
        const QRect n = navigatorOnScreen();
        for (QWidget *c : controls) {
            const QRect r = shownOnScreen(*c);
            EXPECT_FALSE(n.intersects(r)) << c->objectName().toStdString() << " " << c->metaObject()->className()
                                          << " at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height()
                                          << " under the navigator at " << n.x() << "," << n.y();
        }
    }
    void expectPanelUncovered() { expectUncovered(detailPanel()); }
    // What the navigator never covers: the menu bar, the list tabs with the strip beside them,
    // the search box and the detail panel's buttons.
    QList<QWidget *> commands()
    {
        QList<QWidget *> out{w->menuBar(), w->tabTest};
        for (QWidget *c : std::initializer_list<QWidget *>{
                 w->Check7, w->ButtonPlus5, w->Check3, w->ButtonPlus4, w->Area, w->combo[0], w->combo[2],
                 w->command2, w->command3, w->ButtonPlus7, w->ButtonPlus8, w->ButtonPlus6, w->ButtonPlus1,
                 w->ButtonPlus12, w->Checknavi})
            if (c->isVisible())
                out << c;
        return out;
    }
    ZoomRect zoomOnto(const QString &clip)
    {
        map::CampusMap &m = *window()->Shock1;
        return map::roomZoom(m.clipProperty(clip, 0).value().toDouble(), m.clipProperty(clip, 1).value().toDouble());
    }
};

TEST_F(NavigatorTest, RoomChangeBringsTheNavigatorUpSmallDockedAndZoomed)
{
    ScriptedDialogs person;
    ASSERT_TRUE(w->Checknavi->isChecked()); // ticked by the start-up
    choose(QStringLiteral("301-118"));
    map::map2 *n = window();
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->windowTitle(), QStringLiteral("Tavolin Campus Navigator"));
    EXPECT_EQ(n->widthTwips(), 5490);
    EXPECT_EQ(n->heightTwips(), 3585);
    EXPECT_EQ(n->Shock1->size(), QSize(363, 179));
    EXPECT_EQ(n->ButtonPlus4->caption(), QStringLiteral("큰 창으로 보기"));
    EXPECT_EQ(n->ButtonPlus4->tag(), QStringLiteral("1"));
    EXPECT_EQ(n->ButtonPlus3->geometry(), QRect(132, 182, n->ButtonPlus3->width(), 20));
    EXPECT_EQ(n->ButtonPlus5->geometry(), QRect(247, 182, n->ButtonPlus5->width(), 20));
    EXPECT_EQ(n->pos(), dockedAt());
    EXPECT_EQ(nav().sakimc(), QStringLiteral("mc_f_301"));
    EXPECT_EQ(nav().sakin(), QStringLiteral("n_301"));
    EXPECT_TRUE(n->Shock1->isPlaying(QStringLiteral("mc_f_301")));
    EXPECT_TRUE(n->Shock1->isPlaying(QStringLiteral("n_301")));
    EXPECT_EQ(n->Shock1->view(), zoomOnto(QStringLiteral("mc_f_301")));
    // The navigator does not take the focus from the main window.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), w.get());

    // The next room rests the old building and zooms onto the new one.
    choose(QStringLiteral("043-1-203"));
    EXPECT_EQ(window(), n);
    EXPECT_FALSE(n->Shock1->isPlaying(QStringLiteral("mc_f_301")));
    EXPECT_FALSE(n->Shock1->isPlaying(QStringLiteral("n_301")));
    EXPECT_TRUE(n->Shock1->isPlaying(QStringLiteral("mc_e_43_1")));
    EXPECT_EQ(n->Shock1->view(), zoomOnto(QStringLiteral("mc_e_43_1")));
    EXPECT_TRUE(person.calls().empty());
}

TEST_F(NavigatorTest, MaximisedOnAWideScreenDocksWhereItCoversNoControl)
{
    ScriptedDialogs person;
    w->showMaximized();
    ASSERT_TRUE(waits::until([this] { return w->isMaximized(); }));
    choose(QStringLiteral("301-118"));
    ASSERT_NE(window(), nullptr);
    // The designed place, 10125 and 6600 twips into the window, lies over the search conditions
    // of this window: the navigator keeps off them and every other control.
    const QPoint designed(twipsToPixels(w->windowLeftTwips() + 10125), twipsToPixels(w->windowTopTwips() + 6600));
    ASSERT_TRUE(QRect(designed, window()->outerSize()).intersects(shownOnScreen(*w->FramePlus3)));
    expectUncovered(everyControl());
}

TEST_F(NavigatorTest, NavigatorNeverCoversTheDetailPanelOrTheSearchConditions)
{
    // Where the main window stands on the screen, and where the navigator must then be.
    enum class Side { Right, Left, Over };
    enum class Place { AsOpened, LeftEdge, Centre, RightEdge };
    const struct {
        const char *what;
        app::ScreenInfo screen;
        Place place; // of the main window on the screen
        Side side;
        bool everyControlFree; // else only the detail panel and the search conditions
    } cases[] = {
        // The window slides aside to make room for the navigator.
        {"1400 x 1000, as the window opens", {1400, 1000}, Place::AsOpened, Side::Right, true},
        {"1400 x 1000, centred", {1400, 1000}, Place::Centre, Side::Right, true},
        {"1400 x 1000, at the left edge", {1400, 1000}, Place::LeftEdge, Side::Right, true},
        {"1400 x 1000, at the right edge", {1400, 1000}, Place::RightEdge, Side::Left, true},
        {"1920 x 1080, as the window opens", {1920, 1080}, Place::AsOpened, Side::Right, true},
        {"1920 x 1080, centred", {1920, 1080}, Place::Centre, Side::Right, true},
        // No room beside the window, however it stands.
        {"1024 x 768, as the window opens", {1024, 768}, Place::AsOpened, Side::Over, false},
        {"1024 x 768, at the left edge", {1024, 768}, Place::LeftEdge, Side::Over, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs person;
        load(c.screen);
        if (c.place != Place::AsOpened) {
            const int room = int(c.screen.widthPx) - w->frameGeometry().width();
            const int left = c.place == Place::LeftEdge ? 0 : c.place == Place::Centre ? room / 2 : room;
            w->move(left, 20);
            QApplication::processEvents();
            ASSERT_EQ(w->frameGeometry().left(), left);
        }
        ASSERT_TRUE(w->Checknavi->isChecked());
        choose(QStringLiteral("301-118"));
        ASSERT_NE(window(), nullptr);
        ASSERT_TRUE(window()->isVisible());
        const QRect n = navigatorOnScreen();
        const QRect main = w->frameGeometry();
        const QRect screen(0, 0, int(c.screen.widthPx), int(c.screen.heightPx));
        expectUncovered(detailPanel());
        expectUncovered(searchConditions());
        if (c.everyControlFree)
            expectUncovered(everyControl());
        // The add button in particular is free: a click meant for it reaches it.
        EXPECT_FALSE(n.intersects(onScreen(*w->command2)));
        EXPECT_TRUE(screen.contains(n)) << n.x() << "," << n.y();
        EXPECT_TRUE(screen.contains(main)) << main.x() << "," << main.y();
        switch (c.side) {
        case Side::Right:
            EXPECT_EQ(n.topLeft(), QPoint(main.right() + 1, main.top() + 90));
            break;
        case Side::Left:
            EXPECT_EQ(n.topLeft(), QPoint(main.left() - n.width(), main.top() + 90));
            break;
        case Side::Over:
            // Over the window, but off the panel and the conditions.
            EXPECT_TRUE(n.intersects(main));
            break;
        }
        // The check box's own path docks the same way.
        w->Checknavi->setChecked(false);
        w->Checknavi->setChecked(true);
        ASSERT_NE(window(), nullptr);
        EXPECT_EQ(navigatorOnScreen(), n);
        EXPECT_EQ(w->frameGeometry(), main);
    }
}

TEST_F(NavigatorTest, NavigatorStaysOnTheScreenInBothLayoutsWhereverTheWindowGoes)
{
    // On each screen, in the small and the big layout: the navigator as it comes up, after the
    // main window moved to the other end of the room the screen leaves it (and a little down),
    // and after the window was resized. On a 1400 x 1000 screen "큰 창으로 보기" once grew it to
    // 726 x 415 where it stood, 362 pixels past the right edge; on a 1024 x 768 screen, the
    // window standing below a desktop's top bar, it opened over the menu bar and the list tabs.
    const struct {
        app::ScreenInfo screen;
        bool big;
        int top; // where the main window stands when the navigator comes up; -1: as it opened
        // The screen leaves the navigator a place off the detail panel and the search
        // conditions (a big one on a narrow screen covers the least of them it can).
        bool panelFree;
    } cases[] = {
        {{1024, 768}, false, -1, true},  {{1024, 768}, true, -1, false},
        {{1024, 768}, false, 27, true},  {{1024, 768}, true, 27, false},
        {{1400, 1000}, false, -1, true}, {{1400, 1000}, true, -1, true},
        {{1920, 1080}, false, -1, true}, {{1920, 1080}, true, -1, true},
    };
    for (const auto &c : cases) {
        const std::string what = std::to_string(int(c.screen.widthPx)) + " x " + std::to_string(int(c.screen.heightPx))
                                 + (c.big ? ", big" : ", small") + ", window at " + std::to_string(c.top);
        SCOPED_TRACE(what);
        ScriptedDialogs person;
        load(c.screen);
        if (c.top >= 0) {
            w->move(w->frameGeometry().left(), c.top);
            QApplication::processEvents();
        }
        const QRect screen(0, 0, int(c.screen.widthPx), int(c.screen.heightPx));
        auto expectPlaced = [&](const char *when) {
            SCOPED_TRACE(when);
            ASSERT_NE(window(), nullptr);
            EXPECT_TRUE(window()->isVisible());
            const QRect n = navigatorOnScreen();
            EXPECT_TRUE(screen.contains(n)) << n.x() << "," << n.y() << " " << n.width() << "x" << n.height();
            // "남쪽 지역 확대" and "도움말" at the big window's right end are within reach.
            if (c.big)
                for (platform::ButtonPlus *b : {window()->ButtonPlus2, window()->ButtonPlus5}) {
                    EXPECT_TRUE(screen.contains(shownOnScreen(*b))) << b->caption().toStdString();
                }
            expectUncovered(commands());
            if (c.panelFree) {
                expectUncovered(detailPanel());
                expectUncovered(searchConditions());
            }
        };
        ASSERT_TRUE(w->Checknavi->isChecked());
        choose(QStringLiteral("301-118"));
        ASSERT_NE(window(), nullptr);
        if (c.big) {
            QTest::mouseClick(window()->ButtonPlus4, Qt::LeftButton);
            ASSERT_EQ(window()->ButtonPlus4->caption(), QStringLiteral("작은 창으로 보기"));
            EXPECT_EQ(window()->size(), QSize(726, 415));
        }
        expectPlaced("as it comes up");

        const QRect main = w->frameGeometry();
        const QPoint moved(main.left() > (screen.width() - main.width()) / 2 ? 0 : screen.width() - main.width(),
                           std::min(main.top() + 27, std::max(0, screen.height() - main.height())));
        w->move(moved);
        QApplication::processEvents();
        ASSERT_EQ(w->frameGeometry().topLeft(), moved);
        expectPlaced("after the main window moved");

        w->resize(w->size() + QSize(std::min(40, screen.right() - w->frameGeometry().right()), -30));
        QApplication::processEvents();
        expectPlaced("after the main window was resized");
    }
}

// A desktop's bar takes the screen's top 27 pixels: the navigator keeps to the rest.
TEST_F(NavigatorTest, NavigatorKeepsToTheScreensUsablePart)
{
    app::ScreenInfo screen{1024, 768};
    screen.available = QRect(0, 27, 1024, 741);
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big ? "big" : "small");
        ScriptedDialogs person;
        load(screen);
        w->move(w->frameGeometry().left(), 27);
        QApplication::processEvents();
        choose(QStringLiteral("301-118"));
        ASSERT_NE(window(), nullptr);
        if (big)
            QTest::mouseClick(window()->ButtonPlus4, Qt::LeftButton);
        const QRect n = navigatorOnScreen();
        EXPECT_TRUE(screen.available.contains(n)) << n.x() << "," << n.y() << " " << n.width() << "x" << n.height();
        expectUncovered(commands());
    }
}

TEST_F(NavigatorTest, BigNavigatorKeepsItsSizeAndPlace)
{
    ScriptedDialogs person;
    choose(QStringLiteral("301-118"));
    map::map2 *n = window();
    ASSERT_NE(n, nullptr);
    QTest::mouseClick(n->ButtonPlus4, Qt::LeftButton);
    EXPECT_EQ(n->widthTwips(), 10980);
    EXPECT_EQ(n->heightTwips(), 6585);
    EXPECT_EQ(n->Shock1->size(), QSize(725, 358));
    EXPECT_EQ(n->ButtonPlus4->caption(), QStringLiteral("작은 창으로 보기"));
    EXPECT_EQ(n->ButtonPlus3->tag(), QString());
    EXPECT_EQ(n->ButtonPlus3->geometry(), QRect(304, 368, n->ButtonPlus3->width(), 33));
    EXPECT_EQ(n->ButtonPlus5->geometry(), QRect(608, 368, n->ButtonPlus5->width(), 33));
    EXPECT_FALSE(n->inDesignState());
    n->move(40, 50);
    choose(QStringLiteral("043-1-203"));
    EXPECT_EQ(n->widthTwips(), 10980);
    EXPECT_EQ(n->pos(), QPoint(40, 50));
    EXPECT_EQ(nav().sakimc(), QStringLiteral("mc_e_43_1"));
    // Back to small and big again: the marker stays empty, so the window keeps its place.
    QTest::mouseClick(n->ButtonPlus4, Qt::LeftButton);
    EXPECT_EQ(n->widthTwips(), 5490);
    EXPECT_FALSE(n->inDesignState());
}

TEST_F(NavigatorTest, RoomsThatShowNothing)
{
    ScriptedDialogs person;
    choose(QStringLiteral("301-118"));
    map::map2 *n = window();
    ASSERT_NE(n, nullptr);
    n->hide();
    const ZoomRect view = n->Shock1->view();
    // A room outside the zones, a user-defined block, "null", a one-letter building: the
    // navigator stays hidden and the clip names stay.
    const struct {
        const char *room, *number;
    } cases[] = {{"999-101", "1234.001"}, {"301-118", "999.999"}, {"null", "1234.001"}, {"A-101", "1234.001"}};
    for (const auto &c : cases) {
        choose(QString::fromUtf8(c.room), QString::fromUtf8(c.number));
        EXPECT_FALSE(n->isVisible()) << c.room;
        EXPECT_EQ(n->Shock1->view(), view) << c.room;
    }
    EXPECT_EQ(nav().sakimc(), QStringLiteral("mc_f_301"));
    // The zone-U room rested the old highlight before stopping.
    EXPECT_FALSE(n->Shock1->isPlaying(QStringLiteral("mc_f_301")));

    // While a timetable is replayed, nothing moves.
    state().howloading = QStringLiteral("Y");
    choose(QStringLiteral("043-1-203"));
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(nav().sakimc(), QStringLiteral("mc_f_301"));
    state().howloading = QStringLiteral("N");
    EXPECT_TRUE(person.calls().empty());
}

TEST_F(NavigatorTest, UserBlockInBuildingFiveShrinksAFreshNavigatorAndStops)
{
    ScriptedDialogs person;
    choose(QStringLiteral("301-118"));
    choose(QStringLiteral(" ")); // no room: nothing changes
    EXPECT_TRUE(window()->isVisible());
    // Unticked and ticked again without a room: no navigator, the box ticked.
    w->Checknavi->setChecked(false);
    w->Checknavi->setChecked(true);
    EXPECT_EQ(window(), nullptr);
    // A resize makes a hidden navigator in its design state.
    w->resize(w->size() + QSize(0, 10));
    map::map2 *n = window();
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->inDesignState());
    EXPECT_FALSE(n->isVisible());
    choose(QStringLiteral("5-101"), QStringLiteral("999.999"));
    EXPECT_EQ(n->widthTwips(), 5490);
    EXPECT_EQ(n->pos(), dockedAt());
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(nav().sakimc(), QStringLiteral("mc_f_301"));
}

TEST_F(NavigatorTest, UnknownBuildingEndsTheChangeSilently)
{
    ScriptedDialogs person;
    choose(QStringLiteral("1-1-101")); // zone H, but no building "1_1" on the map
    map::map2 *n = window();
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(nav().sakimc(), QStringLiteral("mc_h_1_1"));
    EXPECT_EQ(n->Shock1->view(), map::kWholeMap);
    EXPECT_TRUE(person.calls().empty());
}

TEST_F(NavigatorTest, MapBoxOpensAndClosesTheNavigator)
{
    ScriptedDialogs person;
    choose(QStringLiteral("301-118"));
    ASSERT_NE(window(), nullptr);
    // Unticking closes it; the clip names stay.
    w->Checknavi->setChecked(false);
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(nav().sakimc(), QStringLiteral("mc_f_301"));
    choose(QStringLiteral("043-1-203"));
    EXPECT_EQ(window(), nullptr);

    // A resize creates a hidden navigator; ticking the box then shows the room's building and
    // the box stays ticked.
    w->resize(w->size() + QSize(10, 0));
    ASSERT_NE(window(), nullptr);
    EXPECT_FALSE(window()->isVisible());
    QTest::mouseClick(w->Checknavi, Qt::LeftButton, {}, QPoint(6, w->Checknavi->height() / 2));
    EXPECT_TRUE(w->Checknavi->isChecked());
    map::map2 *n = window();
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->widthTwips(), 5490);
    EXPECT_EQ(n->pos(), dockedAt());
    EXPECT_TRUE(n->Shock1->isPlaying(QStringLiteral("mc_e_43_1")));
    EXPECT_TRUE(n->Shock1->isPlaying(QStringLiteral("n_43_1")));
    EXPECT_EQ(n->Shock1->view(), map::kWholeMap); // the box's path does not zoom
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), w.get());

    // The close box clears "Map"; later rooms leave the navigator closed.
    n->close();
    EXPECT_FALSE(w->Checknavi->isChecked());
    EXPECT_EQ(window(), nullptr);
    choose(QStringLiteral("301-118"));
    EXPECT_EQ(window(), nullptr);
    EXPECT_TRUE(person.calls().empty());
}

TEST_F(NavigatorTest, TickingWithoutARoomOnlyClosesAndTheNextRoomOpens)
{
    ScriptedDialogs person;
    w->Checknavi->setChecked(false);
    w->Checknavi->setChecked(true);
    EXPECT_EQ(window(), nullptr);
    EXPECT_TRUE(w->Checknavi->isChecked());
    choose(QStringLiteral("301-118"));
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->widthTwips(), 5490);
    EXPECT_EQ(window()->Shock1->view(), zoomOnto(QStringLiteral("mc_f_301")));
}

TEST_F(NavigatorTest, ZoomButtonsAndHelp)
{
    ScriptedDialogs person;
    choose(QStringLiteral("301-118"));
    map::map2 *n = window();
    ASSERT_NE(n, nullptr);
    QTest::mouseClick(n->ButtonPlus4, Qt::LeftButton); // big: every button is in view
    const struct {
        platform::ButtonPlus *button;
        ZoomRect rect;
    } zooms[] = {{n->ButtonPlus1, map::kNorthZoom}, {n->ButtonPlus2, map::kSouthZoom}, {n->ButtonPlus3, map::kWholeMap}};
    for (const auto &z : zooms) {
        QTest::mouseClick(z.button, Qt::LeftButton);
        EXPECT_EQ(n->Shock1->view(), z.rect) << z.button->caption().toStdString();
    }
    EXPECT_EQ(map::kNorthZoom, (ZoomRect{1500, 2000, 11700, 7000}));
    EXPECT_EQ(map::kSouthZoom, (ZoomRect{11800, 500, 12600, 7500}));
    person.answer(platform::vbOK);
    QTest::mouseClick(n->ButtonPlus5, Qt::LeftButton);
    ASSERT_EQ(person.calls().size(), 1u);
    expectMessage(person.calls()[0],
                  QStringLiteral("지도 위를 오른쪽 마우스로 클릭하셔서, 확대/축소하실 수 있습니다.\r\n\r\n"
                                 "확대하신 후에는 드래그하셔서 지도를 이동시킬 수 있습니다."),
                  QStringLiteral("Tavolin"), platform::MsgButtons::OK, platform::MsgIcon::None);
}

TEST_F(NavigatorTest, MinimiseHidesAndCloseEndsTheNavigator)
{
    ScriptedDialogs person;
    choose(QStringLiteral("301-118"));
    ASSERT_TRUE(window() && window()->isVisible());
    w->showMinimized();
    EXPECT_FALSE(window()->isVisible());
    w->showNormal();
    EXPECT_FALSE(window()->isVisible()); // the window's return does not show it
    choose(QStringLiteral("043-1-203"));
    EXPECT_TRUE(window()->isVisible());
    QPointer<map::map2> n = window();
    w->close();
    QApplication::processEvents();
    EXPECT_TRUE(n.isNull());
}

class MapBoxLayoutTest : public DataFolderTest
{
};

TEST_F(MapBoxLayoutTest, MapCaptionIsWholeAtEveryLayoutHeight)
{
    app::installDataFolder();
    for (double height : {700.0, 900.0, 1080.0}) {
        ScriptedDialogs person;
        app::ScreenInfo info;
        info.heightPx = height;
        app::frmDemo w(info);
        w.wiring().startupChecks = [] { return true; };
        ASSERT_TRUE(w.Load());
        const QRect box = w.Checknavi->geometry();
        EXPECT_GE(box.width(), w.Checknavi->sizeHint().width()) << height;
        EXPECT_EQ(box.y(), w.Labelwhere->y() - 1) << height;
        // Inside the current course's frame.
        EXPECT_LE(box.right(), w.FramePlus1->geometry().right()) << height;
        EXPECT_TRUE(w.Checknavi->isVisible());
        EXPECT_EQ(w.Checknavi->text(), QStringLiteral("Map"));
        EXPECT_EQ(w.Checknavi->toolTip(), QStringLiteral("이 강의동을 지도 상에서 바로 보여줍니다."));
    }
}

} // namespace
