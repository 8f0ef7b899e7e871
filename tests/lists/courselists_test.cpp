// The course lists in the real main window: a row chosen in each list becomes the current
// course (labels, tooltips, stars, buttons, preview blocks, messages), and the tab strip.
#include "lists/ListsWindow.h"

#include "app/Wiring.h"
#include "app/core/Install.h"
#include "app/frmDemo.h"
#include "lists/CourseLists.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "support/LoadedWindow.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using common::Detail;

namespace {

// Expected word for word when a selection handler fails, whether on null remarks or on a course
// with too many blocks. The line breaks are part of the comparison.
const QString kScrollText = QStringLiteral(
    "검색된 강의 리스트에서 과목을 다시 선택하여 주십시오.\r\n현재 화면에 잘못된 시간대 표시가 나타날 수 "
    "있습니다.\r\n\r\n무시하시고 다시 강좌를 선택하여 주십시오.\r\n\r\n혹은 알 수 없는 다른 오류가 발생했을 "
    "수도 있습니다.");
const QString kScrollTitle = QStringLiteral("스크롤 속도가 너무 빠릅니다!");

struct Row {
    QString num = QStringLiteral("1234"), sub = QStringLiteral("01"), name = QStringLiteral("경영원론");
    QString time = QStringLiteral("월1-2"), where = QStringLiteral("301-101");
    QString score = QStringLiteral("3.5");
};

// Tests reach the lists in two ways: a mouse click, which goes through the grid and its selection
// as a person's would, or a direct call of a SelectionChange handler with the row to show. The
// results are then read from the labels, the shared state and the recorded message boxes.
class CourseListsTest : public LoadedWindowTest
{
protected:
    lists::CourseLists &lists() { return *w->wiring().lists; }
    const common::Block &block(int i) { return state().board.block(i); }

    // Writes the cells of one row in column order. Columns count from 1 and the array from 0,
    // hence col - 1; the array holds thirteen cells, so the grid may have no more columns than
    // that. Column 4 is the professor, 9 the room, 12 the remarks and 13 the score.
    static void fill(platform::Grid &g, int row, const Row &r)
    {
        const QString cells[] = {r.num, r.sub, r.name, QStringLiteral("홍길동"), QStringLiteral("1"),
                                 QStringLiteral("전공"), QStringLiteral("3학점"), r.time, r.where,
                                 QStringLiteral("경영 - 전공"), QStringLiteral("40(12)"), QStringLiteral("비고"),
                                 r.score};
        for (int col = 1; col <= g.columnCount(); ++col)
            g.setCellText(row, col, cells[col - 1]);
    }
    void clickRow(platform::Grid &g, int row)
    {
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.cellRect(row, 3).center());
    }
    // Takes the tab counted from 1, as the tab1open to tab3open methods do, while the strip itself
    // counts from 0.
    void clickTab(int tab)
    {
        QTest::mouseClick(w->tabTest, Qt::LeftButton, {}, w->tabTest->tabRect(tab - 1).center());
    }
    // Counts the visible blocks among 66 to 80, the fifteen that hold the preview of the current
    // course. Blocks of courses already placed are not counted.
    int shownPreview()
    {
        int n = 0;
        for (int i = 66; i <= 80; ++i)
            n += block(i).visible ? 1 : 0;
        return n;
    }

    ScriptedDialogs dialogs;
};

// One click must do everything: fill the labels and tooltips, draw the preview, note the last
// block used and switch the buttons to those of the search list.
TEST_F(CourseListsTest, SearchRowFillsThePanelAndPreviewsItsBlocks)
{
    // A day column is 97 pixels wide from 76 on and a period 38 high from 59 on, so period 3 on
    // Wednesday is at 270, 135. A comma list alone gives one block for each period, but beside
    // another meeting 월1,3 becomes a single block from period 1 to the end of 3, 3 x 38 = 114
    // high. A fourth listed period has no block: three are drawn and a message names ARRAY 4.
    const struct {
        const char *time;
        QVector<QRect> blocks; // left, top, width, height of 66, 67, …
        bool array4;
    } cases[] = {
        {"월1-2", {QRect(76, 59, 97, 76)}, false},
        {"화1,2", {QRect(173, 59, 97, 76)}, false},
        {"수1,3", {QRect(270, 59, 97, 38), QRect(270, 135, 97, 38)}, false},
        {"금1,3,5,7", {QRect(464, 59, 97, 38), QRect(464, 135, 97, 38), QRect(464, 211, 97, 38)}, true},
        {"월2-1 월1,3", {QRect(76, 97, 97, 38), QRect(76, 59, 97, 114)}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.time);
        Row r;
        r.time = QString::fromUtf8(c.time);
        w->grdThis->clear();
        fill(*w->grdThis, 1, r);
        // The answer has to be ready before the click, because the message box opens while the
        // click is still being handled.
        if (c.array4)
            dialogs.answer(platform::vbOK);
        clickRow(*w->grdThis, 1);
        EXPECT_EQ(w->labelnum->text(), QStringLiteral("1234"));
        EXPECT_EQ(w->Label2->toolTip(), QStringLiteral("1234"));
        EXPECT_EQ(w->Labelname->text(), QStringLiteral("경영원론"));
        EXPECT_EQ(w->Labelprof->toolTip(), QStringLiteral("홍길동"));
        EXPECT_EQ(w->Labeltimex->toolTip(), r.time);
        EXPECT_EQ(shownPreview(), c.blocks.size());
        for (int i = 0; i < c.blocks.size(); ++i) {
            const common::Block &b = block(66 + i);
            EXPECT_EQ(QRect(b.left, b.top, b.width, b.height), c.blocks[i]) << i;
            EXPECT_EQ(b.caption, QStringLiteral("경영원론\r301-101"));
            EXPECT_EQ(b.tooltip, QStringLiteral("1234 01"));
            EXPECT_EQ(b.colour, 14737632);
            EXPECT_TRUE(w->timecommand1[size_t(66 + i)]->isVisible());
        }
        // Holds the number of the last preview block in use, so 65 stands for no preview and two
        // blocks give 67.
        EXPECT_EQ(state().controlshap, 65 + int(c.blocks.size()));
        if (c.array4) {
            // Calls pile up over the whole test, so the exact count of one holds only while a
            // single case in the table opens a box.
            ASSERT_EQ(dialogs.calls().size(), 1u);
            EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("에러가 발생하였습니다. 에러 원인 : ARRAY 4"));
            EXPECT_EQ(dialogs.calls().back().title, QStringLiteral("에러 발생"));
        }
        // The redraw must be on again after each selection: the handler ignores a row while it is
        // off, so a list left that way would stop following the person's choices.
        EXPECT_TRUE(w->grdThis->redraw());
        EXPECT_TRUE(w->command2->isVisible());
        EXPECT_FALSE(w->command3->isVisible());
        EXPECT_TRUE(w->ButtonPlus7->isVisible());
        EXPECT_FALSE(w->ButtonPlus8->isVisible());
    }
}

// The label shows the merged time while the tooltip keeps the list's own text, and the colour
// follows from the cells that the merged time covers.
TEST_F(CourseListsTest, SearchRowTimeIsNormalisedAndClashesDarken)
{
    const struct {
        const char *time, *where, *shown;
        int colour;
    } cases[] = {
        {"월1-1.5 월2.5-1.5", "301-101", "월1-3", 14737632},
        {"월1-1.5 월2.5-1.5", "301-101,302-201", "월1-1.5 월2.5-1.5", 14737632},
        {"월14-2", "301-101", "월14-2", 14737632}, // the real time, past the board's hours
        {"화2-1", "301-101", "화2-1", 8421504}, // a placed course sits in Tuesday row 5
    };
    // Stays on the board for all the cases. Column 3 is Tuesday and row 5 the first half of period
    // 2 (2 x 2 + 1), so only 화2-1 meets it; the Monday times take the free colour. 월14-2 would
    // start at row 29, past the last row the colour looks at.
    state().board.setCell(5, 3, QStringLiteral("999901"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.time);
        Row r;
        r.time = QString::fromUtf8(c.time);
        r.where = QString::fromUtf8(c.where);
        fill(*w->grdThis, 1, r);
        // A room list one room short of the blocks is lengthened with its own warning.
        lists().grdThis_SelectionChange(1, 1);
        EXPECT_EQ(w->Labeltimex->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(w->Labeltimex->toolTip(), r.time);
        EXPECT_EQ(block(66).colour, c.colour);
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

// The cases run in order on one window, and the cover keeps its place from one to the next. The
// 4.9 rows between the low scores move it away first, so 0.5 and -1 have to bring it back to the
// left edge themselves.
TEST_F(CourseListsTest, StarsFollowPopularity)
{
    const struct {
        const char *score;
        bool visible;
        int leftTwips, widthTwips;
    } cases[] = {{"3.5", true, 960, 240}, {"6", false, 960, 240}, {"4.9", true, 1080, 120},
                 {"1", true, 240, 960},   {"1.01", true, 360, 840}, {"0", true, 0, 1200},
                 {"4.9", true, 1080, 120}, {"0.5", true, 0, 1200},  {"4.9", true, 1080, 120},
                 {"-1", true, 0, 1200},   {" ", true, 0, 1200}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.score);
        Row r;
        r.score = QString::fromUtf8(c.score);
        fill(*w->grdThis, 1, r);
        lists().grdThis_SelectionChange(1, 1);
        EXPECT_EQ(w->Label15->isVisible(), c.visible);
        if (c.visible) {
            // The rule works in twips and the label in pixels, 15 twips to a pixel: for 3.5 the
            // cover starts 960 / 15 = 64 pixels after the first star and is 16 wide.
            EXPECT_EQ(w->Label15->x(), w->Image[0]->x() + c.leftTwips / 15);
            EXPECT_EQ(w->Label15->width(), c.widthTwips / 15);
        }
    }
}

TEST_F(CourseListsTest, SearchRowWithoutTimesOrWhileRedrawIsOff)
{
    // None of these passes the gate for times, so the row is shown without a preview and without a
    // message.
    for (const char *time : {"null", "Null", "월"}) {
        SCOPED_TRACE(time);
        Row r;
        r.num = QStringLiteral("999.999");
        r.time = QString::fromUtf8(time);
        fill(*w->grdThis, 1, r);
        // Must follow the fill, which writes text into every column. The handler then replaces the
        // null by a blank in the grid itself, not just on the panel, so the cell is no longer null
        // afterwards.
        w->grdThis->setCellNull(1, 4);
        lists().grdThis_SelectionChange(1, 1);
        EXPECT_EQ(shownPreview(), 0);
        EXPECT_TRUE(w->grdThis->redraw());
        EXPECT_EQ(w->labelbigo2->text(), QString());
        EXPECT_EQ(w->labelbigo2->toolTip(), QStringLiteral("비고"));
        EXPECT_EQ(w->Labeljungwon->text(), QString());
        EXPECT_EQ(w->Labelprof->text(), QStringLiteral(" "));
        EXPECT_EQ(w->grdThis->cellText(1, 4), QStringLiteral(" "));
        EXPECT_FALSE(w->grdThis->cellIsNull(1, 4));
    }
    // While a fill has the redraw off, a selection changes nothing.
    Row other;
    other.num = QStringLiteral("5555");
    fill(*w->grdThis, 2, other);
    // The panel has to keep the course of row 1, although row 2 holds another number and is passed
    // to the handler.
    w->grdThis->setRedraw(false);
    lists().grdThis_SelectionChange(2, 1);
    EXPECT_EQ(w->labelnum->text(), QStringLiteral("999.999"));
    EXPECT_EQ(shownPreview(), 0);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(CourseListsTest, FavouritesPreviewWhatTheSearchListPreviews)
{
    w->tabTest->setCurrentIndex(2);
    w->tab3open();
    // A comma list does not join the meeting after it, so the first case keeps two blocks. 월3a is
    // no time: it draws nothing and raises no message.
    const struct {
        const char *time;
        int blocks;
    } cases[] = {{"월1,2 월3-1", 2}, {"월3a", 0}, {"월1-1 화2-1", 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.time);
        Row r;
        r.time = QString::fromUtf8(c.time);
        fill(*w->grdthisi, 1, r);
        fill(*w->grdthisi, 2, r);
        // The row passed in is shown, not the selected one.
        w->grdthisi->setCellText(2, 1, QStringLiteral("7777"));
        w->grdthisi->setSelectedRow(1);
        lists().grdthisi_SelectionChange(2, 1);
        EXPECT_EQ(w->labelnum->text(), QStringLiteral("7777"));
        EXPECT_EQ(shownPreview(), c.blocks);
        EXPECT_TRUE(w->command2->isVisible());
        EXPECT_FALSE(w->command3->isVisible());
        EXPECT_FALSE(w->ButtonPlus7->isVisible());
        EXPECT_TRUE(w->ButtonPlus8->isVisible());
        EXPECT_TRUE(w->grdthisi->redraw());
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

// The two nulls end differently. A null room becomes a blank in the cell and on the label, but
// null remarks stop the handler with a warning, before any preview is shown. The list must still
// get its redraw back.
TEST_F(CourseListsTest, FavouriteWithNullRemarksTakesTheErrorPath)
{
    w->tabTest->setCurrentIndex(2);
    w->tab3open();
    Row r;
    fill(*w->grdthisi, 1, r);
    w->grdthisi->setCellNull(1, 12);
    w->grdthisi->setCellNull(1, 9);
    dialogs.answer(platform::vbOK);
    lists().grdthisi_SelectionChange(1, 1);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, kScrollText);
    EXPECT_EQ(dialogs.calls()[0].title, kScrollTitle);
    EXPECT_EQ(dialogs.calls()[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(w->Labelwhere->text(), QStringLiteral(" "));
    EXPECT_EQ(w->grdthisi->cellText(1, 9), QStringLiteral(" "));
    EXPECT_EQ(shownPreview(), 0);
    EXPECT_TRUE(w->grdthisi->redraw());
}

TEST_F(CourseListsTest, APreviewFailsOnlyOnMoreBlocksThanItHasAndNeverOnTextThatIsNoTime)
{
    // A third meeting whose start is no number is text of the cell that is no time: the
    // course is selected and previewed with its other meetings, whether the handler draws it
    // (three meetings) or the board's routine (four), and the add names the text. A course of
    // sixteen blocks fails the board's routine: it warns, and the handler goes on to its end,
    // so a user-defined row's remarks and count are written.
    const char *const sixteen = "월1,3,5 화1,3,5 수1,3,5 목1,3,5 금1,3,5 토1";
    // Five days with three single periods each, plus 토1, make 5 x 3 + 1 = 16 blocks, one more than
    // the fifteen of the preview. The same texts go through both lists, because each has its own
    // handler.
    const struct {
        int list; // 1 search, 3 favourites
        const char *time;
        int blocks; // the preview's blocks; 0 when it failed
    } cases[] = {
        {1, "월1-1 화1-1 수x-1", 2},
        {1, "월1-1 화1-1 수x-1 목1-1", 3},
        {3, "월1-1 화1-1 수x-1", 2},
        {3, "월1-1 화1-1 수x-1 목1-1", 3},
        {1, sixteen, 0},
        {3, sixteen, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((QString::fromUtf8(c.time) + QStringLiteral(" in list ") + QString::number(c.list)).toStdString());
        platform::Grid &g = c.list == 1 ? *w->grdThis : *w->grdthisi;
        w->tabTest->setCurrentIndex(c.list - 1);
        c.list == 1 ? w->tab1open() : w->tab3open();
        Row r;
        r.num = QStringLiteral("999.999");
        r.time = QString::fromUtf8(c.time);
        g.clear();
        fill(g, 1, r);
        // An old count left on the label on purpose: an empty label at the end proves that the
        // favourites' handler ran on to its last steps, even after the warning.
        state().setLabel14(QStringLiteral("외 9개"));
        // Boxes add up over the cases, so each case compares with the count it started from.
        const std::size_t before = dialogs.calls().size();
        const bool fails = c.blocks == 0;
        if (fails)
            dialogs.answer(platform::vbOK);
        if (c.list == 1)
            lists().grdThis_SelectionChange(1, 1);
        else
            lists().grdthisi_SelectionChange(1, 1);
        ASSERT_EQ(dialogs.calls().size(), before + (fails ? 1 : 0));
        if (fails) {
            const DialogCall &box = dialogs.calls().back();
            EXPECT_EQ(box.text, kScrollText);
            EXPECT_EQ(box.title, kScrollTitle);
            EXPECT_EQ(box.icon, platform::MsgIcon::Exclamation);
            EXPECT_EQ(box.buttons, platform::MsgButtons::OK);
            // A failed preview leaves no blocks half drawn: the last block in use goes back to 65,
            // none is visible, and the labels still show the chosen course.
            EXPECT_EQ(state().controlshap, 65);
        }
        EXPECT_EQ(shownPreview(), c.blocks);
        EXPECT_TRUE(g.redraw());
        EXPECT_EQ(w->labelnum->text(), QStringLiteral("999.999"));
        EXPECT_EQ(w->Labeltimex->text(), QString::fromUtf8(c.time));
        EXPECT_EQ(w->labelbigo2->text(), QString());
        EXPECT_EQ(w->Labeljungwon->text(), QString());
        if (c.list == 3) {
            EXPECT_EQ(w->Label14->text(), QString());
        }
    }
}

// The handler draws one or three meetings itself and leaves the search list's redraw alone. Two or
// four go to the board's routine, which turns that redraw on even though the row came from the
// favourites.
TEST_F(CourseListsTest, FavouritesGiveTheSearchListItsRedrawBackWhenTheBoardDraws)
{
    w->tabTest->setCurrentIndex(2);
    w->tab3open();
    const struct {
        const char *time;
        int blocks;
        bool searchRedraw;
    } cases[] = {
        {"월1-2", 1, false},
        {"월1-1 화2-1", 2, true},
        {"월1-1 화1-1 수1-1", 3, false},
        {"월1-1 화1-1 수1-1 목1-1", 4, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.time);
        Row r;
        r.time = QString::fromUtf8(c.time);
        fill(*w->grdthisi, 1, r);
        // Switched off anew for each case, since a case drawn by the board leaves it on and would
        // hide the result of the next one.
        w->grdThis->setRedraw(false);
        lists().grdthisi_SelectionChange(1, 1);
        EXPECT_EQ(shownPreview(), c.blocks);
        EXPECT_EQ(w->grdThis->redraw(), c.searchRedraw);
        EXPECT_TRUE(w->grdthisi->redraw());
    }
    w->grdThis->setRedraw(true);
    EXPECT_TRUE(dialogs.calls().empty());
}

// The menu action is a switch that sets all three lists together: the first trigger allows several
// rows, the one near the end takes that back.
TEST_F(CourseListsTest, TimetableRowShowsTheRemoveButtonAndTheCount)
{
    w->tabTest->setCurrentIndex(1);
    w->tab2open();
    QAction *multi = w->findChild<QAction *>(QStringLiteral("목록 복수 선택 가능"));
    multi->trigger();
    EXPECT_TRUE(multi->isChecked());
    for (platform::Grid *g : {w->grdThis, w->grdthis12, w->grdthisi})
        EXPECT_TRUE(g->multiSelect());
    // Three kinds of time: one that merges (three touching meetings of 1 become 월1-3), one that
    // passes the gate but has nothing to rejoin, and one the gate refuses. The last two are shown
    // as they stand.
    const struct {
        const char *time, *shown;
    } times[] = {{"월1-1 월2-1 월3-1", "월1-3"}, {"월 화", "월 화"}, {"null", "null"}};
    Row r;
    for (int i = 0; i < 3; ++i) {
        r.time = QString::fromUtf8(times[i].time);
        fill(*w->grdthis12, i + 1, r);
        w->grdthis12->setRowSelected(i + 1, true);
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(times[i].time);
        lists().grdthis12_SelectionChange(i + 1, 1);
        EXPECT_EQ(w->Labeltimex->text(), QString::fromUtf8(times[i].shown));
        // The count names the other selected rows, not all of them: three are selected, so it says
        // 2 whichever of them is shown.
        EXPECT_EQ(w->Label14->text(), QStringLiteral("외 2개"));
        EXPECT_FALSE(w->command2->isVisible());
        EXPECT_TRUE(w->command3->isVisible());
        EXPECT_TRUE(w->ButtonPlus7->isVisible());
        EXPECT_FALSE(w->ButtonPlus8->isVisible());
    }
    // Back to a single selected row, for which there are no others to count, so the label must end
    // up empty.
    w->grdthis12->clearSelection();
    w->grdthis12->setRowSelected(1, true);
    // During a replay the area box is left alone; a user-defined block shows no capacity.
    w->Combo1->setEditText(QStringLiteral("그대로"));
    state().howloading = QStringLiteral("Y");
    w->grdthis12->setCellText(1, 1, QStringLiteral("999.999"));
    lists().grdthis12_SelectionChange(1, 1);
    state().howloading = QStringLiteral("N");
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("그대로"));
    EXPECT_EQ(w->Label14->text(), QString());
    EXPECT_EQ(w->Labeljungwon->text(), QString());
    EXPECT_EQ(w->labelbigo2->text(), QString());
    multi->trigger();
    for (platform::Grid *g : {w->grdThis, w->grdthis12, w->grdthisi})
        EXPECT_FALSE(g->multiSelect());
    EXPECT_TRUE(dialogs.calls().empty());
}

// A person's click on the strip clears the current course; tab1open and tab3open called by code
// only bring a list forward. Code that relies on the panel surviving a change of list depends on
// this difference.
TEST_F(CourseListsTest, ChoosingATabBlanksThePanelButCodeDoesNot)
{
    Row r;
    fill(*w->grdThis, 1, r);
    clickRow(*w->grdThis, 1);
    ASSERT_EQ(w->labelnum->text(), QStringLiteral("1234"));
    ASSERT_EQ(shownPreview(), 1);

    // From code: the list comes forward with its selection; the panel and the preview stay.
    w->tab1open();
    EXPECT_EQ(w->grdThis->selectedRow(), 1);
    w->tabTest->setCurrentIndex(2);
    w->tab3open();
    EXPECT_EQ(w->labelnum->text(), QStringLiteral("1234"));
    EXPECT_EQ(shownPreview(), 1);
    // Back to the first tab, so that the first click below, on tab 3, is a real change of tab.
    w->tabTest->setCurrentIndex(0);
    w->tab1open();

    // Pictures 0 to 2 are the tabs in front and 3 to 5 the same tabs at the back: with tab 3
    // chosen the strip shows 3, 4 and 2. Going from 3 down to 1 makes each click change the tab.
    const struct {
        int tab;
        int pictures[3];
    } cases[] = {{3, {3, 4, 2}}, {2, {3, 1, 5}}, {1, {0, 4, 5}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tab);
        clickTab(c.tab);
        EXPECT_EQ(w->tabTest->currentIndex(), c.tab - 1);
        // Icons have no comparison of their own, but copies of one icon share its cache key.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(w->tabTest->tabIcon(i).cacheKey(), w->ilsIcons[c.pictures[i]].cacheKey()) << i;
        expectBlankPanel(*w);
        EXPECT_EQ(shownPreview(), 0);
        // The search list loses its selection too, whichever tab was clicked, so no row stays
        // marked while the panel is blank.
        EXPECT_EQ(w->grdThis->selectedCount(), 0);
    }
    // The pictures are the 115 x 19 labels of the three lists.
    EXPECT_EQ(w->ilsIcons[0].availableSizes().value(0), QSize(115, 19));
    EXPECT_TRUE(dialogs.calls().empty());
}

} // namespace
