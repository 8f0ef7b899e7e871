// Timetable editing in the real main window: the add command, the removal, undo and redo, and
// the timetable grid's clicks, as the lists, the grid, the blocks, the journal and the message
// boxes show them.
#include "app/Wiring.h"
#include "app/core/Install.h"
#include "app/frmDemo.h"
#include "lists/CourseLists.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "platform/core/Runtime.h"
#include "support/ScriptedDialogs.h"
#include "timetable/TimetableEditing.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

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

class TimetableEditingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_old = qgetenv("APPDATA");
        qputenv("APPDATA", m_dir.path().toUtf8());
        app::installDataFolder();
        start();
    }
    void TearDown() override
    {
        platform::setPumpHook({});
        platform::setFrameMs(platform::kFrameMs);
        w.reset();
        qputenv("APPDATA", m_old);
    }
    void start()
    {
        platform::setPumpHook({});
        w.reset();
        w = std::make_unique<app::frmDemo>(app::ScreenInfo{});
        w->wiring().startupChecks = [] { return true; };
        ASSERT_TRUE(w->Load());
        state().catyear = QStringLiteral("2024");
        state().catterm = QStringLiteral("1");
        // F5: the lists take several rows.
        w->findChild<QAction *>(QStringLiteral("목록 복수 선택 가능"))->trigger();
    }

    common::MainState &state() { return w->state(); }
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
    }
    // The courses of timetable-list rows taken off by the remove button.
    void removeRows(std::initializer_list<int> rows)
    {
        clickTab(2);
        bool first = true;
        for (int r : rows) {
            clickRow(*w->grdthis12, r, first ? Qt::KeyboardModifiers() : Qt::ControlModifier);
            first = false;
        }
        QTest::mouseClick(w->command3, Qt::LeftButton);
    }
    void ctrlZ()
    {
        w->grdThis->setFocus();
        w->findChild<QAction *>(QStringLiteral("시간표 입력 되돌리기"))->trigger();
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

    QTemporaryDir m_dir;
    QByteArray m_old;
    ScriptedDialogs dialogs;
    std::unique_ptr<app::frmDemo> w;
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
        {"no row selected", 1, 2, 0, FromRow1, {}, {}, 0, 0, false},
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
