// Timetable editing in the real main window: the add command, the removal, undo and redo, and
// the timetable grid's clicks, as the lists, the grid, the blocks, the journal and the message
// boxes show them.
#include "app/Wiring.h"
#include "app/core/Install.h"
#include "app/frmDemo.h"
#include "lists/CourseLists.h"
#include "map/CampusMap.h"
#include "map/Navigator.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "platform/core/Runtime.h"
#include "support/LoadedWindow.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedDialogs.h"
#include "support/TimetableInvariant.h"
#include "support/Waits.h"
#include "timetable/TimetableEditing.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMap>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

using common::Detail;
using platform::MsgIcon;

namespace {

const QString kNotSelected = QStringLiteral("강의가 선택되지 않았습니다!");
const QString kTooMany =
    QStringLiteral("너무 많은 강의를 선택하셨습니다. Tavolin은 최대 15개의 강의를 한 시간표에 입력할 수 있습니다.");
const QString kForced =
    QStringLiteral("선택하신 강의는 강의시간대가 등록되어 있지 않은 강의입니다. 그래도 강의 시간표에 넣으시겠습니까?");
const QString kEarlier = QStringLiteral("command3/9.9 1/"); // a journal left by an earlier batch

struct Course {
    QString num, sub, name, time;
    QString where = QStringLiteral("301-101");
    QString hak = QStringLiteral("3학점");
    int capacity = 40;
    QString entry() const { return num + QLatin1Char(' ') + sub + QLatin1Char('/'); }
    QString key() const { return num + sub; }
    QString tooltip() const { return num + QLatin1Char(' ') + sub; }
};

Course course(int i, const QString &time)
{
    return {QStringLiteral("%1.001").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("001"),
            QStringLiteral("과목%1").arg(i), time};
}

// Fifteen courses of one half hour each, none sharing a cell.
QVector<Course> fifteen(int count = 15)
{
    static const QString days = QStringLiteral("월화수목금토");
    QVector<Course> out;
    for (int i = 0; i < count; ++i)
        out << course(i + 1, days.mid(i % 6, 1) + QString::number(i / 6 + 1) + QStringLiteral("-0.5"));
    return out;
}

class TimetableEditingTest : public LoadedWindowTest
{
protected:
    void TearDown() override
    {
        platform::setPumpHook({});
        platform::setFrameMs(platform::kFrameMs);
        LoadedWindowTest::TearDown();
    }
    void start()
    {
        platform::setPumpHook({});
        load(screen());
    }
    void afterLoad() override
    {
        state().catyear = QStringLiteral("2024");
        state().catterm = QStringLiteral("1");
        // F5: the lists take several rows.
        w->findChild<QAction *>(QStringLiteral("목록 복수 선택 가능"))->trigger();
    }

    const common::Board &board() { return w->state().board; }
    timetable::TimetableEditing &editing() { return *w->wiring().editing; }

    static void fillRow(platform::Grid &g, int row, const Course &c)
    {
        const QString cells[] = {c.num, c.sub, c.name, QStringLiteral("교수"), QStringLiteral("1"),
                                 QStringLiteral("전공"), c.hak, c.time, c.where, QStringLiteral("영역"),
                                 QStringLiteral("40(12)"), QStringLiteral("비고")};
        for (int col = 1; col <= 12; ++col)
            g.setCellText(row, col, cells[col - 1]);
        g.setCellItem(row, 2, c.capacity);
    }
    static void fillList(platform::Grid &g, const QVector<Course> &courses)
    {
        g.clear();
        for (int i = 0; i < courses.size(); ++i)
            fillRow(g, i + 1, courses[i]);
    }
    void clickRow(platform::Grid &g, int row, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(g.viewport(), Qt::LeftButton, mods, g.cellRect(row, 3).center());
    }
    void clickTab(int tab) { QTest::mouseClick(w->tabTest, Qt::LeftButton, {}, w->tabTest->tabRect(tab - 1).center()); }
    // A person chooses rows first to last of the list in front (click, shift-click).
    void chooseRows(platform::Grid &g, int first, int last)
    {
        clickRow(g, first);
        if (last != first)
            clickRow(g, last, Qt::ShiftModifier);
    }
    // The courses put into the timetable by the add button, from the search list.
    void addBySearch(const QVector<Course> &courses)
    {
        fillList(*w->grdThis, courses);
        chooseRows(*w->grdThis, 1, int(courses.size()));
        QTest::mouseClick(w->command2, Qt::LeftButton);
        expectCountersMatch();
    }
    // After every step: the counters equal what the list and the board hold. A step taken by
    // a pump inside a batch is checked when the batch has ended.
    void expectCountersMatch()
    {
        if (!editing().batchRunning()) {
            EXPECT_TRUE(countersMatchTheTimetable(*w));
        }
    }
    // A person chooses rows of the timetable list (click, then Ctrl+click).
    void chooseListed(std::initializer_list<int> rows)
    {
        clickTab(2);
        bool first = true;
        for (int r : rows) {
            clickRow(*w->grdthis12, r, first ? Qt::KeyboardModifiers() : Qt::ControlModifier);
            first = false;
        }
    }
    // The courses of timetable-list rows taken off by the remove button.
    void removeRows(std::initializer_list<int> rows)
    {
        chooseListed(rows);
        QTest::mouseClick(w->command3, Qt::LeftButton);
        expectCountersMatch();
    }
    void ctrlZ()
    {
        w->grdThis->setFocus();
        w->findChild<QAction *>(QStringLiteral("시간표 입력 되돌리기"))->trigger();
        expectCountersMatch();
    }
    QStringList listColumn(int col)
    {
        QStringList out;
        for (int r = 1; r <= w->grdthis12->rows(); ++r)
            out << w->grdthis12->cellText(r, col);
        return out;
    }
    QVector<int> blocksOf(const Course &c)
    {
        QVector<int> out;
        for (int i = 0; i <= 64; ++i)
            if (board().block(i).tooltip == c.tooltip())
                out << i;
        return out;
    }
    int cellsOf(const Course &c)
    {
        int n = 0;
        for (int r = 1; r <= 28; ++r)
            for (int col = 2; col <= 7; ++col)
                n += (board().cellKey(r, col) == c.key()) + (w->grdthis2->cellText(r, col) == c.key());
        return n;
    }
    // The tags of labelbigo2 seen at the pumps of what runs next.
    std::set<QString> &watchMode()
    {
        platform::setFrameMs(0);
        m_modes.clear();
        platform::setPumpHook([this] { m_modes.insert(w->labelbigo2->property("Tag").toString()); });
        return m_modes;
    }

    ScriptedDialogs dialogs;
    std::set<QString> m_modes;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// The add command

TEST_F(TimetableEditingTest, AddCommandCases)
{
    enum Panel { Blank, FromRow1, Replayed };
    const struct {
        const char *name;
        int tab;
        int rows, selected;
        Panel panel;
        QString message, title;
        int listed;      // rows of the timetable list afterwards
        int journalled;  // entries of the new journal; -1: the earlier journal kept
        bool batch;      // a pump inside a batch sees the mode at 1024
    } cases[] = {
        {"empty panel", 1, 2, 2, Blank, kNotSelected, QStringLiteral("입력 오류"), 0, -1, false},
        {"16 rows", 1, 16, 16, FromRow1, kTooMany, QStringLiteral("Tavolin 입력 오류"), 0, -1, false},
        {"15 rows", 1, 15, 15, FromRow1, {}, {}, 15, 15, true},
        {"timetable list in front", 2, 2, 2, FromRow1, {}, {}, 0, -1, false},
        {"no row selected", 1, 2, 0, FromRow1, {}, {}, 0, -1, false},
        {"replay, empty search list", 1, 0, 0, Replayed, {}, {}, 1, 1, false},
        {"favourites, 3 rows", 3, 3, 3, FromRow1, {}, {}, 3, 3, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        start();
        const QVector<Course> courses = fifteen(c.rows);
        platform::Grid &list = c.tab == 3 ? *w->grdthisi : *w->grdThis;
        if (c.tab != 1)
            w->tabTest->setCurrentIndex(c.tab - 1);
        fillList(list, courses);
        if (c.panel == FromRow1 && c.tab == 3)
            w->wiring().lists->grdthisi_SelectionChange(1, 1);
        else if (c.panel == FromRow1)
            w->wiring().lists->grdThis_SelectionChange(1, 1);
        list.clearSelection();
        for (int r = 1; r <= c.selected; ++r)
            list.setRowSelected(r, true);
        if (c.panel == Replayed) {
            // What the start-up and the File menu's open do for each stored row.
            fillRow(*w->grdthis12, 1, course(7, QStringLiteral("목2-1")));
            w->wiring().lists->grdthis12_SelectionChange(1, 1);
            w->grdthis12->setSelectedRow(1);
            state().howloading = QStringLiteral("Y");
        }
        state().undolog = kEarlier;
        const size_t shown = dialogs.calls().size();
        if (!c.message.isEmpty())
            dialogs.answer(platform::vbOK);
        const std::set<QString> &modes = watchMode();
        editing().command2_Click();
        platform::setPumpHook({});
        state().howloading = QStringLiteral("N");

        if (c.message.isEmpty()) {
            EXPECT_EQ(dialogs.calls().size(), shown);
        } else {
            ASSERT_EQ(dialogs.calls().size(), shown + 1);
            EXPECT_EQ(dialogs.calls().back().text, c.message);
            EXPECT_EQ(dialogs.calls().back().title, c.title);
            EXPECT_EQ(dialogs.calls().back().icon, MsgIcon::Exclamation);
        }
        EXPECT_EQ(w->grdthis12->rows(), c.listed);
        QString journal = QStringLiteral("command2/");
        if (c.panel == Replayed)
            journal += course(7, {}).entry();
        for (int i = 0; c.panel != Replayed && i < c.journalled; ++i)
            journal += courses[i].entry();
        EXPECT_EQ(state().undolog, c.journalled < 0 ? kEarlier : journal);
        if (c.listed > 0 && c.panel != Replayed) {
            EXPECT_EQ(listColumn(1).last(), courses.last().num);
        }
        EXPECT_EQ(modes.count(QStringLiteral("1024")), c.batch ? 1u : 0u);
        EXPECT_EQ(w->labelbigo2->property("Tag").toString(), QStringLiteral("1280"));
        EXPECT_EQ(w->screenmode, 1280);
    }
}

TEST_F(TimetableEditingTest, ForcedAddFromTheFavouritesMarksTheRowBeingAdded)
{
    const Course timed = course(1, QStringLiteral("화1-1"));
    const Course untimed = course(2, QStringLiteral(" "));
    fillList(*w->grdthisi, {timed, untimed});
    clickTab(3);
    // Row 2 chosen, then row 1 with Ctrl: row 1 is the current row, both are selected.
    clickRow(*w->grdthisi, 2);
    clickRow(*w->grdthisi, 1, Qt::ControlModifier);
    ASSERT_EQ(w->grdthisi->selectedRow(), 1);
    dialogs.answer(platform::vbYes);
    QTest::mouseClick(w->command2, Qt::LeftButton);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, kForced);
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("강제 입력 확인"));
    EXPECT_EQ(w->grdthisi->cellText(2, 8), QStringLiteral("null"));
    EXPECT_EQ(w->grdthisi->cellText(1, 8), QStringLiteral("화1-1"));
    EXPECT_EQ(listColumn(8), (QStringList{QStringLiteral("화1-1"), QStringLiteral("null")}));
    EXPECT_EQ(state().undolog, QStringLiteral("command2/") + timed.entry() + untimed.entry());
}

TEST_F(TimetableEditingTest, RowsWhoseHandlerDidNotFillThePanelAreNotAdded)
{
    const QVector<Course> courses = fifteen(3);
    fillList(*w->grdThis, courses);
    clickRow(*w->grdThis, 3);
    w->grdThis->clearSelection();
    w->grdThis->setRowSelected(1, true);
    w->grdThis->setRowSelected(2, true);
    // A fill has the list's redraw off: its handler returns at once, the panel keeps row 3.
    w->grdThis->setRedraw(false);
    editing().command2_Click();
    EXPECT_EQ(w->grdthis12->rows(), 0);
    EXPECT_EQ(cellsOf(courses[0]) + cellsOf(courses[2]), 0);
    EXPECT_EQ(state().undolog, QString()); // nothing added: nothing to undo
    EXPECT_EQ(w->labelnum->text(), courses[2].num);
    EXPECT_TRUE(dialogs.calls().empty());

    // Once the fill has ended the same rows go in.
    w->grdThis->setRedraw(true);
    editing().command2_Click();
    EXPECT_EQ(listColumn(1), (QStringList{courses[0].num, courses[1].num}));
}

TEST_F(TimetableEditingTest, ClicksServedByABatchStartNothingAndChooseNothing)
{
    const QVector<Course> courses = fifteen(4);
    fillList(*w->grdThis, courses);
    chooseRows(*w->grdThis, 1, 2);
    platform::setFrameMs(0);
    // Once the batch has shown row 1, before it adds it, a person chooses row 4, clicks the
    // add button and presses Ctrl+Z.
    bool clicked = false;
    platform::setPumpHook([&] {
        if (clicked || !w->grdThis->redraw() || w->labelnum->text() != courses[0].num)
            return;
        clicked = true;
        clickRow(*w->grdThis, 4);
        QTest::mouseClick(w->command2, Qt::LeftButton);
        ctrlZ();
    });
    QTest::mouseClick(w->command2, Qt::LeftButton);
    platform::setPumpHook({});
    ASSERT_TRUE(clicked);
    EXPECT_EQ(listColumn(1), (QStringList{courses[0].num, courses[1].num}));
    EXPECT_EQ(state().undolog, QStringLiteral("command2/") + courses[0].entry() + courses[1].entry());
    EXPECT_EQ(cellsOf(courses[3]), 0);

    // The same during a removal: the row chosen mid-batch is neither shown nor removed.
    clickTab(2);
    clickRow(*w->grdthis12, 1);
    clicked = false;
    platform::setPumpHook([&] {
        if (!clicked && w->labelnum->text() == courses[0].num) {
            clicked = true;
            clickRow(*w->grdthis12, 2);
        }
    });
    QTest::mouseClick(w->command3, Qt::LeftButton);
    platform::setPumpHook({});
    EXPECT_EQ(listColumn(1), QStringList{courses[1].num});
    EXPECT_EQ(state().undolog, QStringLiteral("command3/") + courses[0].entry());
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(TimetableEditingTest, EveryBatchRunsIn1024AndGivesTheModeBack)
{
    const QVector<Course> courses = fifteen(2);
    const struct {
        const char *name;
        std::function<void()> choose, run;
    } batches[] = {
        {"add", [&] { fillList(*w->grdThis, courses), chooseRows(*w->grdThis, 1, 2); },
         [&] { QTest::mouseClick(w->command2, Qt::LeftButton); }},
        {"remove", [&] { chooseListed({1, 2}); }, [&] { QTest::mouseClick(w->command3, Qt::LeftButton); }},
        {"redo", [] {}, [&] { ctrlZ(); }},
        {"undo", [] {}, [&] { ctrlZ(); }},
    };
    for (int start : {1280, 1024}) {
        for (const auto &b : batches) {
            SCOPED_TRACE(std::string(b.name) + " from " + std::to_string(start));
            w->setscreenmode(start);
            b.choose();
            const QString journal = state().undolog;
            const std::set<QString> &modes = watchMode();
            b.run();
            platform::setPumpHook({});
            EXPECT_NE(state().undolog, journal); // the batch ran
            EXPECT_EQ(modes, std::set<QString>{QStringLiteral("1024")});
            EXPECT_EQ(w->screenmode, start);
            EXPECT_EQ(w->labelbigo2->property("Tag").toString(), QString::number(start));
        }
        clickTab(1);
    }
}

TEST_F(TimetableEditingTest, ABatchActsOnlyOnTheCoursesChosenAtItsStart)
{
    const QVector<Course> courses = fifteen(4);
    const Course &a = courses[0], &b = courses[1], &c = courses[2], &d = courses[3];
    platform::setFrameMs(0);
    // Once the batch has taken its first row and before it acts on it, a click served by the
    // pump changes the list under it.
    bool changed = false;
    auto onceTaken = [&](const int &row, int taken, const Course &shown, std::function<void()> change) {
        changed = false;
        const int *watched = &row;
        platform::setPumpHook([&, watched, taken, shown, change] {
            // The search list's redraw is off while its handler runs.
            if (!changed && *watched == taken && w->grdThis->redraw() && w->labelnum->text() == shown.num) {
                changed = true;
                change();
            }
        });
    };

    // An add of A and B: A leaves the search list, B moves up to row 1.
    fillList(*w->grdThis, courses);
    chooseRows(*w->grdThis, 1, 2);
    onceTaken(state().searchrow, 1, a, [&] { w->grdThis->removeRow(1); });
    QTest::mouseClick(w->command2, Qt::LeftButton);
    platform::setPumpHook({});
    ASSERT_TRUE(changed);
    EXPECT_EQ(listColumn(1), QStringList{b.num});
    EXPECT_EQ(listColumn(8), QStringList{b.time});
    EXPECT_EQ(blocksOf(b).size(), 1);
    EXPECT_TRUE(blocksOf(a).isEmpty());
    EXPECT_EQ(cellsOf(c), 0);
    EXPECT_EQ(state().undolog, QStringLiteral("command2/") + b.entry());

    // A removal of B and D: once D is shown the list is sorted Z to A, so that row 4 holds A
    // and B has moved to row 3.
    start();
    addBySearch(courses);
    chooseListed({2, 4});
    onceTaken(state().listrow, 4, d, [&] { w->grdthis12->sort(3, Qt::DescendingOrder); });
    QTest::mouseClick(w->command3, Qt::LeftButton);
    platform::setPumpHook({});
    ASSERT_TRUE(changed);
    EXPECT_EQ(listColumn(1), (QStringList{d.num, c.num, a.num}));
    EXPECT_EQ(state().undolog, QStringLiteral("command3/") + b.entry());
    ASSERT_EQ(w->grdthisrecycle->rows(), 1);
    EXPECT_EQ(w->grdthisrecycle->cellText(1, 1), b.num);
    EXPECT_TRUE(blocksOf(b).isEmpty());
    for (const Course &kept : {a, c, d}) {
        EXPECT_EQ(blocksOf(kept).size(), 1) << kept.num.toStdString();
        EXPECT_EQ(cellsOf(kept), 2) << kept.num.toStdString();
    }
    EXPECT_EQ(state().realclass, 3);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(TimetableEditingTest, BatchesAndATimetableReplayExcludeEachOther)
{
    const QVector<Course> courses = fifteen(2);
    platform::setFrameMs(0);
    // A removal and Ctrl+Z served by the pumps of a replay, once its first course is placed.
    for (int r = 1; r <= 2; ++r) {
        fillRow(*w->grdthis12, r, courses[r - 1]);
        w->grdthis12->setCellItem(r, 1, 0x3050A0 + r);
        w->grdthis12->setCellItem(r, 3, 1550);
    }
    bool served = false;
    platform::setPumpHook([&] {
        if (!served && state().realclass == 1) {
            served = true;
            editing().command3_Click();
            ctrlZ();
        }
    });
    w->wiring().replayTimetable();
    platform::setPumpHook({});
    ASSERT_TRUE(served);
    EXPECT_EQ(listColumn(1), (QStringList{courses[0].num, courses[1].num}));
    for (const Course &c : courses)
        EXPECT_EQ(blocksOf(c).size(), 1) << c.num.toStdString();
    EXPECT_EQ(state().realclass, 2);
    EXPECT_EQ(state().choclass(), 2);

    // The File menu's new and open served by the pumps of an add batch.
    for (int item : {0, 1}) {
        SCOPED_TRACE(item);
        start();
        served = false;
        platform::setPumpHook([&] {
            if (!served && state().realclass == 1) {
                served = true;
                w->MNUFile[size_t(item)]->trigger();
            }
        });
        addBySearch(courses);
        platform::setPumpHook({});
        ASSERT_TRUE(served);
        EXPECT_EQ(listColumn(1), (QStringList{courses[0].num, courses[1].num}));
        EXPECT_EQ(state().undolog, QStringLiteral("command2/") + courses[0].entry() + courses[1].entry());
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

// ---------------------------------------------------------------------------------------------
// Removal

TEST_F(TimetableEditingTest, RowsTwoAndFourGoLastFirstIntoTheRecycleList)
{
    QVector<Course> courses = fifteen(5);
    courses[3].capacity = 75;
    addBySearch(courses);
    ASSERT_EQ(w->grdthis12->rows(), 5);
    const int colourB = w->grdthis12->cellItem(2, 1), colourD = w->grdthis12->cellItem(4, 1);
    const QVector<int> blocksB = blocksOf(courses[1]), blocksD = blocksOf(courses[3]);
    ASSERT_EQ(blocksB.size() + blocksD.size(), 2);
    ASSERT_EQ(cellsOf(courses[1]), 2); // one half hour: the board's cell and the grid's text

    chooseListed({2, 4});
    const std::set<QString> &modes = watchMode();
    QTest::mouseClick(w->command3, Qt::LeftButton);
    platform::setPumpHook({});
    EXPECT_EQ(modes, std::set<QString>{QStringLiteral("1024")});

    const platform::Grid &recycle = *w->grdthisrecycle;
    ASSERT_EQ(recycle.rows(), 2);
    const struct {
        int row;
        Course c;
        int colour;
    } copies[] = {{1, courses[3], colourD}, {2, courses[1], colourB}};
    for (const auto &copy : copies) {
        SCOPED_TRACE(copy.row);
        EXPECT_EQ(recycle.cellText(copy.row, 1), copy.c.num);
        EXPECT_EQ(recycle.cellText(copy.row, 3), copy.c.name);
        EXPECT_EQ(recycle.cellText(copy.row, 8), copy.c.time);
        EXPECT_EQ(recycle.cellText(copy.row, 12), QStringLiteral("비고"));
        EXPECT_EQ(recycle.cellAlignment(copy.row, 3), platform::CellAlign::Left);
        EXPECT_EQ(recycle.cellAlignment(copy.row, 12), platform::CellAlign::Left);
        EXPECT_EQ(recycle.cellAlignment(copy.row, 8), platform::CellAlign::Centre);
        EXPECT_EQ(recycle.cellItem(copy.row, 1), copy.colour);
        EXPECT_EQ(recycle.cellItem(copy.row, 2), copy.c.capacity);
        EXPECT_EQ(recycle.cellItem(copy.row, 3), 1550);
        EXPECT_EQ(recycle.cellItem(copy.row, 4), 20241);
        EXPECT_EQ(cellsOf(copy.c), 0);
        EXPECT_TRUE(blocksOf(copy.c).isEmpty());
    }
    for (int i : blocksB + blocksD) {
        const common::Block &b = board().block(i);
        EXPECT_FALSE(b.visible) << i;
        EXPECT_EQ(b.colour, 14737632) << i;
        EXPECT_EQ(b.caption + b.tag + b.tooltip, QString()) << i;
        EXPECT_FALSE(w->timecommand1[size_t(i)]->isVisibleTo(w->backbox)) << i;
    }
    EXPECT_EQ(listColumn(1), (QStringList{courses[0].num, courses[2].num, courses[4].num}));
    EXPECT_EQ(state().undolog, QStringLiteral("command3/") + courses[3].entry() + courses[1].entry());
    EXPECT_EQ(state().controlhap, 3);
    EXPECT_EQ(w->choclass->text(), QStringLiteral("3"));
    EXPECT_EQ(w->chonum->text(), QStringLiteral("9"));
    EXPECT_EQ(state().realclass, 3);
    EXPECT_EQ(state().henko, QStringLiteral("Y"));
    // Row 2 went last: the panel shows the row before it.
    EXPECT_EQ(w->labelnum->text(), courses[0].num);
    EXPECT_EQ(w->Labelname->toolTip(), courses[0].name);
    EXPECT_EQ(w->screenmode, 1280);
}

TEST_F(TimetableEditingTest, RemovalLowersTheCountersOfWhatItTakesOff)
{
    QVector<Course> entries{course(1, QStringLiteral("월1-2")), course(2, QStringLiteral("화1-1"))};
    entries[1].hak = QStringLiteral("2학점");
    for (int n = 1; n <= 7; ++n)
        entries << Course{QStringLiteral("999.999"), QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')),
                          QStringLiteral("개인 %1").arg(n), QStringLiteral("토%1-1").arg(n), QStringLiteral("집"),
                          QStringLiteral("0학점")};
    addBySearch(entries);
    ASSERT_EQ(w->grdthis12->rows(), 9);
    ASSERT_EQ(state().bsubnum, QStringLiteral("008"));
    const struct {
        const char *name;
        int row;
        bool noBlocksCounted; // controlhap already at 0
        int choclass, chonum, realclass, controlhap;
        QString bsubnum;
    } cases[] = {
        {"a course of 3 credits", 1, false, 1, 2, 8, 8, QStringLiteral("008")},
        {"user block 007 while 001 to 006 are taken", 8, false, 1, 2, 7, 7, QStringLiteral("007")},
        {"the count of blocks never below 0", 1, true, 0, 0, 6, 0, QStringLiteral("007")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.noBlocksCounted)
            state().controlhap = 0;
        removeRows({c.row});
        EXPECT_EQ(state().choclass(), c.choclass);
        EXPECT_EQ(state().chonum(), c.chonum);
        EXPECT_EQ(state().realclass, c.realclass);
        EXPECT_EQ(state().controlhap, c.controlhap);
        EXPECT_EQ(state().bsubnum, c.bsubnum);
    }
    EXPECT_EQ(state().btime[1].tag, QStringLiteral("N")); // 007
    EXPECT_EQ(state().btime[0].tag, QStringLiteral("Y")); // 006
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(state().btime[size_t(i)].caption, QStringLiteral("Y")) << i; // 001..005
}

TEST_F(TimetableEditingTest, ThePanelShowsTheRowBeforeOrNothing)
{
    const struct {
        const char *name;
        int courses, removed;
        bool blank;
    } cases[] = {{"the only row", 1, 1, true}, {"row 1 of three", 3, 1, false}, {"row 3 of three", 3, 3, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        start();
        QVector<Course> courses = fifteen(c.courses);
        courses.last().where = QStringLiteral("12-101"); // the rooms tell the rows apart
        addBySearch(courses);
        removeRows({c.removed});
        if (c.blank) {
            for (QLabel *l : {w->labelnum, w->Labelsubnum, w->Labelname, w->Labelprof, w->Labelhak, w->Labeltimex,
                              w->Labelwhere, w->Labeljungwon}) {
                EXPECT_EQ(l->text(), QStringLiteral(" ")) << l->objectName().toStdString();
                EXPECT_EQ(l->toolTip(), QStringLiteral(" ")) << l->objectName().toStdString();
            }
            EXPECT_EQ(w->Label2->toolTip(), QStringLiteral(" "));
            EXPECT_EQ(w->labelbigo2->text(), QString());
            EXPECT_EQ(w->Label14->text(), QString());
            // The mask covers all five stars.
            EXPECT_TRUE(w->Label15->isVisibleTo(w.get()));
            EXPECT_EQ(w->Label15->x(), w->Image[0]->x());
            EXPECT_EQ(w->Label15->width(), 80);
            EXPECT_EQ(state().realclass, 0);
            continue;
        }
        const int shown = c.removed > 1 ? c.removed - 1 : 1;
        const Course &expected = courses[c.removed == 1 ? 1 : c.removed - 2];
        EXPECT_EQ(w->grdthis12->cellText(shown, 1), expected.num);
        EXPECT_EQ(w->labelnum->text(), expected.num);
        EXPECT_EQ(w->Label2->toolTip(), expected.num);
        EXPECT_EQ(w->Labelname->text(), expected.name);
        EXPECT_EQ(w->Labeltimex->text(), expected.time);
        EXPECT_EQ(w->Labelwhere->toolTip(), expected.where);
        EXPECT_EQ(w->labelbigo2->text(), QStringLiteral("비고"));
    }
}

TEST_F(TimetableEditingTest, ACurrentRowWithoutSelectionIsTheRowRemoved)
{
    const QVector<Course> courses = fifteen(3);
    addBySearch(courses);
    clickTab(2);
    clickRow(*w->grdthis12, 3);
    clickRow(*w->grdthis12, 3, Qt::ControlModifier); // the same row again: no row selected
    ASSERT_EQ(w->grdthis12->selectedCount(), 0);
    ASSERT_EQ(w->grdthis12->selectedRow(), 3);
    ASSERT_EQ(w->labelnum->text(), courses[2].num);
    QTest::mouseClick(w->command3, Qt::LeftButton);
    EXPECT_EQ(listColumn(1), (QStringList{courses[0].num, courses[1].num}));
    EXPECT_EQ(state().undolog, QStringLiteral("command3/") + courses[2].entry());
    EXPECT_EQ(cellsOf(courses[2]), 0);
    EXPECT_EQ(cellsOf(courses[0]), 2);
}

// After a removal the panel shows a course of the list and the list highlights that course, so
// that the next press of the remove button takes off the course in view; with nothing left to
// remove the button says why, as the add button does.
TEST_F(TimetableEditingTest, AfterARemovalThePanelAndTheHighlightShowOneCourse)
{
    const QVector<Course> courses = fifteen(3);
    const struct {
        const char *name;
        std::vector<int> chosen;
        QStringList left;
        int shown; // the row the panel shows and the list highlights; 0: none
        bool oneRowLists = false; // as the lists start: F5 not ticked
    } cases[] = {
        {"the last row", {3}, {courses[0].num, courses[1].num}, 2},
        {"the first row", {1}, {courses[1].num, courses[2].num}, 1},
        {"rows 1 and 3", {1, 3}, {courses[1].num}, 1},
        {"every row", {1, 2, 3}, {}, 0},
        {"the middle row, one-row lists", {2}, {courses[0].num, courses[2].num}, 1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        start();
        const size_t shownBefore = dialogs.calls().size();
        addBySearch(courses);
        if (c.oneRowLists)
            w->findChild<QAction *>(QStringLiteral("목록 복수 선택 가능"))->trigger();
        chooseListed({c.chosen.front()});
        for (size_t i = 1; i < c.chosen.size(); ++i)
            clickRow(*w->grdthis12, c.chosen[i], Qt::ControlModifier);
        QTest::mouseClick(w->command3, Qt::LeftButton);
        expectCountersMatch();
        ASSERT_EQ(listColumn(1), c.left);
        const QString shownNum = c.shown ? w->grdthis12->cellText(c.shown, 1) : QStringLiteral(" ");
        EXPECT_EQ(w->labelnum->text(), shownNum);
        EXPECT_EQ(w->Labelname->text(), c.shown ? w->grdthis12->cellText(c.shown, 3) : QStringLiteral(" "));
        EXPECT_EQ(w->grdthis12->selectedRows(), c.shown ? std::vector<int>{c.shown} : std::vector<int>{});
        EXPECT_EQ(w->Label14->text(), QString());
        EXPECT_EQ(dialogs.calls().size(), shownBefore);
        const QString journal = state().undolog;

        // The remove button again: the course in view goes, or a box says there is none.
        ASSERT_TRUE(w->command3->isVisible());
        if (c.shown == 0)
            dialogs.answer(platform::vbOK);
        QTest::mouseClick(w->command3, Qt::LeftButton);
        expectCountersMatch();
        if (c.shown) {
            QStringList left = c.left;
            left.removeAt(c.shown - 1);
            EXPECT_EQ(listColumn(1), left);
            EXPECT_EQ(state().undolog, QStringLiteral("command3/") + shownNum + QStringLiteral(" 001/"));
            EXPECT_EQ(dialogs.calls().size(), shownBefore);
        } else {
            ASSERT_EQ(dialogs.calls().size(), shownBefore + 1);
            expectMessage(dialogs.calls().back(), kNotSelected, QStringLiteral("입력 오류"), platform::MsgButtons::OK,
                          MsgIcon::Exclamation);
            // Nothing was removed: the last removal can still be undone.
            EXPECT_EQ(state().undolog, journal);
            ctrlZ();
            EXPECT_EQ(listColumn(1).size(), 3);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Undo and redo

TEST_F(TimetableEditingTest, UndoRedoAndUndoAgainOfTwoCourses)
{
    const Course a{QStringLiteral("010.001"), QStringLiteral("001"), QStringLiteral("경제학원론"),
                   QStringLiteral("월1-2"), QStringLiteral("301-101")};
    const Course b{QStringLiteral("020.002"), QStringLiteral("002"), QStringLiteral("미시경제"),
                   QStringLiteral("화3-1 목3-1"), QStringLiteral("12-201")};
    addBySearch({a, b});
    ASSERT_EQ(state().undolog, QStringLiteral("command2/010.001 001/020.002 002/"));
    // A memo on the first course, as the block menu writes it; another term code on the second.
    w->grdthis12->setCell(1, 13, QStringLiteral("중간고사"), platform::CellAlign::Centre);
    for (int i : blocksOf(a))
        state().board.setBlockCaption(i, board().block(i).caption + QStringLiteral("\r중간고사"));
    w->grdthis12->setCellItem(2, 4, 20232);
    const int colourA = w->grdthis12->cellItem(1, 1), colourB = w->grdthis12->cellItem(2, 1);

    ctrlZ();
    EXPECT_EQ(w->grdthis12->rows(), 0);
    EXPECT_EQ(state().undolog, QStringLiteral("command3/010.001 001/020.002 002/"));
    ASSERT_EQ(w->grdthisrecycle->rows(), 2);
    EXPECT_EQ(w->grdthisrecycle->cellText(1, 1), a.num);
    EXPECT_EQ(w->grdthisrecycle->cellText(2, 1), b.num);
    EXPECT_EQ(cellsOf(a) + cellsOf(b), 0);
    EXPECT_EQ(state().howloading, QStringLiteral("N"));
    state().henko = QStringLiteral("N"); // saved as it now is

    ctrlZ();
    EXPECT_EQ(listColumn(1), (QStringList{a.num, b.num}));
    EXPECT_EQ(state().undolog, QStringLiteral("command2/010.001 001/020.002 002/"));
    EXPECT_EQ(state().henko, QStringLiteral("Y"));
    EXPECT_EQ(state().howloading, QStringLiteral("N"));
    EXPECT_EQ(w->grdthis12->cellItem(1, 1), colourA);
    EXPECT_EQ(w->grdthis12->cellItem(2, 4), 20232);
    EXPECT_EQ(w->grdthis12->cellText(1, 13), QStringLiteral("중간고사"));
    ASSERT_EQ(blocksOf(a).size(), 1);
    EXPECT_EQ(board().block(blocksOf(a)[0]).caption, QStringLiteral("경제학원론\r301-101\r중간고사"));
    EXPECT_EQ(w->timecommand1[size_t(blocksOf(a)[0])]->caption(), QStringLiteral("경제학원론\r301-101\r중간고사"));
    EXPECT_EQ(board().block(blocksOf(a)[0]).colour, colourA);
    ASSERT_EQ(blocksOf(b).size(), 2);
    for (int i : blocksOf(b)) {
        EXPECT_EQ(board().block(i).colour, colourB);
        EXPECT_EQ(board().block(i).caption.count(QLatin1Char('\r')), 1);
    }
    EXPECT_EQ(w->choclass->text(), QStringLiteral("2"));
    EXPECT_EQ(w->grdthisrecycle->rows(), 2); // kept for nothing, as before

    ctrlZ();
    EXPECT_EQ(w->grdthis12->rows(), 0);
    EXPECT_EQ(state().undolog, QStringLiteral("command3/010.001 001/020.002 002/"));
    EXPECT_EQ(w->choclass->text(), QStringLiteral("0"));
    EXPECT_TRUE(dialogs.calls().empty());
}

// After Ctrl+Z, and after the redo of a second Ctrl+Z, the highlighted row of "넣은 강의" is the
// course the panel shows, so "이 강의를 빼기" takes off the course in view and nothing else.
TEST_F(TimetableEditingTest, AfterUndoAndRedoTheHighlightedRowIsTheCourseShown)
{
    const struct {
        const char *name;
        int highlighted; // the row a person chose in the list before; 0 for none
        int presses;     // Ctrl+Z once (undo) or twice (undo, then redo)
    } cases[] = {{"undo, row 2 chosen before", 2, 1},
                 {"undo, nothing chosen before", 0, 1},
                 {"redo, row 1 chosen before", 1, 2},
                 {"redo, nothing chosen before", 0, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        start();
        const QVector<Course> courses = fifteen(4);
        addBySearch(courses.mid(0, 3));
        if (c.highlighted > 0)
            chooseListed({c.highlighted});
        // One more course, from the search list.
        clickTab(1);
        fillList(*w->grdThis, {courses[3]});
        clickRow(*w->grdThis, 1);
        QTest::mouseClick(w->command2, Qt::LeftButton);
        ASSERT_EQ(listColumn(1).size(), 4);

        w->activateWindow();
        ASSERT_TRUE(waits::active(w.get()));
        for (int i = 0; i < c.presses; ++i)
            QTest::keyClick(w->grdThis, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(listColumn(1).size(), c.presses == 1 ? 3 : 4);

        const platform::Grid &list = *w->grdthis12;
        const int row = list.selectedRow();
        ASSERT_GT(row, 0);
        EXPECT_EQ(list.selectedRows(), std::vector<int>{row});
        const QString shown = w->labelnum->text();
        EXPECT_EQ(list.cellText(row, 1), shown);
        EXPECT_EQ(list.cellText(row, 2), w->Labelsubnum->text());

        ASSERT_TRUE(w->command3->isVisible());
        QStringList expected = listColumn(1);
        expected.removeAll(shown);
        QTest::mouseClick(w->command3, Qt::LeftButton);
        EXPECT_EQ(listColumn(1), expected);
        EXPECT_EQ(state().undolog, QStringLiteral("command3/") + shown + QStringLiteral(" 001/"));
        EXPECT_TRUE(dialogs.calls().empty());
    }
}

TEST_F(TimetableEditingTest, UndoFindsBlankSectionsSkipsRefusedCoursesAndKeepsCoursesWithoutTimes)
{
    const Course blankSection{QStringLiteral("030.003"), QStringLiteral(" "), QStringLiteral("교양세미나"),
                              QStringLiteral("수1-2")};
    const Course untimed{QStringLiteral("040.004"), QStringLiteral("001"), QStringLiteral("현장실습"),
                         QStringLiteral(" ")};
    const Course timed{QStringLiteral("050.005"), QStringLiteral("001"), QStringLiteral("통계학"),
                       QStringLiteral("월1-2")};
    const Course clashing{QStringLiteral("060.006"), QStringLiteral("001"), QStringLiteral("회계원리"),
                          QStringLiteral("월1-1")};
    dialogs.answer(platform::vbYes).answer(platform::vbOK);
    addBySearch({blankSection, untimed, timed, clashing});
    ASSERT_EQ(dialogs.messages(), (QStringList{kForced, QStringLiteral("회계원리 :: 선택하신 시간대에 다른 강의가 "
                                                                       "있습니다.")}));
    const QString kept = blankSection.entry() + untimed.entry() + timed.entry();
    ASSERT_EQ(state().undolog, QStringLiteral("command2/") + kept); // the refused course was never added
    ASSERT_EQ(w->grdthis12->rows(), 3);

    const struct {
        QString journal;
        int listed;
        int courses;
    } steps[] = {
        {QStringLiteral("command3/") + kept, 0, 0},
        {QStringLiteral("command2/") + kept, 3, 3}, // the course without times is journalled too
        {QStringLiteral("command3/") + kept, 0, 0}, // so it goes with the others
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.journal.toStdString());
        ctrlZ();
        EXPECT_EQ(state().undolog, step.journal);
        EXPECT_EQ(w->grdthis12->rows(), step.listed);
        EXPECT_EQ(state().choclass(), step.courses);
        EXPECT_EQ(state().realclass, step.listed);
    }
    EXPECT_EQ(dialogs.calls().size(), 2u);
}

namespace {

// Twelve courses with times (3 credits each) and four without (2, 2, 1 and 1 credits): 16
// courses of 42 credits, as a person adds them: the timed ones in one batch with a user block,
// the others in a second, each answered 예 at "강제 입력 확인".
struct SixteenCourses {
    QVector<Course> timed, untimed;
    Course userBlock{QStringLiteral("999.999"), QStringLiteral("001"), QStringLiteral("동아리"),
                     QStringLiteral("토5-1"), QStringLiteral("학생회관"), QStringLiteral("0학점")};
    SixteenCourses()
    {
        timed = fifteen(12);
        for (int i = 13; i <= 16; ++i) {
            Course c = course(i, QStringLiteral(" "));
            c.hak = i <= 14 ? QStringLiteral("2학점") : QStringLiteral("1학점");
            untimed << c;
        }
    }
};

} // namespace

// What the timetable shows, independent of which block buttons hold a course: every row of the
// list with its items, every course's cells and blocks, the counters and the block slots.
static QString timetableShown(const app::frmDemo &w)
{
    const common::MainState &s = w.state();
    const platform::Grid &list = *w.grdthis12;
    QStringList out;
    for (int r = 1; r <= list.rows(); ++r) {
        QStringList row;
        for (int c = 1; c <= 13; ++c)
            row << list.cellText(r, c);
        for (int c = 1; c <= 4; ++c)
            row << QString::number(list.cellItem(r, c));
        out << row.join(QLatin1Char('|'));
    }
    for (int r = 1; r <= 28; ++r)
        for (int c = 2; c <= 7; ++c)
            out << s.board.cellKey(r, c);
    QStringList blocks;
    for (int i = 1; i <= 64; ++i) {
        const common::Block &b = s.board.block(i);
        if (b.visible)
            blocks << QStringLiteral("%1 %2,%3,%4,%5 %6 %7 %8")
                          .arg(b.tooltip)
                          .arg(b.left)
                          .arg(b.top)
                          .arg(b.width)
                          .arg(b.height)
                          .arg(b.caption, b.tag)
                          .arg(b.colour);
    }
    blocks.sort();
    out << blocks;
    out << w.choclass->text() << w.chonum->text() << QString::number(s.realclass)
        << QString::number(s.controlhap) << s.bsubnum;
    for (const common::SlotMarks &m : s.btime)
        out << m.caption + m.tag;
    return out.join(QLatin1Char('\n'));
}

TEST_F(TimetableEditingTest, UndoOfRemovingEverythingPutsBackExactlyWhatItTook)
{
    const SixteenCourses all;
    addBySearch(all.timed + QVector<Course>{all.userBlock});
    for (int i = 0; i < 4; ++i)
        dialogs.answer(platform::vbYes);
    addBySearch(all.untimed);
    ASSERT_EQ(w->grdthis12->rows(), 17);
    EXPECT_EQ(w->choclass->text(), QStringLiteral("16"));
    EXPECT_EQ(w->chonum->text(), QStringLiteral("42"));
    // Memos on a course with times and on one without.
    for (int row : {2, 15}) {
        w->grdthis12->setCell(row, 13, QStringLiteral("메모 %1").arg(row), platform::CellAlign::Centre);
        const QString tooltip = w->grdthis12->cellText(row, 1) + QLatin1Char(' ') + w->grdthis12->cellText(row, 2);
        for (int i = 1; i <= 64; ++i)
            if (board().block(i).tooltip == tooltip)
                state().board.setBlockCaption(i, board().block(i).caption + QStringLiteral("\r메모 %1").arg(row));
    }
    const QString before = timetableShown(*w);
    QString added = QStringLiteral("command2/");
    for (const Course &c : all.timed + QVector<Course>{all.userBlock} + all.untimed)
        added += c.entry();

    // On the 넣은 강의 tab: row 1, Ctrl+Shift+End, "이 강의를 빼기".
    clickTab(2);
    clickRow(*w->grdthis12, 1);
    QTest::keyClick(w->grdthis12, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(w->grdthis12->selectedCount(), 17);
    QTest::mouseClick(w->command3, Qt::LeftButton);
    expectCountersMatch();
    const struct {
        const char *step;
        bool shown; // everything back as it was before the removal; otherwise an empty timetable
    } steps[] = {{"removed", false}, {"undo", true}, {"redo", false}, {"undo again", true}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.step);
        if (step.step != std::string("removed"))
            ctrlZ();
        if (step.shown) {
            EXPECT_EQ(timetableShown(*w), before);
            EXPECT_EQ(state().undolog, added);
            EXPECT_EQ(state().henko, QStringLiteral("Y"));
        } else {
            EXPECT_EQ(w->choclass->text(), QStringLiteral("0"));
            EXPECT_EQ(w->chonum->text(), QStringLiteral("0"));
            EXPECT_EQ(w->grdthis12->rows(), 0);
            EXPECT_EQ(state().controlhap, 0);
            for (int i = 1; i <= 64; ++i)
                EXPECT_FALSE(board().block(i).visible) << i;
        }
        EXPECT_EQ(state().howloading, QStringLiteral("N"));
        EXPECT_FALSE(state().puttingBack);
    }
    EXPECT_EQ(dialogs.calls().size(), 4u); // the four questions of the adds, nothing since
}

TEST_F(TimetableEditingTest, UndoPutsBackACourseTheCourseLimitWouldNowRefuse)
{
    // With 16 courses, the first taken off: 11 with times and 4 without stay, 15 in all. The
    // course put back was there before the removal, so the limit does not refuse it.
    const SixteenCourses all;
    addBySearch(all.timed);
    for (int i = 0; i < 4; ++i)
        dialogs.answer(platform::vbYes);
    addBySearch(all.untimed);
    const int colour = w->grdthis12->cellItem(1, 1);
    removeRows({1});
    EXPECT_EQ(w->choclass->text(), QStringLiteral("15"));
    EXPECT_EQ(w->chonum->text(), QStringLiteral("39"));
    ctrlZ();
    EXPECT_EQ(w->choclass->text(), QStringLiteral("16"));
    EXPECT_EQ(w->chonum->text(), QStringLiteral("42"));
    ASSERT_EQ(w->grdthis12->rows(), 16);
    EXPECT_EQ(w->grdthis12->cellText(16, 1), all.timed[0].num);
    ASSERT_EQ(blocksOf(all.timed[0]).size(), 1);
    EXPECT_EQ(board().block(blocksOf(all.timed[0])[0]).colour, colour);
    EXPECT_EQ(cellsOf(all.timed[0]), 2);
    // Taken off again and put back once more.
    ctrlZ();
    EXPECT_EQ(w->choclass->text(), QStringLiteral("15"));
    ctrlZ();
    EXPECT_EQ(w->choclass->text(), QStringLiteral("16"));
    EXPECT_EQ(dialogs.calls().size(), 4u);
}

// The campus navigator shows the building of the course in the panel once a batch has ended: an
// undo, a redo and the open of a timetable place their rows while the navigator does not follow.
TEST_F(TimetableEditingTest, TheNavigatorFollowsThePanelThroughUndoRedoAndOpen)
{
    Course a = course(1, QStringLiteral("월1-1"));
    a.where = QStringLiteral("301-118");
    Course b = course(2, QStringLiteral("화1-1"));
    b.where = QStringLiteral("043-1-203");
    const QMap<QString, QString> labelOf{{a.where, QStringLiteral("n_301")}, {b.where, QStringLiteral("n_43_1")}};
    // The building names the navigator shows highlighted.
    auto highlighted = [this, &labelOf] {
        QStringList out;
        const map::map2 *n = w->wiring().navigator->window();
        if (n && n->isVisible())
            for (const QString &clip : labelOf)
                if (n->Shock1->isPlaying(clip))
                    out << clip;
        return out;
    };
    ASSERT_TRUE(w->Checknavi->isChecked()); // as the start-up leaves it
    addBySearch({a});
    addBySearch({b});
    ASSERT_EQ(w->Labelwhere->text(), b.where);
    ASSERT_EQ(highlighted(), QStringList{labelOf[b.where]});

    ctrlZ(); // b comes off; the panel shows a
    ASSERT_EQ(w->labelnum->text(), a.num);
    EXPECT_EQ(highlighted(), QStringList{labelOf[a.where]});
    ctrlZ(); // b is put back and shown
    ASSERT_EQ(w->labelnum->text(), b.num);
    EXPECT_EQ(highlighted(), QStringList{labelOf[b.where]});

    // The timetable saved; a search result of another building chosen; the file opened.
    const QString file = QDir(m_dir.path()).filePath(QStringLiteral("두 강의.tvl"));
    dialogs.answerFile(file);
    w->findChild<QAction *>(QStringLiteral("시간표 저장하기"))->trigger();
    ASSERT_EQ(state().henko, QStringLiteral("N"));
    clickTab(1);
    fillList(*w->grdThis, {a});
    clickRow(*w->grdThis, 1);
    ASSERT_EQ(highlighted(), QStringList{labelOf[a.where]});
    dialogs.answerFile(file);
    w->findChild<QAction *>(QStringLiteral("시간표 불러오기"))->trigger();
    ASSERT_EQ(listColumn(1), (QStringList{a.num, b.num}));
    const QString room = w->Labelwhere->text();
    ASSERT_TRUE(labelOf.contains(room)) << room.toStdString();
    EXPECT_EQ(highlighted(), QStringList{labelOf[room]});
    EXPECT_EQ(dialogs.calls().size(), 2u); // the two file dialogs, no message
}

// Every way the panel goes blank, from a state in which a course's building is marked and a row
// highlighted: the navigator marks no building, no list highlights a row (a click on the first
// row of the list in front brings its course back), and the panel's button is the front list's:
// "이 강의를 빼기" on the timetable list only.
TEST_F(TimetableEditingTest, ABlankPanelLeavesNoHighlightNoMarkedBuildingAndTheFrontListsButton)
{
    Course a = course(1, QStringLiteral("월1-1"));
    a.where = QStringLiteral("301-118");
    Course b = course(2, QStringLiteral("화1-1"));
    b.where = QStringLiteral("043-1-203");
    auto marked = [this] {
        QStringList out;
        const map::map2 *n = w->wiring().navigator->window();
        if (n && n->isVisible())
            for (const char *clip : {"mc_f_301", "n_301", "mc_e_43_1", "n_43_1"})
                if (n->Shock1->isPlaying(QString::fromUtf8(clip)))
                    out << QString::fromUtf8(clip);
        return out;
    };
    auto newTimetable = [this] {
        dialogs.answer(platform::vbNo); // the timetable changed: not saved
        w->findChild<QAction *>(QStringLiteral("새 시간표"))->trigger();
    };
    const struct {
        const char *trigger;
        std::function<void()> before, blank;
    } cases[] = {
        {"the only course removed", [&] { addBySearch({a}); chooseListed({1}); },
         [&] { QTest::mouseClick(w->command3, Qt::LeftButton); }},
        {"the only add undone on the search tab", [&] { addBySearch({a}); }, [&] { ctrlZ(); }},
        {"a removal redone", [&] { addBySearch({a}); removeRows({1}); ctrlZ(); chooseListed({1}); },
         [&] { ctrlZ(); }},
        {"a new timetable from the timetable list", [&] { addBySearch({a, b}); chooseListed({2}); }, newTimetable},
        {"the search tab chosen", [&] { addBySearch({a}); chooseListed({1}); }, [&] { clickTab(1); }},
        {"the favourites tab chosen", [&] { addBySearch({a}); clickRow(*w->grdThis, 1); }, [&] { clickTab(3); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.trigger);
        start();
        ASSERT_TRUE(w->Checknavi->isChecked());
        c.before();
        ASSERT_FALSE(marked().isEmpty());
        c.blank();
        ASSERT_EQ(w->labelnum->text(), QStringLiteral(" "));
        EXPECT_EQ(marked(), QStringList());
        const int front = w->tabTest->currentIndex() + 1;
        EXPECT_EQ(!w->command3->isHidden(), front == 2);
        EXPECT_EQ(w->command2->isHidden(), front == 2);
        platform::Grid *lists[] = {w->grdThis, w->grdthis12, w->grdthisi};
        for (platform::Grid *g : lists) {
            EXPECT_EQ(g->selectedCount(), 0) << g->objectName().toStdString();
            EXPECT_EQ(g->selectedRow(), 0) << g->objectName().toStdString();
        }
        platform::Grid &shown = *lists[front - 1];
        if (shown.rows() > 0) {
            clickRow(shown, 1);
            EXPECT_EQ(w->labelnum->text(), shown.cellText(1, 1));
        }
        dialogs.discardPending();
    }
}

// ---------------------------------------------------------------------------------------------
// The timetable grid

TEST_F(TimetableEditingTest, DoubleClickOnADayCellOpensThePickerOnThatCell)
{
    QVector<std::pair<int, int>> opened;
    w->wiring().timePickerCell = [&](int row, int col) { opened.append({row, col}); };
    // Before any cell was chosen there is nothing to open.
    editing().grdthis2_DblClick();
    EXPECT_TRUE(opened.isEmpty());

    platform::Grid &grid = *w->grdthis2;
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(5, 4).center());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(20, 7).center());
    EXPECT_EQ(opened, (QVector<std::pair<int, int>>{{5, 4}, {20, 7}}));
    EXPECT_EQ(state().Label9, 20);
    EXPECT_EQ(state().Label10, 7);
    EXPECT_EQ(grid.selectedCount(), 0);
    EXPECT_FALSE(grid.isCellSelected(20, 7));
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(TimetableEditingTest, DoubleClicksOnThePeriodColumnSwitchItsLabels)
{
    platform::Grid &grid = *w->grdthis2;
    int picked = 0;
    w->wiring().timePickerCell = [&](int, int) { ++picked; };
    QStringList halfHours, periods;
    for (int h = 8; h <= 21; ++h)
        halfHours << QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0'))
                  << QStringLiteral("%1:30").arg(h, 2, 10, QLatin1Char('0'));
    for (int p = 0; p <= 13; ++p)
        periods << QStringLiteral("%1교시").arg(p) << QStringLiteral("%1:00").arg(8 + p, 2, 10, QLatin1Char('0'));
    auto column = [&grid] {
        QStringList out;
        for (int r = 1; r <= 28; ++r)
            out << grid.cellText(r, 1);
        return out;
    };
    ASSERT_EQ(column(), periods);
    const struct {
        int row;
        const QStringList &labels;
    } clicks[] = {{3, halfHours}, {20, periods}, {28, halfHours}};
    for (const auto &c : clicks) {
        SCOPED_TRACE(c.row);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(c.row, 1).center());
        EXPECT_EQ(column(), c.labels);
        for (int r : {1, 14, 28}) {
            EXPECT_EQ(grid.cellAlignment(r, 1), platform::CellAlign::Centre);
            EXPECT_EQ(grid.cellBackColor(r, 1), 0xE6FCFC);
            EXPECT_EQ(grid.cellForeColor(r, 1), 0x404040);
        }
        EXPECT_EQ(grid.selectedCount(), 0);
    }
    EXPECT_EQ(picked, 0);
}
