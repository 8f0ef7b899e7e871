// The timetable board driven in the real main window: courses added, refused, replayed and
// previewed, as the grid, the block buttons, the timetable list and the message boxes show it.
#include "app/Wiring.h"
#include "app/core/Install.h"
#include "app/frmDemo.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "platform/core/Runtime.h"
#include "support/LoadedWindow.h"
#include "support/ScriptedDialogs.h"
#include "timetable/TimetableBoard.h"

#include <QLabel>
#include <QTabBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using common::Detail;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// Shared by two tests: a course that does not fit the free blocks and a time with seven meetings
// or none are refused with this same text.
const QString kTooMany = QStringLiteral("너무 많은 강의시간대가 시간표 상에 등록되어 있습니다. 공간이 부족합니다.");
const QString kCR = QStringLiteral("\r");

// The member order is what the tests' brace lists rely on: number, sub-number, name, time and room
// first, then credits and capacity, whose defaults let most tests give five values. The board's
// cell key is num and sub joined without a separator, so course "2" with sub-number "1" is
// expected in the cells as "21".
struct Course {
    QString num, sub, name, time, where;
    QString hak = QStringLiteral("3학점");
    int capacity = 40;
};

// Fixture that drives the board through the window's own grids, panel and state. A test fills a
// list row, points the state at it, sets the detail panel and then calls the board, so one test
// can leave out or alter a single step. Dialog answers are queued before the call that opens the
// box.
class TimetableBoardTest : public LoadedWindowTest
{
protected:
    void afterLoad() override
    {
        // Year and term make the term code expected in a new list row: 2024 and "1" give 20241.
        state().catyear = QStringLiteral("2024");
        state().catterm = QStringLiteral("1");
        // The journal starts as this bare prefix. A placed course appends "number sub/", so a text
        // still equal to the prefix means that nothing was journalled.
        state().undolog = QStringLiteral("command2/");
    }
    void TearDown() override
    {
        // The random source is set outside the window and would outlast the test. The colour
        // test's source holds a reference to a local counter, so it must not stay installed for
        // the next test.
        LoadedWindowTest::TearDown();
        platform::setRandomSource({});
    }

    const common::Board &board() { return w->state().board; }
    timetable::TimetableBoard &tt() { return *w->wiring().board; }

    // Writes the twelve texts of a list row, the same layout for the search list, the favourites
    // and the timetable list. The tests lean on the order: column 3 is the name and column 8 the
    // time. Texts that are no part of Course are fixed fillers.
    static void fillRow(platform::Grid &g, int row, const Course &c)
    {
        const QString cells[] = {c.num, c.sub, c.name, QStringLiteral("교수"), QStringLiteral("1"),
                                 QStringLiteral("전공"), c.hak, c.time, c.where, QStringLiteral("영역"),
                                 QStringLiteral("40(12)"), QStringLiteral("비고")};
        // Grid columns count from 1 and the array from 0, hence col - 1.
        for (int col = 1; col <= 12; ++col)
            g.setCellText(row, col, cells[col - 1]);
        // The capacity travels as the item of column 2, apart from the text shown there; the add
        // is expected to carry it to the same column of the timetable list.
        g.setCellItem(row, 2, c.capacity);
    }
    // The detail panel as a selection handler leaves it.
    void select(const Course &c)
    {
        state().setDetail(Detail::labelnum, c.num);
        state().setDetail(Detail::Labelsubnum, c.sub);
        state().setDetail(Detail::Labelname, c.name);
        state().setDetail(Detail::Labelhak, c.hak);
        state().setDetail(Detail::Labeltimex, c.time);
        state().setDetail(Detail::Labelwhere, c.where);
        // Only a room text with a comma makes a list. "A,B" gives two entries that the blocks use
        // up in turn; "R" leaves the list unset, and the blocks then show the text whole without
        // moving the cursor. The reset keeps an earlier course's rooms from being handed to this
        // one.
        state().roomlist.reset();
        if (c.where.contains(QLatin1Char(',')))
            state().roomlist = c.where.split(QLatin1Char(','));
        state().roomcursor = 0;
    }
    // The add command's step for one row of the search list.
    void addFromSearch(const Course &c)
    {
        // Each call appends a row to the search list, even when the add is then refused. searchrow
        // has to name that row before the add, since the new timetable row is compared with it.
        const int row = w->grdThis->rows() + 1;
        fillRow(*w->grdThis, row, c);
        state().searchrow = row;
        select(c);
        tt().addtotimetable();
    }
    QString cell(int row, int col) { return board().cellKey(row, col); }
    int shownBlocks(int from, int to)
    {
        // Both ends are included. The tests ask for 1 to 64, the timetable's blocks, and 66 to 80,
        // the preview's.
        int n = 0;
        for (int i = from; i <= to; ++i)
            n += board().block(i).visible ? 1 : 0;
        return n;
    }
    // Everything a refusal must leave as it was.
    QString snapshot()
    {
        // Covers the cells, the captions and visibility of blocks 1 to 64, the counters and the
        // number of list rows. The journal is not part of it, so a test that cares compares
        // undolog by itself.
        QStringList out;
        for (int r = 1; r <= 28; ++r)
            for (int c = 2; c <= 7; ++c)
                out << cell(r, c);
        for (int i = 1; i <= 64; ++i)
            out << board().block(i).caption << QString::number(board().block(i).visible);
        out << QString::number(state().choclass()) << QString::number(state().realclass)
            << QString::number(state().chonum()) << QString::number(state().controlhap)
            << QString::number(w->grdthis12->rows());
        // The separator keeps neighbouring values apart: without it "1" and "11" would read the
        // same as "11" and "1".
        return out.join(QLatin1Char('|'));
    }

    // Answers are queued with answer() and used by the boxes in turn; calls() keeps the text,
    // title, icon and buttons of each box for checking afterwards.
    ScriptedDialogs dialogs;
};

// Monday from 09:00 for two hours: rows 3 to 6 of column 2. The clash test relies on these rows.
const Course kMon{QStringLiteral("1234.567"), QStringLiteral("001"), QStringLiteral("대학국어"),
                  QStringLiteral("월1-2"), QStringLiteral("301-101")};

} // namespace

// Follows one add through every place it shows: the board's block, its button, the grid cells, the
// timetable list, the counters and the journal.
TEST_F(TimetableBoardTest, AddedCourseIsDrawnCountedAndListed)
{
    addFromSearch(kMon);
    // Asserted first because the preview tests write their rectangles with -112 as a plain number;
    // another grid top would make those fail too.
    ASSERT_EQ(w->gridtop, -112);
    const common::Block &b = board().block(1);
    EXPECT_TRUE(b.visible);
    // A row is 19 high and row 1 starts 133 below gridtop, so row 3 starts at 133 + 2 * 19 = 171,
    // and four rows give a height of 76. Column 2 starts at 76 and each day is 97 wide.
    EXPECT_EQ(QRect(b.left, b.top, b.width, b.height), QRect(76, w->gridtop + 171, 97, 76));
    EXPECT_EQ(b.caption, QStringLiteral("대학국어\r301-101"));
    EXPECT_EQ(b.tooltip, QStringLiteral("1234.567 001"));
    // The tag drops the dot of the course number, while the cell key checked below keeps it:
    // 1234567001 against 1234.567001.
    EXPECT_EQ(b.tag, QStringLiteral("1234567001"));
    // The block button and the grid draw from the board.
    platform::ButtonPlus *button = w->timecommand1[1];
    // isVisibleTo asks whether the button would show once its parent does, so the check holds even
    // if the window itself is not on screen.
    EXPECT_TRUE(button->isVisibleTo(w->backbox));
    EXPECT_EQ(button->geometry(), QRect(76, w->gridtop + 171, 97, 76));
    EXPECT_EQ(button->caption(), b.caption);
    EXPECT_EQ(button->toolTip(), b.tooltip);
    EXPECT_EQ(button->themeColor(), b.colour);
    for (int r = 3; r <= 6; ++r)
        EXPECT_EQ(w->grdthis2->cellText(r, 2), QStringLiteral("1234.567001")) << r;
    // The meeting ends at 11:00, where row 7 begins, so that row stays free.
    EXPECT_EQ(w->grdthis2->cellText(7, 2), QString());
    EXPECT_EQ(w->grdthis2->cellAlignment(3, 2), platform::CellAlign::Centre);
    EXPECT_EQ(w->grdthis2->cellForeColor(4, 2), 0xFFFFFF);

    // The row of the timetable list and its numbers.
    ASSERT_EQ(w->grdthis12->rows(), 1);
    // All twelve texts are copied from the search row, not rebuilt from the detail panel, which
    // holds only some of them.
    for (int c = 1; c <= 12; ++c)
        EXPECT_EQ(w->grdthis12->cellText(1, c), w->grdThis->cellText(1, c)) << c;
    EXPECT_EQ(w->grdthis12->cellAlignment(1, 3), platform::CellAlign::Left);
    EXPECT_EQ(w->grdthis12->cellAlignment(1, 4), platform::CellAlign::Centre);
    EXPECT_EQ(w->grdthis12->cellItem(1, 1), b.colour);
    EXPECT_EQ(w->grdthis12->cellItem(1, 2), 40);
    EXPECT_EQ(w->grdthis12->cellItem(1, 3), 1550);
    // The list row keeps the term as one number, 2024 * 10 + 1, in the item of column 4.
    EXPECT_EQ(w->grdthis12->cellItem(1, 4), 20241);
    EXPECT_EQ(w->choclass->text(), QStringLiteral("1"));
    EXPECT_EQ(w->chonum->text(), QStringLiteral("3"));
    EXPECT_EQ(state().realclass, 1);
    // controlhap follows the blocks drawn, not the courses: one here, and six in the next test
    // after two courses.
    EXPECT_EQ(state().controlhap, 1);
    EXPECT_EQ(state().henko, QStringLiteral("Y"));
    EXPECT_EQ(state().undolog, QStringLiteral("command2/1234.567 001/"));
    // A colour of the table, which the draw never takes from entry 9.
    const auto &colours = state().colortable;
    // The draw is random in this test, so only membership of the table can be checked. The colour
    // test further down fixes the draws.
    EXPECT_NE(std::find(colours.begin(), colours.end(), b.colour), colours.end());
}

// A list of periods is cut into runs of adjoining rows, one block per run and three at most for
// one list. A fourth run is reported but still takes its cells.
TEST_F(TimetableBoardTest, PeriodListsGetABlockPerRunAndWarnAtAFourth)
{
    // Periods 1, 3 and 5 are rows 3-4, 7-8 and 11-12, which do not touch, hence three blocks.
    addFromSearch({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("가"), QStringLiteral("금1,3,5"),
                   QStringLiteral("R")});
    EXPECT_EQ(shownBlocks(1, 64), 3);
    EXPECT_TRUE(dialogs.calls().empty());
    // One room: every block shows it whole, and no block takes a room from the list.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(board().block(i).caption, QStringLiteral("가\rR")) << i;
    EXPECT_EQ(state().roomcursor, 0);

    // Queued before the add because the fourth run opens a box in the middle of it.
    dialogs.answer(platform::vbOK);
    addFromSearch({QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("나"), QStringLiteral("화1,3,5,7"),
                   QStringLiteral("R")});
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("에러가 발생하였습니다. 에러 원인 : ARRAY 4"));
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("에러 발생"));
    EXPECT_EQ(dialogs.calls()[0].icon, MsgIcon::None);
    EXPECT_EQ(shownBlocks(1, 64), 6);
    // Period 7 is rows 15 and 16. They hold the key although no block covers them, so the time
    // still counts as taken.
    EXPECT_EQ(cell(15, 3), QStringLiteral("21"));
    EXPECT_EQ(cell(16, 3), QStringLiteral("21"));
    // 133 + 14 * 19 is the top of row 15. The third run ends with row 12, at 133 + 12 * 19, so a
    // block reaching this limit would belong to the fourth run.
    for (int i = 4; i <= 6; ++i)
        EXPECT_LT(board().block(i).top + board().block(i).height, w->gridtop + 133 + 14 * 19) << i;
    // Three blocks from each course; the run without a block is not counted.
    EXPECT_EQ(state().controlhap, 6);
}

TEST_F(TimetableBoardTest, RoomsGoToTheBlocksInDrawingOrder)
{
    // Two meetings and two rooms match one to one, so the list is used as it stands and no answer
    // is queued.
    addFromSearch({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("가"), QStringLiteral("월1-2 수1-2"),
                   QStringLiteral("A,B")});
    EXPECT_EQ(board().block(1).caption, QStringLiteral("가\rA"));
    EXPECT_EQ(board().block(2).caption, QStringLiteral("가\rB"));

    // Three blocks, two rooms: the second room is repeated, and the warning's re-caption goes
    // to the block that is never shown.
    dialogs.answer(platform::vbOK);
    // Tuesday gives one block and the Thursday list two, against two rooms. The first room goes to
    // the first meeting and the second is repeated for the list's other run, so the panel ends
    // with three entries.
    addFromSearch({QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("나"), QStringLiteral("화1-1 목1,3"),
                   QStringLiteral("301-101,302-202")});
    EXPECT_EQ(board().block(3).caption, QStringLiteral("나\r301-101"));
    EXPECT_EQ(board().block(4).caption, QStringLiteral("나\r302-202"));
    EXPECT_EQ(board().block(5).caption, QStringLiteral("나\r302-202"));
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("이 강좌는 시간대별 강의실 표시가 Tavolin 상에서 잘못 표시됐을 수 있습니다."
                                         "\r\n\r\n강의계획서 등을 통해 올바른 강의실을 확인하시기 바랍니다.")});
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("주의!"));
    EXPECT_EQ(state().detail(Detail::Labelwhere).caption, QStringLiteral("301-101,302-202,302-202"));
    EXPECT_FALSE(board().block(65).visible);
    EXPECT_EQ(board().block(65).caption, QStringLiteral("나\r302-202"));
}

// Each refusal has to come before anything is written, so the state is compared before and after.
// The cases are a course already listed, a blank number, an empty number, a clash, and the limit
// of fifteen courses.
TEST_F(TimetableBoardTest, RefusalsLeaveTheTimetableAsItWas)
{
    addFromSearch(kMon);
    // Taken with one course in place, so a refusal that cleared or overwrote existing entries
    // would show as well as one that added something.
    const QString before = snapshot();

    const struct {
        Course course;
        const char *text, *title;
        MsgIcon icon;
    } refusals[] = {
        {kMon, "대학국어 :: 이미 시간표에 넣은 강좌입니다.", "입력 불가", MsgIcon::Exclamation},
        {{QStringLiteral(" "), QStringLiteral("1"), QStringLiteral("빈칸"), QStringLiteral("화1-1"), QStringLiteral("R")},
         "강의가 선택되지 않았습니다!", "입력 오류", MsgIcon::Exclamation},
        {{QString(), QStringLiteral("1"), QStringLiteral("없음"), QStringLiteral("화1-1"), QStringLiteral("R")},
         "강의가 선택되지 않았습니다!", "입력 오류", MsgIcon::Exclamation},
        {{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("겹침"), QStringLiteral("화1-1 월2-1"), QStringLiteral("R")},
         "겹침 :: 선택하신 시간대에 다른 강의가 있습니다.", "입력오류", MsgIcon::Information},
    };
    // The clash case starts with a free meeting, Tuesday 1, and collides only in its second,
    // Monday 2, which is rows 5 and 6 of kMon. Had the cells of the first meeting been written
    // before the second was checked, the snapshot would differ.
    for (const auto &r : refusals) {
        const QString journal = state().undolog;
        dialogs.answer(platform::vbOK);
        addFromSearch(r.course);
        EXPECT_EQ(dialogs.calls().back().text, QString::fromUtf8(r.text)) << r.text;
        EXPECT_EQ(dialogs.calls().back().title, QString::fromUtf8(r.title)) << r.text;
        EXPECT_EQ(dialogs.calls().back().icon, r.icon) << r.text;
        EXPECT_EQ(dialogs.calls().back().buttons, MsgButtons::OK) << r.text;
        EXPECT_EQ(snapshot(), before) << r.text;
        // A refused course was never placed: the journal does not name it.
        EXPECT_EQ(state().undolog, journal) << r.text;
    }

    // Sets the count straight to the limit instead of adding fifteen courses. The second snapshot
    // is taken after this, since the count is part of it.
    state().setChoclass(15);
    const QString full = snapshot();
    dialogs.answer(platform::vbOK);
    addFromSearch({QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("열여섯"), QStringLiteral("토1-1"),
                   QStringLiteral("R")});
    EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("15개 과목을 초과하여 입력할 수 없습니다."));
    EXPECT_EQ(dialogs.calls().back().title, QStringLiteral("입력 오류"));
    EXPECT_EQ(dialogs.calls().back().icon, MsgIcon::Information);
    EXPECT_EQ(snapshot(), full);
    // A user block and a course without times still pass.
    addFromSearch({QStringLiteral("999.999"), QStringLiteral("001"), QStringLiteral("동아리"), QStringLiteral("토1-1"),
                   QStringLiteral("R"), QStringLiteral("0학점")});
    // A time of "null" marks a course accepted without times: it passes the limit and no box asks
    // about it.
    addFromSearch({QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("시간없음"), QStringLiteral("null"),
                   QStringLiteral("R")});
    EXPECT_EQ(w->grdthis12->rows(), 3);
    // 15 becomes 16 through the course without times alone; the user block gets a list row but is
    // not counted as a course.
    EXPECT_EQ(state().choclass(), 16);
    EXPECT_EQ(state().btime[0].caption, QStringLiteral("Y"));
}

// Two limits are tested: the add needs a free block among 1 to 48 to begin, and the whole course
// must fit into the free blocks up to 64.
TEST_F(TimetableBoardTest, BlocksLeftDecideWholeCourses)
{
    common::Block taken;
    taken.visible = true;
    // Only the blocks are filled; the cells stay empty, so no clash can be the reason for a
    // refusal below.
    for (int i = 1; i <= 47; ++i)
        state().board.setBlock(i, taken);
    // Block 48 is the first free one: a course is taken.
    addFromSearch({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("가"), QStringLiteral("토13-1"),
                   QStringLiteral("R")});
    EXPECT_TRUE(board().block(48).visible);
    // With 1 to 48 shown the add refuses.
    dialogs.answer(platform::vbOK);
    // Blocks 49 to 64 are still free here, yet the add refuses, because none of 1 to 48 is left to
    // start from.
    addFromSearch({QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("나"), QStringLiteral("토12-1"),
                   QStringLiteral("R")});
    EXPECT_EQ(dialogs.calls().back().text, kTooMany);
    EXPECT_EQ(dialogs.calls().back().title, QStringLiteral("입력 불가"));
    EXPECT_FALSE(board().block(49).visible);

    // With 48 free again and 17 blocks left, a course of 18 blocks is refused whole.
    state().board.freeBlock(48);
    // Blocks 48 to 64 are 17, and six lists of three runs need 18. No list has a fourth run and
    // the times are free, so the count alone decides, and not even the first 17 blocks may be
    // drawn.
    const QString before = snapshot();
    dialogs.answer(platform::vbOK);
    addFromSearch({QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("다"),
                   QStringLiteral("월1,3,5 화1,3,5 수1,3,5 목1,3,5 금1,3,5 토1,3,5"), QStringLiteral("R")});
    EXPECT_EQ(dialogs.calls().back().text, kTooMany);
    EXPECT_EQ(snapshot(), before);
}

// Six meetings are the most a course may have. The seven here do not overlap, and the two lone day
// letters hold no meeting at all; both end in the same box as a full board.
TEST_F(TimetableBoardTest, SevenMeetingsOrNoneAreRefusedAloud)
{
    const char *times[] = {"월1-1 화1-1 수1-1 목1-1 금1-1 토1-1 월5-1", "월 화"};
    int n = 0;
    for (const char *time : times) {
        dialogs.answer(platform::vbOK);
        // The number changes with each pass, so the second course cannot be taken for the first
        // one added again.
        addFromSearch({QString::number(++n), QStringLiteral("1"), QStringLiteral("가"), QString::fromUtf8(time),
                       QStringLiteral("R")});
        EXPECT_EQ(dialogs.calls().back().text, kTooMany) << time;
        EXPECT_EQ(dialogs.calls().back().title, QStringLiteral("입력 불가")) << time;
        EXPECT_EQ(state().undolog, QStringLiteral("command2/")) << time; // never placed, never journalled
    }
    EXPECT_EQ(shownBlocks(1, 64), 0);
    EXPECT_EQ(w->grdthis12->rows(), 0);
}

// Monday 09:00 to 10:00 and 10:00 to 11:30 touch and become one meeting of 2.5 hours, five
// half-hour rows. The panel text is replaced by the merged time.
TEST_F(TimetableBoardTest, MergedMeetingsAreOneBlock)
{
    addFromSearch({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("가"),
                   QStringLiteral("월1-1 월2-1.5 수3-2"), QStringLiteral("R")});
    EXPECT_EQ(state().detail(Detail::Labeltimex).caption, QStringLiteral("월1-2.5 수3-2"));
    EXPECT_EQ(shownBlocks(1, 64), 2);
    EXPECT_EQ(board().block(1).height, 5 * 19);
}

// The place of a new row comes from the rows the list really has. Counting on from realclass would
// give row 2 and overwrite the second course.
TEST_F(TimetableBoardTest, ANewRowGoesAfterTheLastRow)
{
    // A replay left its second row uncounted.
    fillRow(*w->grdthis12, 1, {QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("첫째"), QStringLiteral("화1-1"),
                               QStringLiteral("R")});
    fillRow(*w->grdthis12, 2, {QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("둘째"), QStringLiteral(" "),
                               QStringLiteral("R")});
    state().realclass = 1;
    addFromSearch(kMon);
    ASSERT_EQ(w->grdthis12->rows(), 3);
    EXPECT_EQ(w->grdthis12->cellText(2, 3), QStringLiteral("둘째"));
    EXPECT_EQ(w->grdthis12->cellText(3, 3), QStringLiteral("대학국어"));
    // Set to the row just written, which also brings the count back in step with the list.
    EXPECT_EQ(state().realclass, 3);
}

// A course whose time is blank is added only after a Yes, and its time then becomes "null" in the
// panel, in the favourites row and in the new timetable row.
TEST_F(TimetableBoardTest, ForcedAddMarksTheFavouriteBeingAdded)
{
    // With this tab in front the add takes its row from the favourites, through favrow, and not
    // from the search list.
    w->tabTest->setCurrentIndex(2);
    const Course first{QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("첫째"), QStringLiteral("화1-1"),
                       QStringLiteral("R")};
    const Course second{QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("둘째"), QStringLiteral(" "),
                        QStringLiteral("R")};
    fillRow(*w->grdthisi, 1, first);
    fillRow(*w->grdthisi, 2, second);
    // The favourite carries the code of another term than the window's 20241, so the check below
    // shows that the row's own term is copied.
    w->grdthisi->setCellItem(2, 4, 20232);
    // The selected row and favrow differ on purpose here: the mark has to land in row 2, the
    // course being added, while row 1 keeps its time.
    w->grdthisi->setSelectedRow(1);
    state().favrow = 2;
    select(second);
    // No: nothing at all.
    dialogs.answer(platform::vbNo);
    tt().addtotimetable();
    EXPECT_EQ(dialogs.calls().back().text,
              QStringLiteral("선택하신 강의는 강의시간대가 등록되어 있지 않은 강의입니다. 그래도 강의 시간표에 넣으시겠습니까?"));
    EXPECT_EQ(dialogs.calls().back().icon, MsgIcon::None);
    EXPECT_EQ(state().detail(Detail::Labeltimex).caption, QStringLiteral(" "));
    EXPECT_EQ(w->grdthisi->cellText(2, 8), QStringLiteral(" "));
    EXPECT_EQ(state().undolog, QStringLiteral("command2/"));
    EXPECT_EQ(w->grdthis12->rows(), 0);

    // The same call runs again with nothing set up anew, which works only because the No left the
    // panel and the row untouched.
    dialogs.answer(platform::vbYes);
    tt().addtotimetable();
    EXPECT_EQ(dialogs.calls().back().title, QStringLiteral("강제 입력 확인"));
    EXPECT_EQ(dialogs.calls().back().buttons, MsgButtons::YesNo);
    EXPECT_EQ(w->grdthisi->cellText(2, 8), QStringLiteral("null"));
    EXPECT_EQ(state().detail(Detail::Labeltimex).caption, QStringLiteral("null"));
    EXPECT_EQ(state().undolog, QStringLiteral("command2/B 1/"));
    EXPECT_EQ(w->grdthisi->cellText(1, 8), QStringLiteral("화1-1"));
    ASSERT_EQ(w->grdthis12->rows(), 1);
    EXPECT_EQ(w->grdthis12->cellText(1, 8), QStringLiteral("null"));
    EXPECT_EQ(w->grdthis12->cellItem(1, 4), 20232);
    EXPECT_EQ(state().choclass(), 1);
    EXPECT_EQ(state().chonum(), 3);
    // The course counts with its three credits although it draws nothing.
    EXPECT_EQ(shownBlocks(1, 64), 0);
}

// In a replay the timetable list is the source: the course already has its row, so the add draws
// and counts it, appends nothing and leaves the change mark at "N".
TEST_F(TimetableBoardTest, ReplayTakesTheRowsColourAndWritesNoRow)
{
    // The journal rule is case-sensitive: exactly "null" is left out, while "Null" is journalled.
    // Neither draws a block.
    const struct {
        const char *time;
        bool journalled;
        int blocks;
    } cases[] = {{"null", false, 0}, {"Null", true, 0}, {"목1-1", true, 1}};
    // "Y" switches the add to replay for all three passes.
    state().howloading = QStringLiteral("Y");
    for (const auto &c : cases) {
        w->grdthis12->clear();
        state().undolog = QStringLiteral("command2/");
        const Course course{QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("가"), QString::fromUtf8(c.time),
                            QStringLiteral("R")};
        fillRow(*w->grdthis12, 1, course);
        w->grdthis12->setCellItem(1, 1, 255);
        w->grdthis12->setSelectedRow(1);
        // The count grows from pass to pass, since only the list and the journal are reset, so
        // each pass compares with its own start.
        const int courses = state().choclass();
        select(course);
        tt().addtotimetable();
        EXPECT_EQ(state().undolog != QStringLiteral("command2/"), c.journalled) << c.time;
        EXPECT_EQ(w->grdthis12->rows(), 1) << c.time;
        EXPECT_EQ(state().choclass(), courses + 1) << c.time;
        EXPECT_EQ(state().henko, QStringLiteral("N")) << c.time;
        EXPECT_EQ(shownBlocks(1, 64), c.blocks) << c.time;
    }
    // The colour comes from the item of column 1 in the replayed row, with no draw.
    EXPECT_EQ(board().block(1).colour, 255);
    // Three passes of three credits each.
    EXPECT_EQ(state().chonum(), 9);
}

// A user block marks its slot as used and the next free number is offered. It takes a list row but
// leaves the course count alone.
TEST_F(TimetableBoardTest, UserBlockTakesTheLowestFreeSlot)
{
    // btime counts from 0 and the sub-numbers from 1, so entries 0 and 1 are "001" and "002", and
    // the block added below, "003", is entry 2.
    state().btime[0].caption = QStringLiteral("Y");
    state().btime[1].caption = QStringLiteral("Y");
    state().bsubnum = QStringLiteral("003");
    const Course block{QStringLiteral("999.999"), QStringLiteral("003"), QStringLiteral("아르바이트"),
                       QStringLiteral("토5-1.5"), QString(), QStringLiteral("0학점")};
    // The row is filled by hand instead of through addFromSearch because its colour item must be
    // there before the add reads it.
    fillRow(*w->grdThis, 1, block);
    w->grdThis->setCellItem(1, 1, 0x123456); // a user block keeps the colour of its row
    state().searchrow = 1;
    select(block);
    tt().addtotimetable();
    EXPECT_EQ(state().btime[2].caption, QStringLiteral("Y"));
    EXPECT_EQ(state().bsubnum, QStringLiteral("004"));
    EXPECT_EQ(state().choclass(), 0);
    EXPECT_EQ(state().realclass, 1);
    EXPECT_EQ(board().block(1).height, 3 * 19);
    EXPECT_EQ(board().block(1).colour, 0x123456);
    EXPECT_EQ(w->grdthis12->cellItem(1, 1), 0x123456);
}

// A drawn colour that is already in use is drawn again, unless all reachable ones are in use;
// without that exception the drawing would have no end. Blocks 0 to 48 count as showing a colour,
// 49 does not.
TEST_F(TimetableBoardTest, ColourDrawEndsWhenEveryColourIsShown)
{
    // Draws give r = 1 (entry 1), then r = 2 (entry 6).
    const struct {
        int block;     // the block that shows entry 1's colour
        bool allAlike; // every entry of the table holds that colour
        int draws;
        // With distinct entries the table holds 1000 + i, so entry 1 is 1000 and entry 6 is 1005.
        int colour;
    } cases[] = {
        {0, true, 1, 1000},   // every colour the draw reaches is shown: the one draw is taken
        {0, false, 2, 1005},  // shown on block 0: drawn again
        {48, false, 2, 1005},
        {49, false, 1, 1000}, // shown only above block 48: taken again
    };
    int n = 0;
    for (const auto &c : cases) {
        // Clears the marker and the blocks of the pass before. Block 0 is included because the
        // first cases put their marker there, and the new course can then be expected on block 1.
        for (int i = 0; i <= 64; ++i)
            state().board.freeBlock(i);
        for (int i = 0; i < 15; ++i)
            state().colortable[size_t(i)] = c.allAlike ? 1000 : 1000 + i;
        // Only the colour of the freed block is changed, and that is enough for the draw to count
        // it as shown.
        common::Block marker = board().block(c.block);
        marker.colour = 1000;
        state().board.setBlock(c.block, marker);
        int draws = 0;
        // The source refers to this pass's own counter, so a new one is installed each time round.
        platform::setRandomSource([&draws] { return draws++ == 0 ? 0.0 : 0.05; });
        // The cells of earlier passes stay taken, so each course gets a day of its own to avoid a
        // clash. n is read here before the next statement raises it.
        const QString day = QStringLiteral("월화수목").mid(n, 1);
        addFromSearch({QString::number(++n), QStringLiteral("1"), QStringLiteral("가"), day + QStringLiteral("1-1"),
                       QStringLiteral("R")});
        EXPECT_EQ(board().block(1).colour, c.colour) << c.block;
        EXPECT_EQ(board().block(1).tooltip, QString::number(n) + QStringLiteral(" 1")) << c.block;
        EXPECT_EQ(draws, c.draws) << c.block;
    }
}

// The preview numbers its blocks from 66 and works on separate scratch cells. Tops follow the
// timetable's rule: row 7 is at -112 + 133 + 6 * 19, written as -112 + 247.
TEST_F(TimetableBoardTest, PreviewDrawsOnTheGreyBlocks)
{
    const struct {
        const char *time;
        QRect first, last; // blocks 66 and 65 + blocks
        int blocks;
        // In that case Friday gives three blocks and Saturday one, so the last of the four is the
        // Saturday block: a fourth run does not stop the segments after it.
        bool fourthRun; // the "ARRAY 4" message, after which the drawing goes on
    } cases[] = {
        {"월3-1.5", QRect(76, -112 + 247, 97, 57), QRect(76, -112 + 247, 97, 57), 1, false},
        // No length is no meeting: nothing is drawn for it.
        {"월3-0 화1-1", QRect(173, -112 + 171, 97, 38), QRect(173, -112 + 171, 97, 38), 1, false},
        {"월1.5-1", QRect(76, -112 + 190, 97, 38), QRect(76, -112 + 190, 97, 38), 1, false},
        // The hour from 09:15 takes the half hours it touches, 09:00 to 10:30, then 10:00 to 11:00.
        {"월1.25,2", QRect(76, -112 + 171, 97, 76), QRect(76, -112 + 171, 97, 76), 1, false},
        {"화1,2", QRect(173, -112 + 171, 97, 76), QRect(173, -112 + 171, 97, 76), 1, false},
        {"목1,3,5", QRect(367, -112 + 171, 97, 38), QRect(367, -112 + 323, 97, 38), 3, false},
        {"금1,3,5,7 토1-1", QRect(464, -112 + 171, 97, 38), QRect(561, -112 + 171, 97, 38), 4, true},
        // What is no time is never drawn at some other time.
        {"월3a 화1-1", QRect(173, -112 + 171, 97, 38), QRect(173, -112 + 171, 97, 38), 1, false},
        {"X3-1 화1-1", QRect(173, -112 + 171, 97, 38), QRect(173, -112 + 171, 97, 38), 1, false},
        // The row below a one-row range holds the course in the scratch cells, so rows 1 to 6
        // are one run of the list.
        {"월1-0.5 월0,2", QRect(76, -112 + 171, 97, 19), QRect(76, -112 + 133, 97, 114), 2, false},
    };
    for (const auto &c : cases) {
        tt().hidePreview();
        // The dialog record grows over the whole loop, so each pass compares with the number it
        // started from.
        const std::size_t shown = dialogs.calls().size();
        if (c.fourthRun)
            dialogs.answer(platform::vbOK);
        select({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("가"), QString::fromUtf8(c.time),
                QStringLiteral("R")});
        tt().previewcourse(14737632);
        const common::Block &b = board().block(66);
        const common::Block &last = board().block(65 + c.blocks);
        EXPECT_EQ(QRect(b.left, b.top, b.width, b.height), c.first) << c.time;
        EXPECT_EQ(QRect(last.left, last.top, last.width, last.height), c.last) << c.time;
        // controlshap is the number of the last preview block in use, 65 when there is none.
        EXPECT_EQ(state().controlshap, 65 + c.blocks) << c.time;
        EXPECT_EQ(b.colour, 14737632) << c.time;
        EXPECT_EQ(b.caption, QStringLiteral("가\rR"));
        EXPECT_EQ(w->timecommand1[66]->geometry(), c.first) << c.time;
        ASSERT_EQ(dialogs.calls().size(), shown + (c.fourthRun ? 1u : 0u)) << c.time;
        if (c.fourthRun) {
            EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("에러가 발생하였습니다. 에러 원인 : ARRAY 4"));
            EXPECT_EQ(dialogs.calls().back().title, QStringLiteral("에러 발생"));
        }
    }
    // The preview never touches the timetable.
    EXPECT_EQ(shownBlocks(1, 64), 0);
    // Row 7 of Monday is where the first case was previewed; the timetable's own cell stays empty.
    EXPECT_EQ(cell(7, 2), QString());
}

// Two previews on the same day, the second covering less. Rows 5 and 6 of the first, if left in
// the scratch cells, would join periods 1 and 3 into one run and give one block of six rows
// instead of two of two rows.
TEST_F(TimetableBoardTest, PreviewStartsFromEmptyScratch)
{
    const Course c{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("가"), QStringLiteral("수1-3"),
                   QStringLiteral("R")};
    select(c);
    tt().previewcourse(14737632);
    tt().hidePreview();
    select({c.num, c.sub, c.name, QStringLiteral("수1,3"), c.where});
    tt().previewcourse(8421504);
    EXPECT_EQ(state().controlshap, 67);
    EXPECT_EQ(board().block(66).height, 38);
    EXPECT_EQ(board().block(67).top, -112 + 133 + 6 * 19);
    // grdthis3 shows the scratch cells: the gap between the periods is empty, and row 7 holds the
    // key, number "1" and sub-number "1" joined.
    EXPECT_EQ(w->grdthis3->cellText(5, 4), QString());
    EXPECT_EQ(w->grdthis3->cellText(7, 4), QStringLiteral("11"));
}

// The preview has fifteen blocks, 66 to 80. One course needs a sixteenth and the other ends in a
// lone day letter; both must take down what was already drawn and set controlshap back to 65.
TEST_F(TimetableBoardTest, PreviewFailurePathHidesEveryGreyBlock)
{
    const QString failure = QStringLiteral(
        "검색된 강의 리스트에서 과목을 다시 선택하여 주십시오.\r\n현재 화면에 잘못된 시간대 표시가 나타날 수 있습니다."
        "\r\n\r\n무시하시고 다시 강좌를 선택하여 주십시오.\r\n\r\n혹은 알 수 없는 다른 오류가 발생했을 수도 있습니다.");
    const char *times[] = {"월1,3,5 화1,3,5 수1,3,5 목1,3,5 금1,3,5 토1", // 16 blocks
                           "월1-1 화"};
    for (const char *time : times) {
        dialogs.answer(platform::vbOK);
        select({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("가"), QString::fromUtf8(time),
                QStringLiteral("R")});
        tt().previewcourse(14737632);
        EXPECT_EQ(dialogs.calls().back().text, failure) << time;
        EXPECT_EQ(dialogs.calls().back().title, QStringLiteral("스크롤 속도가 너무 빠릅니다!")) << time;
        EXPECT_EQ(state().controlshap, 65) << time;
        EXPECT_EQ(shownBlocks(66, 80), 0) << time;
        // The button is checked as well as the board's block, since a block hidden only in the
        // board would still be seen.
        EXPECT_FALSE(w->timecommand1[66]->isVisibleTo(w->backbox)) << time;
    }
    // Text that is no time, a third segment beginning with a day letter, is passed over: the
    // two meetings are previewed and nothing is said.
    const std::size_t before = dialogs.calls().size();
    select({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("가"), QStringLiteral("월3a 화1-1 수1-1"),
            QStringLiteral("R")});
    // True reports a finished preview, here with the first segment skipped.
    EXPECT_TRUE(tt().previewcourse(14737632));
    EXPECT_EQ(dialogs.calls().size(), before);
    EXPECT_EQ(shownBlocks(66, 80), 2);
}

// When a course has more blocks than rooms, the room of a list meeting is repeated for its runs,
// so that the next meeting still gets its own room.
TEST_F(TimetableBoardTest, PreviewLengthensTheRoomsAndLeavesRedrawAlone)
{
    // The two grids start with opposite settings, so a preview that switched redraw on or off for
    // both would be noticed in one of them.
    w->grdThis->setRedraw(false);
    w->grdthisi->setRedraw(true);
    dialogs.answer(platform::vbOK).answer(platform::vbOK);
    // The Monday list gives three blocks and Wednesday one. Two rooms become four entries, with
    // the first room three times, and two boxes open on the way, hence the two queued answers.
    select({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("가"), QStringLiteral("월1,3,5 수2-1"),
            QStringLiteral("301-101,302-202")});
    tt().previewcourse(14737632);
    const QString rooms[] = {QStringLiteral("301-101"), QStringLiteral("301-101"), QStringLiteral("301-101"),
                             QStringLiteral("302-202")};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(board().block(66 + i).caption, QStringLiteral("가\r") + rooms[i]) << i;
    EXPECT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(state().detail(Detail::Labelwhere).caption, QStringLiteral("301-101,301-101,301-101,302-202"));
    // The cursor moves one entry for each block captioned.
    EXPECT_EQ(state().roomcursor, 4);
    EXPECT_FALSE(w->grdThis->redraw());
    EXPECT_TRUE(w->grdthisi->redraw());

    // One meeting, two rooms, three blocks: the first room is repeated in front, no failure.
    tt().hidePreview();
    dialogs.answer(platform::vbOK);
    select({QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("나"), QStringLiteral("월1,3,5"),
            QStringLiteral("A,B")});
    tt().previewcourse(14737632);
    // 65 plus three blocks. One entry was missing, so one answer is queued, and the panel text
    // grows from "A,B" to "A,A,B".
    EXPECT_EQ(state().controlshap, 68);
    EXPECT_EQ(board().block(68).caption, QStringLiteral("나\rB"));
    EXPECT_EQ(board().block(67).caption, QStringLiteral("나\rA"));
    EXPECT_EQ(state().detail(Detail::Labelwhere).caption, QStringLiteral("A,A,B"));
}

// Period p starts at row 2p + 1, so Tuesday 14 is rows 29 and 30, past the last row 28: no block,
// only the box. The late half hour of Wednesday 16.5 is row 34, and there the 09:00 meeting beside
// it is still drawn.
TEST_F(TimetableBoardTest, AddPlacesTheTimeTheSelectionHandlersWouldShow)
{
    // The panel's text as a caller may leave it, unprepared: the add merges touching meetings by
    // the same rule the selection handlers use, and keeps late meetings at their real times: the
    // board takes what it has rows for and the box names the rest.
    const struct {
        const char *time;
        const char *shown;
        QVector<QPair<int, int>> cells; // (row, column) taken afterwards
        int blocks;
        bool box;
    } cases[] = {
        {"화14-1", "화14-1", {}, 0, true},
        {"월1-1 월2-1", "월1-2", {{3, 2}, {4, 2}, {5, 2}, {6, 2}}, 1, false},
        {"수1-1 수16.5-0.5", "수1-1 수16.5-0.5", {{3, 4}, {4, 4}}, 1, true},
        {"목2-1  금14.5-1", "목2-1 금14.5-1", {{5, 5}, {6, 5}}, 1, true},
    };
    int row = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.time);
        // Each course has its own number because the earlier ones stay on the timetable and the
        // same course would be refused.
        const Course course{QStringLiteral("C%1").arg(++row), QStringLiteral("1"), QStringLiteral("과목"),
                            QString::fromUtf8(c.time), QStringLiteral("R")};
        // Blocks add up over the cases, so the check is on the increase.
        const int before = shownBlocks(1, 64);
        const std::size_t shown = dialogs.calls().size();
        if (c.box)
            dialogs.answer(platform::vbOK);
        addFromSearch(course);
        EXPECT_EQ(state().detail(Detail::Labeltimex).caption, QString::fromUtf8(c.shown));
        // A taken cell must hold this course's own key; a cell that is merely not empty would not
        // be enough.
        for (const auto &[r, col] : c.cells)
            EXPECT_EQ(cell(r, col), course.num + course.sub) << r << "," << col;
        // Nothing is drawn at a time the course does not meet: the last rows stay free.
        for (int col = 2; col <= 7; ++col)
            EXPECT_EQ(cell(27, col), QString()) << col;
        EXPECT_EQ(shownBlocks(1, 64), before + c.blocks);
        EXPECT_EQ(dialogs.calls().size(), shown + (c.box ? 1u : 0u));
    }
}
