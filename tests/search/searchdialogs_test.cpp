// The search dialogs in the real main window: the time-slot picker, the "RUVAR UZIR!" window with
// its zone map and retake boxes, and the area finder, opened from the window's buttons.
#include "app/Wiring.h"
#include "app/core/Install.h"
#include "app/frmDemo.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "common/core/SettingsFiles.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "platform/core/Db.h"
#include "search/SearchDialogs.h"
#include "search/ruvaruzir.h"
#include "search/sugangareadirect.h"
#include "search/timemodal.h"
#include "support/LoadedWindow.h"
#include "support/ModalDialogs.h"
#include "support/RecordingDesktop.h"
#include "support/ScriptedDialogs.h"
#include "support/QStringPrinting.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using platform::MsgIcon;

namespace {

// start() writes this time into the catalogue's log table, and the zone map test expects to read
// it back in the notice.
const QString kLogTime = QStringLiteral("2014-02-03 오후 3:04:05");
// The warning given when a retake box is refused because the catalogue holds no retake flags.
const QString kNoFlags = QStringLiteral("먼저 Tavolin 수강편람에 누적성적 학점계산기의 자료를 연동시켜 주세요.");

// Checks the whole message box, including that it offers OK alone. The checks are not fatal, so
// one run reports each part that differs.
void expectMessage(const DialogCall &call, const QString &text, const QString &title, MsgIcon icon)
{
    EXPECT_EQ(call.kind, DialogKind::Message);
    EXPECT_EQ(call.text, text);
    EXPECT_EQ(call.title, title);
    EXPECT_EQ(call.icon, icon);
    EXPECT_EQ(call.buttons, platform::MsgButtons::OK);
}

// Sends a real press and release to the middle of the button, so a disabled button stays as it is,
// just as for a user.
void click(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }

// Types a text as keys whose text is given whole (Korean has no key codes of its own).
void typeText(QWidget *w, const QString &text)
{
    // One key event per QChar is enough here, because each Korean syllable in these texts is a
    // single QChar.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// The event goes to the viewport, since that is the widget that receives the mouse in a scrolling
// view. Without modifiers the click replaces the marks; with CTRL it toggles the one cell.
void clickCell(platform::Grid &g, int row, int col, Qt::KeyboardModifiers mods = {})
{
    QTest::mouseClick(g.viewport(), Qt::LeftButton, mods, g.cellRect(row, col).center());
}

// Walks column by column, the same day-first order the condition uses, so marks made as (9,4),
// then (3,2) are listed as (3,2), (9,4). Column 1 is included, which lets a test see marks in the
// period column that give no term.
QList<QPair<int, int>> marked(const platform::Grid &g)
{
    QList<QPair<int, int>> out;
    for (int c = 1; c <= 7; ++c)
        for (int r = 1; r <= 28; ++r)
            if (g.isCellSelected(r, c))
                out.append({r, c});
    return out;
}

// Builds the event by hand so that a test can state exactly which buttons and modifiers are held.
// In a move event the changed button is NoButton and the held ones go in the other argument.
// sendEvent delivers before it returns, so a local event is enough.
void moveOver(QWidget *w, QPoint at, Qt::MouseButtons buttons = Qt::NoButton, Qt::KeyboardModifiers mods = {})
{
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, buttons, mods);
    QApplication::sendEvent(w, &move);
}

// Opens the catalogue for this one statement and lets go of it on return, so a test can change the
// data behind an open window.
void execute(const QString &sql)
{
    platform::Database db = common::openCatalog();
    db.execute(sql);
}

// Gives each test a main window over a data folder of its own. start() and stop() do the work for
// SetUp and TearDown, and restart() chains them so that a table of cases can begin each one from
// an undamaged catalogue.
class SearchDialogsTest : public LoadedWindowTest
{
public:
    // The catalogue file made unreadable: it exists, but is no database.
    void spoilCatalogue()
    {
        // Truncating first leaves none of the old content, and the bytes are written out when the
        // file object closes at the end of the scope.
        QFile f(common::catalogPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    }

protected:
    void SetUp() override
    {
        // Saved once, before start() replaces it. restart() does not come through here, so the
        // saved value stays the one from outside the test.
        m_old = qgetenv("APPDATA");
        start();
    }
    void TearDown() override
    {
        // The window goes before APPDATA is put back, so while it shuts down it still sees the
        // test's folder.
        stop();
        qputenv("APPDATA", m_old);
    }
    // A fresh data folder with a small catalogue, and the main window loaded over it.
    void start()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        // Has to come before the install and catalogue calls, which are meant to work in the new
        // folder.
        qputenv("APPDATA", m_folder->path().toUtf8());
        app::installDataFolder();
        common::createCatalog();
        execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('2014-1학기 수강편람', '%1')").arg(kLogTime));
        // Number, cells, area. The first two courses share (3,2) but only the first has (4,2), so
        // AND and OR over those cells give different answers; the third shares no cell with them.
        const char *rows[][3] = {
            {"033.001", "(3,2)(4,2)", "학문의 기초 - 사고와 표현"},
            {"034.001", "(3,2)", "학문의 기초 - 컴퓨터와 정보 활용"},
            {"100.001", "(9,4)(10,4)", "선택교양 - 체육"},
        };
        // The area is passed before the cells, the reverse of the array's order, to fit the column
        // list. The retake flag is a blank, so a fresh catalogue counts as having no flags.
        for (const auto &r : rows)
            execute(QStringLiteral("INSERT INTO sugang (Num, subnum, Name, nouse1, fulltime, wheredong, nouse3, nouse4, "
                                   "nouse2, jungwon, hyunwon) VALUES ('%1', '001', '과목', '3-3-0', '월1-1', '001-101', "
                                   "'%2', '%3', ' ', 30, 20)")
                        .arg(QString::fromUtf8(r[0]), QString::fromUtf8(r[2]), QString::fromUtf8(r[1])));
        load(app::ScreenInfo::primary());
    }
    // The window is destroyed first, while the folder it was loaded from still exists.
    void stop()
    {
        w.reset();
        m_folder.reset();
    }
    void restart()
    {
        stop();
        start();
    }
    // Reached through the current window, so a reference from before restart() must not be kept.
    search::SearchDialogs &dialogs() { return *w->wiring().searchDialogs; }
    // The numbers in the first column of the result list, top to bottom; grid rows start at 1.
    QStringList searchList() const
    {
        QStringList out;
        for (int r = 1; r <= w->grdThis->rows(); ++r)
            out << w->grdThis->cellText(r, 1);
        return out;
    }
    // Each start has a data folder of its own.
    std::unique_ptr<QTemporaryDir> m_folder;
};

} // namespace

// ---- the time-slot picker ----

TEST_F(SearchDialogsTest, PickerGridHasTheWeekShapeAndPeriodLabels)
{
    ScriptedDialogs scripted;
    // A value other than the one expected at the end, so that the check proves the button changed
    // it.
    state().controlshap = 70;
    // The handler is registered first, because the click that opens the dialog does not return
    // until the dialog has closed.
    onModal<search::timemodal>([](search::timemodal &p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("특정 시간대 선택 검색"));
        // The red "CTRL 키를 누른 상태에서" covers those words of the guide and not the word after.
        const QFontMetrics guide(p.Label2->font());
        EXPECT_TRUE(p.Label2->text().startsWith(p.Label1->text() + u' '));
        // Label1 lies over the start of Label2. Narrower than its text, it would cut its own
        // words; wider than the text and one space, it would hide the next word.
        EXPECT_GE(p.Label1->width(), guide.horizontalAdvance(p.Label1->text()));
        EXPECT_LE(p.Label1->width(), guide.horizontalAdvance(p.Label1->text() + u' '));
        platform::Grid &g = *p.grdthis2;
        EXPECT_EQ(g.width(), 617);
        EXPECT_EQ(g.columnWidth(1), 68);
        for (int c = 2; c <= 7; ++c)
            EXPECT_EQ(g.columnWidth(c), 88) << c;
        EXPECT_EQ(g.columnHeader(1), QStringLiteral("교시"));
        EXPECT_EQ(g.columnHeader(7), QStringLiteral("토요일"));
        EXPECT_EQ(g.rows(), 28);
        // Each period takes two rows, its name on the odd one and a clock time on the even one.
        // Odd row r is period (r - 1) / 2, so row 27 is 13교시.
        const std::pair<int, const char *> labels[] = {{1, "0교시"}, {2, "08:00"}, {27, "13교시"}, {28, "21:00"}};
        for (const auto &[row, text] : labels)
            EXPECT_EQ(g.cellText(row, 1), QString::fromUtf8(text)) << row;
        EXPECT_TRUE(marked(g).isEmpty());
        EXPECT_TRUE(p.Option1->isChecked());
        // ButtonPlus1 is the picker's cancel.
        click(p.ButtonPlus1);
    });
    click(w->ButtonPlus3);
    // The preview was put away before the picker showed.
    EXPECT_EQ(state().controlshap, 65);
    // Cancelling hides the picker but keeps the object, which is how marks survive until the next
    // opening.
    ASSERT_NE(dialogs().picker(), nullptr);
    EXPECT_FALSE(dialogs().picker()->isVisible());
}

TEST_F(SearchDialogsTest, PickerButtonsSetTheConditionAndTheOptionBox)
{
    ScriptedDialogs scripted;
    const QString andTwo = QStringLiteral("(nouse4 like '*(3,2)*' AND nouse4 like '*(4,2)*' )");
    const QString orTwo = QStringLiteral("(nouse4 like '*(3,2)*' OR nouse4 like '*(4,2)*' )");

    // OK keeps the marks' condition as a search option.
    onModal<search::timemodal>([](search::timemodal &p) {
        // The plain click starts a new selection, and the CTRL click adds the second cell to it.
        clickCell(*p.grdthis2, 3, 2);
        clickCell(*p.grdthis2, 4, 2, Qt::ControlModifier);
        click(p.ButtonPlus3);
    });
    click(w->ButtonPlus3);
    // The option starts at AND, so both cells are required.
    EXPECT_EQ(state().timecondition, andTwo);
    EXPECT_TRUE(w->Check2->isChecked());

    // Reopened: the same marks and option; cancel after changes keeps both.
    onModal<search::timemodal>([](search::timemodal &p) {
        EXPECT_EQ(marked(*p.grdthis2), (QList<QPair<int, int>>{{3, 2}, {4, 2}}));
        EXPECT_TRUE(p.Option1->isChecked());
        // This mark is cancelled only as far as the condition goes: the hidden picker keeps it,
        // and the next opening has to take it off again.
        clickCell(*p.grdthis2, 9, 4, Qt::ControlModifier);
        click(p.ButtonPlus1);
    });
    click(w->ButtonPlus3);
    EXPECT_EQ(state().timecondition, andTwo);
    EXPECT_TRUE(w->Check2->isChecked());

    // The search at once, under OR, runs once the picker is away.
    onModal<search::timemodal>([](search::timemodal &p) {
        clickCell(*p.grdthis2, 9, 4, Qt::ControlModifier); // takes the cancelled mark back off
        p.Option2->click();
        click(p.Buttonfind);
    });
    click(w->ButtonPlus3);
    EXPECT_EQ(state().timecondition, orTwo);
    // The time condition follows WHERE directly, with no leading " AND ", unlike the text of the
    // filter window.
    EXPECT_EQ(state().catsql, QStringLiteral("SELECT * FROM sugang WHERE ") + orTwo + QStringLiteral(" order by num,subnum"));
    // Under OR the shared cell (3,2) brings in 034.001 as well; under AND only 033.001 has both
    // cells.
    EXPECT_EQ(searchList(), (QStringList{"033.001", "034.001"}));

    // The reset clears marks, condition and option box, and leaves the picker open; the close box
    // then unloads it without touching either.
    onModal<search::timemodal>([](search::timemodal &p) {
        EXPECT_TRUE(p.Option2->isChecked());
        // The reset leaves the window open, but it already clears the main window's condition and
        // option box; no OK is needed for that.
        click(p.ButtonPlus2);
        EXPECT_TRUE(p.isVisible());
        EXPECT_TRUE(marked(*p.grdthis2).isEmpty());
        // A mark made after the reset, to show that the close box throws it away and does not turn
        // it into a condition.
        clickCell(*p.grdthis2, 5, 3);
        p.close();
    });
    click(w->ButtonPlus3);
    EXPECT_EQ(state().timecondition, QString());
    EXPECT_FALSE(w->Check2->isChecked());
    // Unlike OK and cancel, the close box destroys the picker, so the next opening builds one with
    // no marks and with AND chosen.
    EXPECT_EQ(dialogs().picker(), nullptr);

    // The next opening starts fresh.
    onModal<search::timemodal>([](search::timemodal &p) {
        EXPECT_TRUE(marked(*p.grdthis2).isEmpty());
        EXPECT_TRUE(p.Option1->isChecked());
        click(p.ButtonPlus1);
    });
    click(w->ButtonPlus3);
    EXPECT_TRUE(scripted.calls().empty());
}

TEST_F(SearchDialogsTest, PickerWithoutDayCellsRefusesTheSearchAndUnticksTheOption)
{
    ScriptedDialogs scripted;
    // The answer is queued beforehand, because the warning appears and is answered inside the
    // click on the search button.
    scripted.answer(platform::vbOK);
    // An earlier condition with its option ticked, so the test can see what a refused search and
    // an empty OK do to them.
    state().timecondition = QStringLiteral("(nouse4 like '*(3,2)*' )");
    w->Check2->setChecked(true);
    const QString before = state().catsql;
    onModal<search::timemodal>([&](search::timemodal &p) {
        // The period column can be marked but belongs to no day, so for the search this is the
        // same as no mark.
        clickCell(*p.grdthis2, 5, 1);
        click(p.Buttonfind);
        ASSERT_EQ(scripted.calls().size(), 1u);
        expectMessage(scripted.calls()[0], QStringLiteral("선택하신 시간대가 없습니다."), QStringLiteral("Tavolin"),
                      MsgIcon::Exclamation);
        EXPECT_TRUE(p.isVisible());
        EXPECT_EQ(marked(*p.grdthis2), (QList<QPair<int, int>>{{5, 1}}));
        // The refused search has still replaced the earlier condition with the bare opening text,
        // while the picker stays open with its mark.
        EXPECT_EQ(state().timecondition, QStringLiteral("(nouse4 like '*"));
        // OK with nothing marked unticks the option box without a word.
        click(p.ButtonPlus3);
    });
    click(w->ButtonPlus3);
    EXPECT_FALSE(w->Check2->isChecked());
    // The query text is unchanged, so neither button ran a search.
    EXPECT_EQ(state().catsql, before);
    EXPECT_EQ(scripted.calls().size(), 1u);
}

TEST_F(SearchDialogsTest, GridDoubleClickHookMarksItsCellBesideEarlierMarks)
{
    ScriptedDialogs scripted;
    onModal<search::timemodal>([](search::timemodal &p) {
        EXPECT_EQ(marked(*p.grdthis2), (QList<QPair<int, int>>{{9, 4}}));
        // Searching hides the picker without unloading it, so (9,4) is still marked when the hook
        // is called again below.
        click(p.Buttonfind);
    });
    // Calls the hook directly in place of a double click. It opens the modal picker, so the
    // handler has to be registered by now.
    w->wiring().timePickerCell(9, 4);
    EXPECT_EQ(state().timecondition, QStringLiteral("(nouse4 like '*(9,4)*' )"));
    EXPECT_EQ(searchList(), (QStringList{"100.001"}));

    onModal<search::timemodal>([](search::timemodal &p) {
        // The new cell (3,2) joins the earlier one; it is listed first only because marked() goes
        // by day.
        EXPECT_EQ(marked(*p.grdthis2), (QList<QPair<int, int>>{{3, 2}, {9, 4}}));
        click(p.ButtonPlus1);
    });
    w->wiring().timePickerCell(3, 2);
}

TEST_F(SearchDialogsTest, PickerMarksTheCellsADragPassesOver)
{
    ScriptedDialogs scripted;
    onModal<search::timemodal>([](search::timemodal &p) {
        platform::Grid &g = *p.grdthis2;
        // Tuesday, pressed on 1교시 and dragged down to 3교시.
        ASSERT_EQ(g.cellText(3, 1), QStringLiteral("1교시"));
        ASSERT_EQ(g.cellText(7, 1), QStringLiteral("3교시"));
        // A drag with no modifier, sent one row at a time so that each cell gets a move of its
        // own; it marks the range from the pressed cell to the last.
        QTest::mousePress(g.viewport(), Qt::LeftButton, {}, g.cellRect(3, 3).center());
        for (int r = 4; r <= 7; ++r)
            QTest::mouseMove(g.viewport(), g.cellRect(r, 3).center());
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, g.cellRect(7, 3).center());
        EXPECT_EQ(marked(g), (QList<QPair<int, int>>{{3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}}));

        // A CTRL drag on Thursday adds the cells it passes over and keeps the range.
        QTest::mousePress(g.viewport(), Qt::LeftButton, Qt::ControlModifier, g.cellRect(9, 5).center());
        // QTest::mouseMove takes no buttons or modifiers, so the CTRL drag goes through moveOver,
        // which does.
        moveOver(g.viewport(), g.cellRect(10, 5).center(), Qt::LeftButton, Qt::ControlModifier);
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, Qt::ControlModifier, g.cellRect(10, 5).center());
        EXPECT_EQ(marked(g), (QList<QPair<int, int>>{{3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {9, 5}, {10, 5}}));
        click(p.ButtonPlus3);
    });
    click(w->ButtonPlus3);
    // Both drags end up in one condition: five Tuesday terms for rows 3 to 7, then Thursday's rows
    // 9 and 10.
    EXPECT_EQ(state().timecondition,
              QStringLiteral("(nouse4 like '*(3,3)*' AND nouse4 like '*(4,3)*' AND nouse4 like '*(5,3)*' AND "
                             "nouse4 like '*(6,3)*' AND nouse4 like '*(7,3)*' AND nouse4 like '*(9,5)*' AND "
                             "nouse4 like '*(10,5)*' )"));
    EXPECT_TRUE(w->Check2->isChecked());
    EXPECT_TRUE(scripted.calls().empty());
}

TEST(TimePicker, CtrlDragMarksOnlyWithExactlyTheLeftButtonAndCtrl)
{
    // marks tells whether a move with these buttons and modifiers over row 10 of the column should
    // add that cell.
    struct Case {
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers mods;
        int col;
        bool marks;
    };
    // An extra button or an extra modifier is enough to stop the marking, so the held state has to
    // equal left button and CTRL, not just contain them.
    const Case cases[] = {
        {Qt::LeftButton, Qt::ControlModifier, 3, true},
        {Qt::RightButton, Qt::ControlModifier, 3, false},
        {Qt::LeftButton | Qt::RightButton, Qt::ControlModifier, 3, false},
        {Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, 3, false},
        {Qt::LeftButton, Qt::NoModifier, 3, false},
        {Qt::LeftButton, Qt::ControlModifier, 1, false}, // the period column
    };
    for (const Case &c : cases) {
        // The picker is handed these two, so they are declared before it and destroyed after it. A
        // picker for each case keeps marks from carrying over.
        QString condition;
        QCheckBox check2;
        search::timemodal picker({condition, check2});
        picker.markCell(2, 2);
        platform::Grid &g = *picker.grdthis2;
        // No press comes first: the outcome rests on the state carried by the move event alone.
        moveOver(g.viewport(), g.cellRect(10, c.col).center(), c.buttons, c.mods);
        // Dragging only adds: the earlier mark stays.
        EXPECT_EQ(marked(g), c.marks ? (QList<QPair<int, int>>{{2, 2}, {10, c.col}}) : (QList<QPair<int, int>>{{2, 2}}))
            << int(c.buttons) << " " << int(c.mods) << " " << c.col;
    }
}

// ---- the "RUVAR UZIR!" window ----

TEST_F(SearchDialogsTest, FilterOkBuildsTheConditionCancelKeepsItResetUnticks)
{
    ScriptedDialogs scripted;
    const QString expected =
        QStringLiteral(" AND nouse4 not like '*,2)*' AND nouse4 not like '*(9,*' AND ( dongzone = 'A' OR dongzone = "
                       "'B' ) AND (jungwon <= 30) AND ( nouse1 like '3-*' OR nouse1 like '3.*' )");
    onModal<search::ruvaruzir>([](search::ruvaruzir &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Tavolin - RUVAR UZIR!"));
        EXPECT_EQ(f.size(), QSize(895, 568));
        // Every box shows its whole caption inside its frame.
        for (int n = 1; n <= 36; ++n) {
            // The size hint is the room the caption needs. The geometry is in the parent's
            // coordinates, so it can be compared with the parent's own rectangle.
            const QCheckBox *c = f.box(n);
            EXPECT_LE(c->sizeHint().width(), c->width()) << n;
            EXPECT_TRUE(c->parentWidget()->rect().contains(c->geometry())) << n;
        }
        // With the untouched default of 30 in the first number box, these six ticks give the text
        // in `expected`: a day, a row, two zones, a size limit and a credit count.
        for (int n : {1, 9, 11, 14, 25, 34})
            click(f.box(n));
        // Boxes 25 and 26 exclude each other: ticking one disables the other until it is unticked
        // or reset.
        EXPECT_FALSE(f.box(26)->isEnabled());
        click(f.ButtonPlus2);
    });
    click(w->ButtonPlus9);
    EXPECT_EQ(state().smartcondition, expected);
    EXPECT_TRUE(w->Check6->isChecked());

    // Reopened: the ticks are there; changes then cancel leave the condition in force.
    onModal<search::ruvaruzir>([](search::ruvaruzir &f) {
        EXPECT_TRUE(f.box(25)->isChecked());
        EXPECT_FALSE(f.box(26)->isEnabled());
        // Unticks box 1 and then cancels. The condition in force keeps its Monday term, but the
        // hidden window keeps the untick, as the next opening shows.
        click(f.box(1));
        click(f.ButtonPlus3);
    });
    click(w->ButtonPlus9);
    EXPECT_EQ(state().smartcondition, expected);
    EXPECT_TRUE(w->Check6->isChecked());

    // The reset unticks all 36 and frees the partners, nothing else; OK then empties the
    // condition and unticks the main window's box.
    onModal<search::ruvaruzir>([&](search::ruvaruzir &f) {
        EXPECT_FALSE(f.box(1)->isChecked());
        // Ticks one more box that has a partner, so the reset has a disabled box to free.
        click(f.box(28));
        EXPECT_FALSE(f.box(29)->isEnabled());
        click(f.ButtonPlus1);
        for (int n = 1; n <= 36; ++n) {
            EXPECT_FALSE(f.box(n)->isChecked()) << n;
            EXPECT_TRUE(f.box(n)->isEnabled()) << n;
        }
        EXPECT_TRUE(f.isVisible());
        // The reset works on the window's boxes only; the stored condition and the main window's
        // box change when OK is pressed.
        EXPECT_EQ(state().smartcondition, expected);
        EXPECT_TRUE(w->Check6->isChecked());
        click(f.ButtonPlus2);
    });
    click(w->ButtonPlus9);
    // With no box ticked the condition is empty, and OK takes the tick off the main window's box.
    EXPECT_EQ(state().smartcondition, QString());
    EXPECT_FALSE(w->Check6->isChecked());
    EXPECT_TRUE(scripted.calls().empty());
}

TEST_F(SearchDialogsTest, FilterCloseBoxUnloadsAndUnticksTheMainBox)
{
    ScriptedDialogs scripted;
    onModal<search::ruvaruzir>([](search::ruvaruzir &f) {
        // Clicked as 27, then 25, but the condition below has the size limit first: its order is
        // fixed and does not follow the clicks.
        click(f.box(27));
        click(f.box(25));
        f.Text1->setText(QStringLiteral("12"));
        click(f.ButtonPlus2);
    });
    click(w->ButtonPlus9);
    EXPECT_EQ(state().smartcondition, QStringLiteral(" AND (jungwon <= 12) AND (hyunwon <> jungwon)"));
    // close() stands for the title bar's close box, which unloads the window where OK and cancel
    // only hide it.
    onModal<search::ruvaruzir>([](search::ruvaruzir &f) { f.close(); });
    click(w->ButtonPlus9);
    EXPECT_EQ(dialogs().filter(), nullptr);
    EXPECT_FALSE(w->Check6->isChecked());
    // The condition keeps its text; the next opening starts from every box unticked.
    EXPECT_EQ(state().smartcondition, QStringLiteral(" AND (jungwon <= 12) AND (hyunwon <> jungwon)"));
    onModal<search::ruvaruzir>([](search::ruvaruzir &f) {
        for (int n = 1; n <= 36; ++n)
            EXPECT_FALSE(f.box(n)->isChecked()) << n;
        // The number boxes are back at their starting values too; the 12 typed earlier went with
        // the old window.
        EXPECT_EQ(f.Text1->text(), QStringLiteral("30"));
        EXPECT_EQ(f.Text2->text(), QStringLiteral("150"));
        click(f.ButtonPlus3);
    });
    click(w->ButtonPlus9);
}

TEST_F(SearchDialogsTest, FilterNumberBoxesKeepTheirLeadingNumber)
{
    ScriptedDialogs scripted;
    onModal<search::ruvaruzir>([](search::ruvaruzir &f) {
        QLineEdit &t = *f.Text1;
        t.setFocus();
        // Puts the cursor behind the text without selecting it, so the next key adds to the
        // number.
        t.end(false);
        QTest::keyClicks(&t, QStringLiteral("a"));
        EXPECT_EQ(t.text(), QStringLiteral("30"));
        t.selectAll();
        // Removing the whole text leaves an empty box, which is corrected at once to 0.
        QTest::keyClick(&t, Qt::Key_Backspace);
        EXPECT_EQ(t.text(), QStringLiteral("0"));
        // The cursor has to stand behind the 0: then 5 makes "05", which becomes "5". In front of
        // it the same key would make "50".
        t.end(false);
        QTest::keyClicks(&t, QStringLiteral("5"));
        EXPECT_EQ(t.text(), QStringLiteral("5"));
        EXPECT_EQ(t.maxLength(), 3);
        click(f.ButtonPlus3);
    });
    click(w->ButtonPlus9);
}

TEST_F(SearchDialogsTest, RetakeBoxesAgainstTheCatalogueFlags)
{
    // arrange changes the catalogue behind the loaded window; ticks says whether the retake boxes
    // then accept a tick.
    struct Case {
        const char *situation;
        std::function<void(SearchDialogsTest &)> arrange;
        bool ticks;
    };
    // One flagged course is enough to allow the boxes. A catalogue that cannot be read is treated
    // like one without flags, while a missing file lets the tick through without a warning.
    const Case cases[] = {
        {"flags", [](SearchDialogsTest &) { execute(QStringLiteral("UPDATE sugang SET nouse2='N' WHERE Num='033.001'")); },
         true},
        {"no flags", [](SearchDialogsTest &) {}, false},
        {"unreadable", [](SearchDialogsTest &t) { t.spoilCatalogue(); }, false},
        {"no catalogue", [](SearchDialogsTest &) { QFile::remove(common::catalogPath()); }, true},
    };
    // Each case starts over, because some of them ruin or delete the catalogue for whatever comes
    // next.
    for (const Case &c : cases) {
        restart();
        // Created inside the loop, so the calls counted at the end belong to this case alone.
        ScriptedDialogs scripted;
        c.arrange(*this);
        // A refused box is tried twice: each attempt ends with one warning.
        const int attempts = c.ticks ? 1 : 2;
        // Two boxes tried twice each give four warnings, and each one needs an answer waiting.
        if (!c.ticks)
            scripted.answer(platform::vbOK).answer(platform::vbOK).answer(platform::vbOK).answer(platform::vbOK);
        onModal<search::ruvaruzir>([&](search::ruvaruzir &f) {
            for (int n : {31, 32}) {
                const int partner = n == 31 ? 32 : 31;
                for (int attempt = 1; attempt <= attempts; ++attempt) {
                    // An accepted box is clicked only once, since a second click would take the
                    // tick off again.
                    click(f.box(n));
                    EXPECT_EQ(f.box(n)->isChecked(), c.ticks) << c.situation << " " << n << " " << attempt;
                    // Only an accepted tick disables the partner; a refused one must leave it
                    // usable.
                    EXPECT_EQ(f.box(partner)->isEnabled(), !c.ticks) << c.situation << " " << n << " " << attempt;
                }
                // Without this reset an accepted box 31 would leave box 32 disabled, and the
                // second round could not click it.
                click(f.ButtonPlus1);
                EXPECT_TRUE(f.box(partner)->isEnabled()) << c.situation << " " << n;
            }
            click(f.ButtonPlus3);
        });
        click(w->ButtonPlus9);
        ASSERT_EQ(scripted.calls().size(), c.ticks ? 0u : 4u) << c.situation;
        for (const DialogCall &call : scripted.calls())
            expectMessage(call, kNoFlags, QStringLiteral("Tavolin"), MsgIcon::Exclamation);
    }
}

TEST_F(SearchDialogsTest, RetakePartnerIsFreedWhenTheFlagsVanishWhileTicked)
{
    ScriptedDialogs scripted;
    // Flags are needed for the first click to be accepted at all, since the fixture's rows have
    // none.
    execute(QStringLiteral("UPDATE sugang SET nouse2='Y'"));
    onModal<search::ruvaruzir>([](search::ruvaruzir &f) {
        click(f.box(31));
        ASSERT_TRUE(f.box(31)->isChecked());
        EXPECT_FALSE(f.box(32)->isEnabled());
        // The grade calculator takes the flags back while the box is ticked.
        execute(QStringLiteral("UPDATE sugang SET nouse2=' '"));
        // Taking the tick off must work without flags: it frees the partner and, as the last check
        // shows, brings no warning.
        click(f.box(31));
        EXPECT_FALSE(f.box(31)->isChecked());
        EXPECT_TRUE(f.box(32)->isEnabled());
        click(f.ButtonPlus3);
    });
    click(w->ButtonPlus9);
    EXPECT_TRUE(scripted.calls().empty());
}

TEST_F(SearchDialogsTest, GradeCalculatorStartsWhereTheProgramLooksForIt)
{
    ScriptedDialogs scripted;
    // Records requests to start programs, so the test can check what would be started.
    RecordingDesktop desktop;
    // The tests run beside the build's own calculator.
    onModal<search::ruvaruzir>([](search::ruvaruzir &f) {
        click(f.ButtonPlus4);
        EXPECT_TRUE(f.isVisible());
        click(f.ButtonPlus3);
    });
    click(w->ButtonPlus9);
    ASSERT_EQ(desktop.requests().size(), 1u);
    EXPECT_EQ(desktop.requests()[0].kind, DesktopRequestKind::StartProgram);
    // Only the end of the path is compared, because the folder before it depends on where the
    // build lives.
    EXPECT_TRUE(desktop.requests()[0].target.endsWith(QStringLiteral("/calculator/pellund")));
    EXPECT_TRUE(desktop.requests()[0].arguments.isEmpty());

    // Nowhere to be found: the warning, and nothing started.
    scripted.answer(platform::vbOK);
    // A second window made directly, with a locator naming a file that the temporary folder does
    // not have. It is never shown, so the button's handler is called by name below.
    search::ruvaruzir missing({state(), *w->grdthis12, *w->Check6, [this] { return m_folder->filePath("pellund"); }});
    missing.ButtonPlus4_Click();
    ASSERT_EQ(scripted.calls().size(), 1u);
    expectMessage(scripted.calls()[0],
                  QStringLiteral("학점계산기가 설치되지 않았습니다. Tavolin을 설치하실 때, 학점계산기를 설치 옵션에서 선택해 주세요."),
                  QStringLiteral("Tavolin"), MsgIcon::Exclamation);
    // The one request is still the first part's, so the warning came in place of a start.
    EXPECT_EQ(desktop.requests().size(), 1u);
}

TEST_F(SearchDialogsTest, ZoneMapShowsTheTimetableAtCreationAndItsListOnHover)
{
    ScriptedDialogs scripted;
    // The timetable list: column 3 holds the name, 8 the time and 9 the rooms, which are the three
    // texts the map counts by.
    platform::Grid &list = *w->grdthis12;
    // Buildings 15 and 16 both lie in zone B, which is label 2, and the second course's room in
    // building 301 is ignored because it is not the first. The third row has no time, so the
    // expected count is two, with days 월, 수 and 화.
    const char *rows[][3] = {{"사회학", "월1-1 수1-1", "15-101"}, {"법학", "화3-1", "16-201,301-118"}, {"미정", "null", "15-101"}};
    for (int r = 0; r < 3; ++r) {
        list.setCellText(r + 1, 3, QString::fromUtf8(rows[r][0]));
        list.setCellText(r + 1, 8, QString::fromUtf8(rows[r][1]));
        list.setCellText(r + 1, 9, QString::fromUtf8(rows[r][2]));
    }
    // The map is drawn only if there is at least one real course, so filling the list is not
    // enough.
    state().setChoclass(3);
    onModal<search::ruvaruzir>([](search::ruvaruzir &f) {
        EXPECT_EQ(f.Label9->text(), QStringLiteral("단, Tavolin에서 나타나는 현원은 ") + kLogTime
                                         + QStringLiteral("보다 1~2분 이전의 정보이므로 실제 현원과 동일하지 않을 수 있음을 주의하십시오."));
        QLabel *b = f.zone1[2];
        EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(b->text(), QStringLiteral("2개 강의\r\n월화수"));
        // Labels without a course stay hidden, so label 2 must be the only one to be seen.
        for (int i = 0; i < search::kZoneLabels; ++i)
            EXPECT_EQ(f.zone1[size_t(i)]->isVisible(), i == 2) << i;
        EXPECT_FALSE(f.Label10->isVisible());
        // A move with no button held is the hover: the zone's course list appears and the ordinary
        // text makes way for it.
        moveOver(b, QPoint(5, 5));
        EXPECT_TRUE(f.Label10->isVisible());
        EXPECT_FALSE(f.Label3->isVisible());
        EXPECT_EQ(f.Label10->text(), QStringLiteral("사회학 / 월1-1 수1-1 (15-101)\r\n\r\n법학 / 화3-1 (16-201,301-118)\r\n\r\n"));
        // A move over the picture beside the labels ends the hover and brings the three ordinary
        // labels back.
        moveOver(f.Image1, QPoint(270, 5));
        EXPECT_FALSE(f.Label10->isVisible());
        for (QLabel *l : {f.Label3, f.Label5, f.Label6})
            EXPECT_TRUE(l->isVisible());
        click(f.ButtonPlus2);
    });
    click(w->ButtonPlus9);

    // Hidden by OK, the window keeps the map it made, whatever the timetable does since.
    list.setCellText(4, 3, QStringLiteral("경제학"));
    // The course count in the state stays at 3, yet the new window below counts this fourth row:
    // the map goes through the list's rows and uses the count only to decide whether to draw.
    list.setCellText(4, 8, QStringLiteral("금1-1"));
    list.setCellText(4, 9, QStringLiteral("16-101"));
    onModal<search::ruvaruzir>([](search::ruvaruzir &f) {
        EXPECT_EQ(f.zone1[2]->text(), QStringLiteral("2개 강의\r\n월화수"));
        // Closing unloads the window, so the next click makes a new map; after an OK it would
        // still have shown the old one.
        f.close();
    });
    click(w->ButtonPlus9);
    onModal<search::ruvaruzir>([](search::ruvaruzir &f) {
        // Three of the four rows count, as the one with "null" is still left out, and 금 joins the
        // days.
        EXPECT_EQ(f.zone1[2]->text(), QStringLiteral("3개 강의\r\n월화수금"));
        click(f.ButtonPlus3);
    });
    click(w->ButtonPlus9);
}

TEST_F(SearchDialogsTest, UnreadableCatalogueKeepsTheDesignNoticeAndStillDrawsTheMap)
{
    ScriptedDialogs scripted;
    w->grdthis12->setCellText(1, 3, QStringLiteral("사회학"));
    w->grdthis12->setCellText(1, 8, QStringLiteral("월1-1"));
    w->grdthis12->setCellText(1, 9, QStringLiteral("15-101"));
    state().setChoclass(1);
    // Done after the main window has loaded, so only the filter window meets the damaged file.
    spoilCatalogue();
    onModal<search::ruvaruzir>([](search::ruvaruzir &f) {
        // The import time cannot be read, so the label keeps its designed text; no message box
        // appears for it.
        EXPECT_EQ(f.Label9->text(), search::designNotice());
        // The map reads the main window's list and not the catalogue, so it is drawn all the same.
        EXPECT_EQ(f.zone1[2]->text(), QStringLiteral("1개 강의\r\n월"));
        click(f.ButtonPlus3);
    });
    click(w->ButtonPlus9);
    EXPECT_TRUE(scripted.calls().empty());
}

TEST(ZonePicture, EveryLabelLiesInItsOwnZone)
{
    const QImage picture = search::campusZonePicture().toImage();
    // The label places are pixel positions for a picture of exactly this size, so the rest is
    // pointless if it differs.
    ASSERT_EQ(picture.size(), QSize(276, 141));
    // The middle of a label serves as the sample point for the zone under it.
    auto centre = [](const search::ZoneLabelPlace &p) {
        return QPoint(p.x + search::kZoneLabelWidth / 2, p.y + search::kZoneLabelHeight / 2);
    };
    const auto places = search::zoneLabelPlaces();
    for (const auto &a : places) {
        for (const auto &b : places) {
            // Skips a label paired with itself and the two halves of a split zone, such as C-1 and
            // C-2, which share a letter and need not differ in colour.
            if (QChar(a.zone[0]) == QChar(b.zone[0]))
                continue;
            EXPECT_NE(picture.pixel(centre(a)), picture.pixel(centre(b)))
                << QString::fromUtf16(a.zone).toStdString() << " " << QString::fromUtf16(b.zone).toStdString();
        }
    }
    // The two halves of C and of I part by a white line.
    for (const auto &[first, second] : {std::pair{6, 4}, std::pair{0, 3}}) {
        const QPoint from = centre(places[size_t(first)]), to = centre(places[size_t(second)]);
        bool white = false;
        // Samples 101 points on the straight line between the two centres, both ends included.
        // Multiplying before dividing by 100 leaves the rounding to the last step.
        for (int i = 0; i <= 100; ++i) {
            const QPoint p = from + (to - from) * i / 100;
            white = white || picture.pixelColor(p) == QColor(Qt::white);
        }
        EXPECT_TRUE(white) << first;
    }
}

// ---- the area finder ----

TEST_F(SearchDialogsTest, FinderFindsByEnterAndFillsTheAreaBox)
{
    ScriptedDialogs scripted;
    onModal<search::sugangareadirect>([](search::sugangareadirect &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Tavolin 수강편람 영역 찾기"));
        QStringList entries;
        for (int i = 0; i < f.Combo1->count(); ++i)
            entries << f.Combo1->itemText(i);
        // Three areas and their two groups make five entries. They are sorted by area, since the
        // course with 선택교양 was inserted last.
        EXPECT_EQ(entries, (QStringList{"선택교양", "선택교양 - 체육", "학문의 기초", "학문의 기초 - 사고와 표현",
                                        "학문의 기초 - 컴퓨터와 정보 활용"}));
        QLineEdit *edit = f.Combo1->edit;
        // Selecting everything first makes the typed text replace what the box holds; otherwise it
        // would be added to the prompt.
        edit->selectAll();
        typeText(edit, QStringLiteral("없는 영역"));
        QTest::keyClick(edit, Qt::Key_Return);
        // A search that finds nothing leaves no entry chosen and the window open for another try.
        EXPECT_EQ(f.Combo1->currentIndex(), -1);
        EXPECT_TRUE(f.isVisible());
        edit->selectAll();
        typeText(edit, QStringLiteral("컴퓨터"));
        QTest::keyClick(edit, Qt::Key_Return);
        // The first Enter only searches: it chooses the entry holding the typed word and writes
        // its full name into the edit box.
        EXPECT_EQ(f.Combo1->currentIndex(), 4);
        EXPECT_EQ(edit->text(), QStringLiteral("학문의 기초 - 컴퓨터와 정보 활용"));
        EXPECT_TRUE(f.isVisible());
        // With an entry chosen, Enter accepts it and closes, so the same key has a second meaning
        // here.
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_FALSE(f.isVisible());
    });
    click(w->ButtonPlus10);
    // The chosen area is written into entry 0 of the main window's area box, and that entry is
    // made current.
    EXPECT_EQ(w->Combo1->itemText(0), QStringLiteral("학문의 기초 - 컴퓨터와 정보 활용"));
    EXPECT_EQ(w->Combo1->currentIndex(), 0);
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("학문의 기초 - 컴퓨터와 정보 활용"));

    // OK without a chosen entry closes and changes nothing; so does cancel with one.
    onModal<search::sugangareadirect>([](search::sugangareadirect &f) {
        // The prompt is back, so the choice of the previous opening is not carried over.
        EXPECT_EQ(f.Combo1->text(), QStringLiteral("검색어를 입력해 주세요."));
        click(f.ButtonPlus2);
        EXPECT_FALSE(f.isVisible());
    });
    click(w->ButtonPlus10);
    onModal<search::sugangareadirect>([](search::sugangareadirect &f) {
        // Chooses with the mouse in the list itself; the item's rectangle is in viewport
        // coordinates, so the click goes there.
        QTest::mouseClick(f.Combo1->list->viewport(), Qt::LeftButton, {},
                          f.Combo1->list->visualItemRect(f.Combo1->list->item(0)).center());
        EXPECT_EQ(f.Combo1->text(), QStringLiteral("선택교양"));
        click(f.ButtonPlus3);
    });
    click(w->ButtonPlus10);
    // Still the area from the first opening: neither the empty OK nor the cancel wrote to the box.
    EXPECT_EQ(w->Combo1->itemText(0), QStringLiteral("학문의 기초 - 컴퓨터와 정보 활용"));
    EXPECT_TRUE(scripted.calls().empty());
}

TEST_F(SearchDialogsTest, FinderTakesTheEntryChosenWithTheArrowKeys)
{
    ScriptedDialogs scripted;
    onModal<search::sugangareadirect>([](search::sugangareadirect &f) {
        QListWidget *list = f.Combo1->list;
        // The click gives the list a current row, from which the arrow key then moves on by one.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(f.Combo1->currentIndex(), 1);
        // The edit box follows the arrow key, and OK takes that entry without a separate Enter.
        EXPECT_EQ(f.Combo1->text(), QStringLiteral("선택교양 - 체육"));
        click(f.ButtonPlus2);
    });
    click(w->ButtonPlus10);
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("선택교양 - 체육"));
    EXPECT_TRUE(scripted.calls().empty());
}

TEST_F(SearchDialogsTest, FinderFavouriteTakesTheFirstUnsetSlot)
{
    ScriptedDialogs scripted;
    common::SettingsFile settings;
    settings.area1 = QStringLiteral("선택교양 - 체육");
    // A setting that has nothing to do with areas, checked afterwards to show that storing a
    // favourite keeps the rest of the file.
    settings.deleteAtStart = 1;
    ASSERT_TRUE(common::writeSettings(settings));
    // Entries 24 to 26 of the area box are favourite slots 1 to 3. The window was loaded before
    // the settings were written, so the text is put in by hand.
    w->Combo1->setItemText(24, settings.area1);
    // Storing a favourite does not close the finder, unlike OK.
    auto chooseAndStore = [](search::sugangareadirect &f, int entry) {
        f.Combo1->setCurrentIndex(entry);
        click(f.ButtonPlus1);
        EXPECT_TRUE(f.isVisible());
    };
    onModal<search::sugangareadirect>([&](search::sugangareadirect &f) { chooseAndStore(f, 3); });
    click(w->ButtonPlus10);
    // Slot 1 is taken, so the area goes to slot 2, which is entry 24 + 1 = 25, and to area2 in the
    // file.
    EXPECT_EQ(w->Combo1->itemText(25), QStringLiteral("학문의 기초 - 사고와 표현"));
    const common::SettingsFile after = common::readSettings();
    EXPECT_EQ(after.area1, QStringLiteral("선택교양 - 체육"));
    EXPECT_EQ(after.area2, QStringLiteral("학문의 기초 - 사고와 표현"));
    EXPECT_EQ(after.area3, QStringLiteral("영역선택 #3"));
    EXPECT_EQ(after.deleteAtStart, 1);

    // All three set: the warning, and neither the box nor the file changes.
    w->Combo1->setItemText(26, QStringLiteral("셋째"));
    QFile file(common::dataFile(common::kSettingsFile));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file still has slot 3 unset, as only the area box was changed. The warning below
    // therefore shows that the search for a free slot goes by the box. The bytes are kept to prove
    // that nothing is written.
    const QByteArray bytes = file.readAll();
    file.close();
    scripted.answer(platform::vbOK);
    onModal<search::sugangareadirect>([&](search::sugangareadirect &f) { chooseAndStore(f, 4); });
    click(w->ButtonPlus10);
    ASSERT_EQ(scripted.calls().size(), 1u);
    expectMessage(scripted.calls()[0],
                  QStringLiteral("즐겨찾는 영역을 더 이상 지정할 수 없습니다! 환경 설정에서 직접 변경 혹은 초기화를 선택하십시오."),
                  QStringLiteral("Tavolin"), MsgIcon::Exclamation);
    // Opened anew so that the comparison reads the file from its start as it is now.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    EXPECT_EQ(w->Combo1->itemText(26), QStringLiteral("셋째"));
}

TEST_F(SearchDialogsTest, FinderFavouriteThatCannotBeWrittenLeavesTheSlotUnset)
{
    ScriptedDialogs scripted;
    scripted.answer(platform::vbOK);
    // A folder where the settings file should be: it can be neither read nor replaced.
    const QString path = common::dataFile(common::kSettingsFile);
    // The file has to go first, as a folder of the same name cannot be made beside it.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path));
    onModal<search::sugangareadirect>([](search::sugangareadirect &f) {
        f.Combo1->setCurrentIndex(1);
        click(f.ButtonPlus1);
    });
    click(w->ButtonPlus10);
    ASSERT_EQ(scripted.calls().size(), 1u);
    expectMessage(scripted.calls()[0],
                  QStringLiteral("데이터 처리 도중 에러가 발생했습니다. 다시 시도해 주세요.\r\n\r\n") + path
                      + QStringLiteral("\r\n같은 이름의 폴더가 있어 파일을 쓸 수 없습니다."),
                  QStringLiteral("파일 오류"), MsgIcon::Exclamation);
    // The slot still shows its placeholder, so the box never names a favourite that was not saved.
    EXPECT_EQ(w->Combo1->itemText(24), QStringLiteral("영역선택 #1"));
}

TEST_F(SearchDialogsTest, FinderOnCataloguesWithoutAreas)
{
    // A null message means that the finder opens without a warning; enabled is the state its box
    // is then left in.
    struct Case {
        const char *situation;
        std::function<void(SearchDialogsTest &)> arrange;
        const char *message;
        const char *title;
        bool enabled;
    };
    // Courses that merely have no area give an empty box that can still be used. No courses at
    // all, or a file that cannot be read, give a warning and a disabled box.
    const Case cases[] = {
        {"all Null", [](SearchDialogsTest &) { execute(QStringLiteral("UPDATE sugang SET nouse3 = NULL")); }, nullptr,
         nullptr, true},
        {"no rows", [](SearchDialogsTest &) { execute(QStringLiteral("DELETE FROM sugang")); },
         "수강편람 자료를 입력하지 않으셨습니다. 수강편람 마법사를 실행해 주세요.", "파일 오류", false},
        {"unreadable", [](SearchDialogsTest &t) { t.spoilCatalogue(); },
         "에러 발생 : Tavolin 수강편람 파일이 올바르지 않습니다.", "파일 오류", false},
    };
    for (const Case &c : cases) {
        // Each case damages the catalogue, so the next one needs a fresh one. The change comes
        // after the window has loaded, and only the finder sees it.
        restart();
        ScriptedDialogs scripted;
        c.arrange(*this);
        // An answer is queued only where a warning is expected.
        if (c.message)
            scripted.answer(platform::vbOK);
        onModal<search::sugangareadirect>([&](search::sugangareadirect &f) {
            EXPECT_EQ(f.Combo1->count(), 0) << c.situation;
            EXPECT_EQ(f.Combo1->isEnabled(), c.enabled) << c.situation;
            click(f.ButtonPlus1); // nothing chosen: nothing happens
            click(f.ButtonPlus3);
        });
        click(w->ButtonPlus10);
        ASSERT_EQ(scripted.calls().size(), c.message ? 1u : 0u) << c.situation;
        if (c.message)
            expectMessage(scripted.calls()[0], QString::fromUtf8(c.message), QString::fromUtf8(c.title),
                          MsgIcon::Exclamation);
    }
}

TEST_F(SearchDialogsTest, FinderWithoutCatalogueDoesNotOpen)
{
    ScriptedDialogs scripted;
    scripted.answer(platform::vbOK);
    ASSERT_TRUE(QFile::remove(common::catalogPath()));
    click(w->ButtonPlus10);
    ASSERT_EQ(scripted.calls().size(), 1u);
    expectMessage(scripted.calls()[0], QStringLiteral("Tavolin 수강편람 파일이 없습니다! 수강편람 마법사를 실행해 주세요."),
                  QStringLiteral("수강편람 생성 요청"), MsgIcon::Exclamation);
    // The check behind the button came first, so no finder was opened after the warning.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The catalogue gone between the button and the load: the load says it too, and its box is
    // disabled.
    scripted.answer(platform::vbOK);
    // Made directly, which goes past the button's own check and leaves the missing file to be
    // noticed while loading.
    search::sugangareadirect finder(*w->Combo1, w.get());
    // The calls add up over the test, so the second warning is at index 1.
    ASSERT_EQ(scripted.calls().size(), 2u);
    expectMessage(scripted.calls()[1], QStringLiteral("Tavolin 수강편람 파일이 없습니다! 수강편람 마법사를 실행해 주세요."),
                  QStringLiteral("수강편람 생성 요청"), MsgIcon::Exclamation);
    EXPECT_FALSE(finder.Combo1->isEnabled());
}

TEST_F(SearchDialogsTest, UnsetFavouriteSlotInTheAreaBoxOpensTheFinder)
{
    ScriptedDialogs scripted;
    // The checks inside a handler prove nothing if the handler never runs, so the flag records
    // that the finder really opened.
    bool opened = false;
    onModal<search::sugangareadirect>([&](search::sugangareadirect &f) {
        opened = true;
        click(f.ButtonPlus3);
    });
    // setCurrentIndex does not emit activated, the signal of a user's choice, so that is sent by
    // hand. Entry 25 is slot 2, which still has its placeholder in a fresh folder.
    w->Combo1->setCurrentIndex(25);
    emit w->Combo1->activated(25);
    EXPECT_TRUE(opened);
}

// ---- the main window's close ----

TEST_F(SearchDialogsTest, MainWindowCloseUnloadsThePickerAndTheFilter)
{
    ScriptedDialogs scripted;
    // Leaves the picker hidden but alive, so there is something for the main window's close to
    // unload.
    onModal<search::timemodal>([](search::timemodal &p) { click(p.ButtonPlus1); });
    click(w->ButtonPlus3);
    onModal<search::ruvaruzir>([](search::ruvaruzir &f) {
        // One tick is enough to give a condition, so OK ticks the main window's box, which the
        // close is expected to clear.
        click(f.box(3));
        click(f.ButtonPlus2);
    });
    click(w->ButtonPlus9);
    // These conditions are fatal: without both windows alive and the box ticked, the checks after
    // the close would pass without proving anything.
    ASSERT_NE(dialogs().picker(), nullptr);
    ASSERT_NE(dialogs().filter(), nullptr);
    ASSERT_TRUE(w->Check6->isChecked());
    // close() returns true only if the window accepted the event, so a refused close is told apart
    // from one that failed to unload.
    EXPECT_TRUE(w->close());
    EXPECT_EQ(dialogs().picker(), nullptr);
    EXPECT_EQ(dialogs().filter(), nullptr);
    // Unloading the filter takes the tick off, the same as when its own close box is used.
    EXPECT_FALSE(w->Check6->isChecked());
}
