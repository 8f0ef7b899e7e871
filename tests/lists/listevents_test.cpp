// The course lists' row gestures in the real main window: double-clicks and the Insert and
// Delete keys on each list, a list being filled, the right press that opens the list's menu, the
// count a mouse release shows, and the timetable grid's press.
#include "lists/ListsWindow.h"
#include "support/Waits.h"

#include "app/core/Shell.h"

#include <QAction>
#include <QLabel>

using common::Detail;

namespace {

class ListEventsTest : public ListsWindowTest
{
protected:
    // The search list holds courses 1 to 3, the favourites 4 to 6, the timetable course 7.
    void SetUp() override
    {
        ListsWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        fillList(*w->grdThis, 3);
        fillRow(*w->grdThis, 4, numberedRow(7));
        clickRow(*w->grdThis, 4);
        QTest::mouseClick(w->command2, Qt::LeftButton);
        ASSERT_EQ(w->grdthis12->rows(), 1);
        w->grdThis->removeRow(4);
        for (int i = 1; i <= 3; ++i)
            fillRow(*w->grdthisi, i, numberedRow(3 + i));
    }
    // The list in front, a row chosen by a person.
    void front(int list, int row = 1)
    {
        if (w->tabTest->currentIndex() != list - 1)
            clickTab(list);
        clickRow(grid(list), row);
    }
    struct Counts {
        int timetable, search, favourites;
        bool operator==(const Counts &) const = default;
    };
    Counts counts() { return {w->grdthis12->rows(), w->grdThis->rows(), w->grdthisi->rows()}; }
};

TEST_F(ListEventsTest, KeysAndDoubleClicksRunTheirListsCommands)
{
    enum Gesture { Insert, Delete, DoubleClick };
    const struct {
        const char *name;
        int list, row;
        Gesture gesture;
        Counts change; // timetable, search results, favourites
    } cases[] = {
        // Each case chooses a course that the cases before it left where it was.
        {"Insert on the search list adds", 1, 1, Insert, {1, 0, 0}},
        {"Insert on the favourites adds", 3, 1, Insert, {1, 0, 0}},
        {"Delete on the timetable list removes", 2, 1, Delete, {-1, 0, 0}},
        {"Insert on the timetable list does nothing", 2, 1, Insert, {0, 0, 0}},
        {"Delete on the favourites does nothing", 3, 1, Delete, {0, 0, 0}},
        {"Delete on the search list deletes the result", 1, 1, Delete, {0, -1, 0}},
        {"double-click on the search list adds", 1, 1, DoubleClick, {1, 0, 0}},
        {"double-click on the favourites adds", 3, 2, DoubleClick, {1, 0, 0}},
        {"double-click on the timetable list removes", 2, 1, DoubleClick, {-1, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        front(c.list, c.row);
        platform::Grid &g = grid(c.list);
        const QString course = g.cellText(c.row, 1);
        ASSERT_EQ(caption(Detail::labelnum), course);
        const Counts before = counts();
        if (c.gesture == DoubleClick)
            QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, g.cellRect(c.row, 3).center());
        else
            QTest::keyClick(&g, c.gesture == Insert ? Qt::Key_Insert : Qt::Key_Delete);
        const Counts after = counts();
        EXPECT_EQ(after.timetable - before.timetable, c.change.timetable);
        EXPECT_EQ(after.search - before.search, c.change.search);
        EXPECT_EQ(after.favourites - before.favourites, c.change.favourites);
        if (c.change.timetable == 1) {
            EXPECT_EQ(w->grdthis12->cellText(w->grdthis12->rows(), 1), course);
        }
        if (c.change.search == -1) {
            EXPECT_FALSE(column(*w->grdThis, 1).contains(course));
        }
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

// A course added by a double-click on its row: the panel shows it as a click on its block does,
// with "이 강의를 빼기", which takes it off again; the search list stays in front for the next one.
TEST_F(ListEventsTest, ACourseAddedByADoubleClickShowsAsAClickOnItsBlockShowsIt)
{
    auto panel = [this] {
        QStringList out;
        for (QLabel *l : {w->labelnum, w->Labelsubnum, w->Labelname, w->Labelprof, w->Labelhak, w->Labeltimex,
                          w->Labelwhere, w->Labeljungwon, w->labelbigo2})
            out << l->text();
        for (platform::ButtonPlus *b : {w->command2, w->command3, w->ButtonPlus7, w->ButtonPlus8})
            if (b->isVisible())
                out << b->caption();
        return out;
    };
    auto doubleClick = [this](int row) {
        front(1, row);
        QTest::mouseDClick(w->grdThis->viewport(), Qt::LeftButton, {}, w->grdThis->cellRect(row, 3).center());
    };
    const QString course = w->grdThis->cellText(2, 1);
    doubleClick(2);
    ASSERT_EQ(w->grdthis12->rows(), 2);
    ASSERT_EQ(w->grdthis12->cellText(2, 1), course);
    const QStringList added = panel();
    EXPECT_EQ(added.value(0), course);
    EXPECT_TRUE(added.contains(QStringLiteral("이 강의를 빼기"))) << added.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(added.contains(QStringLiteral("이 강의를 넣기")));
    EXPECT_EQ(w->tabTest->currentIndex(), 0);

    // What a click on the course's block shows, its menu put away.
    int block = -1;
    for (int i = common::Board::kFirstPlaced; i <= common::Board::kLastPlaced && block < 0; ++i)
        if (state().board.block(i).visible && state().board.block(i).tooltip.startsWith(course + QLatin1Char(' ')))
            block = i;
    ASSERT_GE(block, 0);
    dialogs.answerMenu(-1);
    QTest::mouseClick(w->timecommand1[size_t(block)], Qt::LeftButton);
    EXPECT_EQ(panel(), added);

    // Added by a double-click, taken off by the button the panel shows.
    clickTab(1);
    const QString next = w->grdThis->cellText(3, 1);
    doubleClick(3);
    ASSERT_EQ(w->grdthis12->rows(), 3);
    ASSERT_TRUE(w->command3->isVisible());
    QTest::mouseClick(w->command3, Qt::LeftButton);
    EXPECT_EQ(w->grdthis12->rows(), 2);
    EXPECT_FALSE(column(*w->grdthis12, 1).contains(next));
}

TEST_F(ListEventsTest, DoubleClicksNeedACourseAndALeftPress)
{
    front(1);
    // Two characters or fewer in the panel: nothing.
    for (const char *num : {"12", " ", ""}) {
        state().setDetail(Detail::labelnum, QString::fromUtf8(num), QString());
        QTest::mouseDClick(w->grdThis->viewport(), Qt::LeftButton, {}, w->grdThis->cellRect(1, 3).center());
        EXPECT_EQ(w->grdthis12->rows(), 1) << num;
    }
    lists().grdThis_SelectionChange(1, 1);
    ASSERT_EQ(caption(Detail::labelnum), QStringLiteral("1001.001"));
    // A double-click made with the right button: its menu opens, no course is added.
    dialogs.answerMenu(-1);
    QTest::mouseDClick(w->grdThis->viewport(), Qt::RightButton, {}, w->grdThis->cellRect(1, 3).center());
    ASSERT_TRUE(waits::until([&] { return dialogs.calls().size() == 1u; }));
    EXPECT_EQ(dialogs.calls()[0].kind, DialogKind::Popup);
    EXPECT_EQ(w->grdthis12->rows(), 1);
}

TEST_F(ListEventsTest, AListBeingFilledNeitherMovesNorSelects)
{
    front(1);
    platform::Grid &g = *w->grdThis;
    // A fill has the redraw off.
    g.setRedraw(false);
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(g.selectedRow(), 1);
    clickRow(g, 3);
    EXPECT_EQ(g.selectedRow(), 1);
    EXPECT_EQ(g.selectedRows(), std::vector<int>{1});
    // The Delete key still takes the selected row out of the results, and gives the redraw back
    // off, as it found it: the fill's busy mark stays.
    QTest::keyClick(&g, Qt::Key_Delete);
    EXPECT_EQ(column(g, 1), QStringList({QStringLiteral("1002.001"), QStringLiteral("1003.001")}));
    EXPECT_FALSE(g.redraw());
    g.setRedraw(true);
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(g.selectedRow(), 1);
    // While a fill is writing the list, Delete takes nothing out from under it.
    {
        const common::CommandGuard fill(state().running, common::Command::Fill);
        g.setRedraw(false);
        QTest::keyClick(&g, Qt::Key_Delete);
        EXPECT_EQ(g.rows(), 2);
        EXPECT_FALSE(g.redraw());
        g.setRedraw(true);
    }
}

TEST_F(ListEventsTest, ARightPressOpensTheListsMenuAtThePress)
{
    const struct {
        int list;
        int timer;
    } menus[] = {{1, 5}, {2, 6}, {3, 7}};
    for (const auto &l : menus) {
        SCOPED_TRACE(l.list);
        front(l.list);
        platform::Grid &g = grid(l.list);
        app::DeferredAction &timer = *w->wiring().timer(l.timer);
        EXPECT_EQ(timer.interval(), 150);
        const size_t before = dialogs.calls().size();
        const QPoint at = g.cellRect(1, 2).center();
        dialogs.answerMenu(-1);
        QTest::mousePress(g.viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(g.viewport(), Qt::RightButton, {}, at);
        // Not at once: the list's timer opens it.
        EXPECT_EQ(dialogs.calls().size(), before);
        EXPECT_TRUE(timer.isActive());
        EXPECT_EQ(state().popupx, at.x() * 15);
        EXPECT_EQ(state().popupy, at.y() * 15);
        ASSERT_TRUE(waits::until([&] { return dialogs.calls().size() == before + 1; }));
        const DialogCall &call = dialogs.calls().back();
        EXPECT_EQ(call.kind, DialogKind::Popup);
        EXPECT_EQ(call.owner, w.get());
        EXPECT_EQ(call.entries, lists().menuEntries(l.list));
        EXPECT_EQ(call.at, at + QPoint(10, 10));
        EXPECT_FALSE(timer.isActive());
        // The press kept the row selected.
        EXPECT_EQ(g.selectedRow(), 1);
    }
}

TEST_F(ListEventsTest, TheMenuNeedsASelectedRowAndAPanelThatIsNotEmpty)
{
    const struct {
        const char *labelnum;
        bool selected, opens;
    } cases[] = {{" ", true, true}, {"", true, false}, {"1001.001", false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.labelnum);
        front(1);
        platform::Grid &g = *w->grdThis;
        if (!c.selected) {
            g.clearSelection();
            g.setRedraw(false); // a press then selects nothing either
        }
        state().setDetail(Detail::labelnum, QString::fromUtf8(c.labelnum), QString());
        const size_t before = dialogs.calls().size();
        if (c.opens)
            dialogs.answerMenu(-1);
        QTest::mousePress(g.viewport(), Qt::RightButton, {}, g.cellRect(2, 2).center());
        QTest::mouseRelease(g.viewport(), Qt::RightButton, {}, g.cellRect(2, 2).center());
        EXPECT_EQ(w->wiring().Timer5.isActive(), c.opens);
        if (c.opens) {
            ASSERT_TRUE(waits::until([&] { return dialogs.calls().size() == before + 1; }));
        }
        g.setRedraw(true);
    }
}

TEST_F(ListEventsTest, AMouseReleaseShowsHowManyMoreRowsAreSelected)
{
    front(1);
    fillList(*w->grdThis, 4);
    const struct {
        std::vector<int> rows;
        const char *text;
    } cases[] = {{{1, 2, 3}, "외 2개"}, {{2, 4}, "외 1개"}, {{3}, ""}, {{}, ""}};
    for (const auto &c : cases) {
        selectRows(*w->grdThis, c.rows);
        state().setLabel14(QStringLiteral("그 전"));
        QTest::mouseRelease(w->grdThis->viewport(), Qt::LeftButton, {}, w->grdThis->cellRect(4, 2).center());
        EXPECT_EQ(w->Label14->text(), QString::fromUtf8(c.text)) << c.rows.size();
    }
}

// With F5's several rows a drag down the search list selects the rows it passes over, the panel
// shows the course under the pointer and the release tells the count; a list of one row keeps
// the row pressed.
TEST_F(ListEventsTest, ADragSelectsTheRowsItPassesOverWhereSeveralAreAllowed)
{
    front(1);
    fillList(*w->grdThis, 4);
    platform::Grid &g = *w->grdThis;
    auto dragDown = [&g](int from, int to) {
        QTest::mousePress(g.viewport(), Qt::LeftButton, {}, g.cellRect(from, 3).center());
        for (int r = from + 1; r <= to; ++r)
            QTest::mouseMove(g.viewport(), g.cellRect(r, 3).center());
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, g.cellRect(to, 3).center());
    };
    dragDown(1, 3);
    EXPECT_EQ(g.selectedRows(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(caption(Detail::labelnum), numberedRow(3).num);
    EXPECT_EQ(w->Label14->text(), QStringLiteral("외 2개"));

    w->findChild<QAction *>(QStringLiteral("목록 복수 선택 가능"))->trigger(); // F5 again: one row
    ASSERT_FALSE(g.multiSelect());
    dragDown(2, 4);
    EXPECT_EQ(g.selectedRows(), std::vector<int>{2});
    EXPECT_EQ(caption(Detail::labelnum), numberedRow(2).num);
    EXPECT_EQ(w->Label14->text(), QString());
}

TEST_F(ListEventsTest, APressOnTheTimetableGridHidesThePreview)
{
    front(1);
    int shown = 0;
    for (int i = 66; i <= 80; ++i)
        shown += state().board.block(i).visible;
    ASSERT_GT(shown, 0);
    ASSERT_NE(state().controlshap, 65);
    const int placed = state().controlhap;
    ASSERT_GT(placed, 0);
    QTest::mousePress(w->grdthis2->viewport(), Qt::LeftButton, {}, w->grdthis2->cellRect(10, 4).center());
    QTest::mouseRelease(w->grdthis2->viewport(), Qt::LeftButton, {}, w->grdthis2->cellRect(10, 4).center());
    EXPECT_EQ(shownPreview(), 0);
    EXPECT_EQ(state().controlshap, 65);
    EXPECT_TRUE(state().board.block(1).visible); // the placed course stays
    EXPECT_TRUE(dialogs.calls().empty());
}

} // namespace
