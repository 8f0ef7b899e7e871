// The timetable blocks in the real main window: a click or right press on a preview block adds
// the course, on a placed block it shows the course and opens the block menu there; the menu's
// colour, shuffled colour, memo and removal, as the blocks, the timetable list and the message
// boxes show them.
#include "app/Wiring.h"
#include "app/core/Install.h"
#include "app/frmDemo.h"
#include "lists/CourseLists.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "platform/core/Runtime.h"
#include "support/LoadedWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/Waits.h"
#include "timetable/TimetableEditing.h"
#include "support/QStringPrinting.h"

#include <QAction>
#include <QLabel>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// Separates the lines of a block's caption: name, room, then the memo if there is one.
const QChar kCR(13);
// The menu helper picks an entry by its place here, counted from 0 with the separator included: 0
// colour, 1 shuffle, 3 memo, 4 removal. Moving an entry means changing the numbers the tests pass.
const QStringList kMenu{QStringLiteral("셀 색상 바꾸기"), QStringLiteral("Shuffle Color"), QStringLiteral("-"),
                        QStringLiteral("셀에 메모 넣기"), QStringLiteral("이 강의를 빼기")};
const QString kMemoPrompt = QStringLiteral("강의 셀에 메모를 입력합니다.");
const QString kMemoTitle = QStringLiteral("셀에 메모 넣기");

// A row of the search list as the tests need it. The tooltip, number and section with a blank
// between, is the key by which a course's blocks are found on the board, so two courses in one
// test must not share it.
struct Course {
    QString num, sub, name, time;
    QString where = QStringLiteral("301-101");
    QString tooltip() const { return num + QLatin1Char(' ') + sub; }
};

// Fixture for tests that drive the real window by mouse and read the outcome from the board, the
// list of placed courses and the recorded dialogs. A test first calls place, then menu or a click
// of its own; the helpers find blocks by the course's key, not by fixed indices.
class BlockMenuTest : public LoadedWindowTest
{
protected:
    // Gives the 15 colour entries distinct values, 1000 to 1014, so that a block's colour alone
    // tells which entry it came from: 1003 is entry 4.
    void afterLoad() override
    {
        // Allows several rows to be selected in the lists; place and the batch test need it for
        // their Shift clicks.
        w->findChild<QAction *>(QStringLiteral("목록 복수 선택 가능"))->trigger();
        for (int i = 0; i < 15; ++i)
            state().colortable[size_t(i)] = 1000 + i; // entry k is 999 + k
    }
    // The hooks outlive a test unless taken off, and the random source set by drawsOf holds a
    // pointer to this fixture, so they are cleared here even when a test stops early at a failed
    // assertion.
    void TearDown() override
    {
        platform::setPumpHook({});
        platform::setFrameMs(platform::kFrameMs);
        platform::setRandomSource({});
        LoadedWindowTest::TearDown();
    }
    const common::Board &board() { return w->state().board; }

    // Fills columns 1 to 12, the array being counted from 0 and the columns from 1. Column 13,
    // where a placed course's memo is kept, is not written.
    static void fillRow(platform::Grid &g, int row, const Course &c)
    {
        const QString cells[] = {c.num, c.sub, c.name, QStringLiteral("교수"), QStringLiteral("1"),
                                 QStringLiteral("전공"), QStringLiteral("3학점"), c.time, c.where,
                                 QStringLiteral("영역"), QStringLiteral("40(12)"), QStringLiteral("비고")};
        for (int col = 1; col <= 12; ++col)
            g.setCellText(row, col, cells[col - 1]);
    }
    void clickRow(platform::Grid &g, int row, Qt::KeyboardModifiers mods = {})
    {
        // The click goes to the viewport, not the grid itself, at the middle of the name column's
        // cell.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, mods, g.cellRect(row, 3).center());
    }
    // The courses put on the timetable by the add button; the placement draws colours from a
    // cycle over every entry.
    void place(const QVector<Course> &courses)
    {
        // The counter is copied into the lambda and lives on there. The draws are the midpoints of
        // 30 equal steps, 0.5/30, 1.5/30 up to 29.5/30 and round again, so none is exactly 0 or 1
        // and placement is the same on each run.
        int k = 0;
        platform::setRandomSource([k]() mutable { return ((k++ % 30) + 0.5) / 30; });
        w->grdThis->clear();
        for (int i = 0; i < courses.size(); ++i)
            fillRow(*w->grdThis, i + 1, courses[i]);
        // A click on the first row and a Shift click on the last select the whole range, which the
        // add button then places as one batch in row order. Later tests count on that order: the
        // first course is row 1 of the timetable list.
        clickRow(*w->grdThis, 1);
        if (courses.size() > 1)
            clickRow(*w->grdThis, int(courses.size()), Qt::ShiftModifier);
        QTest::mouseClick(w->command2, Qt::LeftButton);
        platform::setRandomSource({});
        // Holds only if the timetable was empty before, so place is called once per test. A
        // failure here ends this helper, not the test that called it.
        ASSERT_EQ(w->grdthis12->rows(), courses.size());
    }
    // Searches blocks 0 to 64 by tooltip and so leaves out the preview block, 66. Visibility is
    // not looked at: a removed course must have lost its key from the board to be absent here. The
    // result is in rising index order and may be empty, so take first() or last() only for a
    // placed course.
    QVector<int> blocksOf(const Course &c)
    {
        QVector<int> out;
        for (int i = 0; i <= 64; ++i)
            if (board().block(i).tooltip == c.tooltip())
                out << i;
        return out;
    }
    QStringList captionsOf(const Course &c)
    {
        QStringList out;
        for (int i : blocksOf(c))
            out << board().block(i).caption;
        return out;
    }
    QVector<int> coloursOf(const Course &c)
    {
        QVector<int> out;
        for (int i : blocksOf(c))
            out << board().block(i).colour;
        return out;
    }
    // Changes the colour on the board only. The colour kept with the course's row in the timetable
    // list stays as it was, so a test that compares that one sets it separately.
    void setColour(const Course &c, int colour)
    {
        for (int i : blocksOf(c)) {
            common::Block b = board().block(i);
            b.colour = colour;
            state().board.setBlock(i, b);
        }
    }
    // A left click on the course's first block, with the menu item chosen (-1 dismisses) and the
    // answers the item then asks for.
    void menu(const Course &c, int item, const std::function<void(ScriptedDialogs &)> &then = {})
    {
        // The answers are queued before the click because the menu and the dialog after it run
        // inside the click; on return they are already in the recorded calls. The menu's answer
        // must come first, as it is asked first.
        dialogs.answerMenu(item);
        if (then)
            then(dialogs);
        QTest::mouseClick(w->timecommand1[size_t(blocksOf(c).first())], Qt::LeftButton);
    }
    // Scripted draws of the shuffle: draw n of 1..40 each.
    void drawsOf(std::initializer_list<int> draws)
    {
        // Draw n becomes the middle of the n-th of 40 equal parts: 7 gives 6.5/40 = 0.1625, which
        // times 40 lies halfway between 6 and 7, clear of rounding at either edge.
        QVector<double> d;
        for (int n : draws)
            d << (n - 0.5) / 40;
        // Counts the draws taken since the last script, so a test can check that exactly the
        // scripted number was used; one draw too many fails the test from inside the source.
        m_draws = 0;
        platform::setRandomSource([this, d] {
            if (m_draws >= d.size()) {
                ADD_FAILURE() << "more draws than scripted";
                return 0.99;
            }
            return d[m_draws++];
        });
    }

    // Calls pile up over a whole test, so checks look at the last one or at the growth since a
    // remembered size.
    ScriptedDialogs dialogs;
    int m_draws = 0;
};

// Two meeting times and two rooms: the first block gets 301-101 and the second 302-202. That makes
// it the course for checking that a change reaches all blocks of a course while each keeps its own
// room.
const Course kStats{QStringLiteral("010.001"), QStringLiteral("001"), QStringLiteral("통계학"),
                    QStringLiteral("월1-1 수1-1"), QStringLiteral("301-101,302-202")};
const Course kLaw{QStringLiteral("020.001"), QStringLiteral("002"), QStringLiteral("법학"), QStringLiteral("화3-1")};

} // namespace

// ---------------------------------------------------------------------------------------------
// Clicks

TEST_F(BlockMenuTest, PreviewBlockAddsTheCourseAlsoAfterARightPress)
{
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "right press" : "click");
        // The course of the first pass taken off again.
        if (w->grdthis12->rows() > 0) {
            // Without this the second pass would find the course already on the timetable, and the
            // check for 0 rows after the right press could not hold.
            w->grdthis12->setSelectedRow(1);
            w->wiring().editing->command3_Click();
        }
        w->grdThis->clear();
        fillRow(*w->grdThis, 1, kLaw);
        w->tabTest->setCurrentIndex(0);
        w->wiring().lists->tab1open();
        clickRow(*w->grdThis, 1);
        // Selecting the search row has shown the course in block 66, a preview outside the range
        // blocksOf searches, so it is not counted as placed.
        ASSERT_TRUE(board().block(66).visible);
        platform::ButtonPlus *preview = w->timecommand1[66];
        if (right) {
            QTest::mousePress(preview, Qt::RightButton);
            QTest::mouseRelease(preview, Qt::RightButton);
            EXPECT_EQ(w->grdthis12->rows(), 0); // not yet: the timer's tick adds it
            ASSERT_TRUE(waits::until([&] { return w->grdthis12->rows() == 1; }));
        } else {
            QTest::mouseClick(preview, Qt::LeftButton);
            EXPECT_EQ(w->grdthis12->rows(), 1);
        }
        EXPECT_EQ(w->grdthis12->cellText(1, 1), kLaw.num);
        // The exact text matters on the second pass too: the add and the removal before it have
        // left nothing in the log, which holds just the latest step.
        EXPECT_EQ(state().undolog, QStringLiteral("command2/020.001 002/"));
        EXPECT_EQ(blocksOf(kLaw).size(), 1);
    }
    // Covers the removal between the passes as well: command3_Click took the course off without
    // asking, unlike the menu's own removal.
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(BlockMenuTest, PlacedBlockShowsItsCourseAndOpensTheMenuThere)
{
    place({kStats, kLaw});
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "right press" : "click");
        // Each pass starts on the search tab with the other course in the panel, so the tab, the
        // selected row and the panel checked below can only have changed through the press on the
        // block.
        w->tabTest->setCurrentIndex(0);
        w->wiring().lists->tab1open();
        clickRow(*w->grdThis, 1);
        const size_t before = dialogs.calls().size();
        const int block = blocksOf(kLaw).first();
        platform::ButtonPlus *button = w->timecommand1[size_t(block)];
        dialogs.answerMenu(-1);
        if (right) {
            QTest::mousePress(button, Qt::RightButton);
            QTest::mouseRelease(button, Qt::RightButton);
            // The right press has not opened the menu by the time the button is released; it comes
            // later, from the event loop, so the test has to wait for it.
            EXPECT_EQ(dialogs.calls().size(), before);
            ASSERT_TRUE(waits::until([&] { return dialogs.calls().size() == before + 1; }));
        } else {
            QTest::mouseClick(button, Qt::LeftButton);
        }
        ASSERT_EQ(dialogs.calls().size(), before + 1);
        const DialogCall &popup = dialogs.calls().back();
        EXPECT_EQ(popup.kind, DialogKind::Popup);
        EXPECT_EQ(popup.entries, kMenu);
        EXPECT_EQ(popup.owner, w->backbox->parentWidget());
        const common::Block &b = board().block(block);
        // The block's position is relative to backbox while the menu's is relative to backbox's
        // parent, hence the added y of backbox.
        EXPECT_EQ(popup.at, QPoint(b.left + 70, b.top + 20 + w->backbox->y()));
        EXPECT_EQ(w->tabTest->currentIndex(), 1);
        EXPECT_TRUE(w->grdthis12->isVisible());
        EXPECT_FALSE(w->grdThis->isVisible());
        // Row 2, as the law course was placed second.
        EXPECT_EQ(w->grdthis12->selectedRows(), std::vector<int>{2});
        EXPECT_EQ(w->labelnum->text(), kLaw.num);
        EXPECT_EQ(w->Labelsubnum->text(), kLaw.sub);
        EXPECT_EQ(state().blockindex, block);
        // A left click leaves the keyboard in the timetable list, a right press on the block.
        EXPECT_EQ(w->focusWidget(), right ? static_cast<QWidget *>(button) : w->grdthis12);
    }
}

TEST_F(BlockMenuTest, BlockClickedDuringABatchLeavesThePanelToTheBatch)
{
    // Gives the person a placed block to click while the two courses below are being added.
    place({kStats});
    const Course a{QStringLiteral("040.001"), QStringLiteral("001"), QStringLiteral("화학"), QStringLiteral("목5-1")};
    const Course b{QStringLiteral("050.001"), QStringLiteral("001"), QStringLiteral("물리"), QStringLiteral("금5-1")};
    w->grdThis->clear();
    fillRow(*w->grdThis, 1, a);
    fillRow(*w->grdThis, 2, b);
    clickRow(*w->grdThis, 1);
    clickRow(*w->grdThis, 2, Qt::ShiftModifier);
    // Once the batch has shown its first row, a person clicks a placed block.
    platform::setFrameMs(0);
    bool clicked = false;
    // Runs while the batch lets events through. It waits until the panel shows the first course of
    // the batch, then clicks once; the flag is set before the click so that events handled inside
    // the click cannot start another.
    platform::setPumpHook([&] {
        if (clicked || w->labelnum->text() != a.num)
            return;
        clicked = true;
        QTest::mouseClick(w->timecommand1[size_t(blocksOf(kStats).first())], Qt::LeftButton);
    });
    QTest::mouseClick(w->command2, Qt::LeftButton);
    // The hook refers to locals of this test, so it is taken off before they go.
    platform::setPumpHook({});
    EXPECT_TRUE(clicked);
    // No menu answer was queued: the click must not open the menu at all while the batch is
    // running.
    EXPECT_TRUE(dialogs.calls().empty());
    // The placed course and both of the batch, in order: the click neither stopped the batch nor
    // swapped its course for the clicked one.
    ASSERT_EQ(w->grdthis12->rows(), 3);
    EXPECT_EQ(w->grdthis12->cellText(2, 1), a.num);
    EXPECT_EQ(w->grdthis12->cellText(3, 1), b.num);
    EXPECT_EQ(w->tabTest->currentIndex(), 0);
}

TEST_F(BlockMenuTest, BlockWhoseKeyIsInNoRowOpensNothing)
{
    place({kStats, kLaw});
    w->tabTest->setCurrentIndex(0);
    w->wiring().lists->tab1open();
    clickRow(*w->grdThis, 1);
    // Looked up before the key is changed, since afterwards blocksOf(kLaw) would find nothing.
    const int block = blocksOf(kLaw).first();
    common::Block b = board().block(block);
    // Same number, other section: the key matches neither row, so a lookup by number alone would
    // wrongly open the menu for the law course.
    b.tooltip = QStringLiteral("020.001 009");
    state().board.setBlock(block, b);
    QTest::mouseClick(w->timecommand1[size_t(block)], Qt::LeftButton);
    EXPECT_TRUE(dialogs.calls().empty());
    // The click still switches to the timetable list; it is the selection, the panel and the menu
    // that need a matching row.
    EXPECT_EQ(w->tabTest->currentIndex(), 1);
    EXPECT_TRUE(w->grdthis12->selectedRows().empty());
    EXPECT_EQ(w->labelnum->text(), kStats.num); // the panel keeps the search row's course
}

TEST_F(BlockMenuTest, SectionOfOneBlankFindsItsOwnRowNotAnotherSection)
{
    // Both courses have the same number, and the second has a single blank as its section, so its
    // key ends in two blanks. Trimming the key, or matching the number alone, would lose the
    // difference and could land on row 1.
    const Course other{QStringLiteral("030.001"), QStringLiteral("001"), QStringLiteral("철학"), QStringLiteral("목1-1")};
    const Course blank{QStringLiteral("030.001"), QStringLiteral(" "), QStringLiteral("철학"), QStringLiteral("금1-1")};
    place({other, blank});
    ASSERT_EQ(blocksOf(blank).size(), 1);
    // 4242 is not in the colour table, so finding it on a block or a row proves that the dialog's
    // answer was written there.
    menu(blank, 0, [](ScriptedDialogs &d) { d.answerColour(4242); });
    EXPECT_EQ(w->grdthis12->selectedRows(), std::vector<int>{2});
    EXPECT_EQ(w->Labelsubnum->text(), QStringLiteral(" "));
    EXPECT_EQ(coloursOf(blank), QVector<int>{4242});
    EXPECT_NE(coloursOf(other), QVector<int>{4242});
    EXPECT_EQ(w->grdthis12->cellItem(2, 1), 4242);
    EXPECT_NE(w->grdthis12->cellItem(1, 1), 4242);
}

// ---------------------------------------------------------------------------------------------
// Colour

TEST_F(BlockMenuTest, ColourDialogStartsAtTheBlocksColourAndCancelChangesNothing)
{
    place({kStats, kLaw});
    const struct {
        const char *name;
        int start;
        std::optional<int> chosen;
    } cases[] = {
        {"white, cancelled", 16777215, std::nullopt},
        {"white, chosen", 16777215, 255},
        {"dark, chosen", 16581375, 65280},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setColour(kStats, c.start);
        // The list row keeps the colour as well; it starts equal to the blocks so that a cancelled
        // dialog can be seen to leave both alone.
        w->grdthis12->setCellItem(1, 1, c.start);
        const int lawColour = coloursOf(kLaw).first();
        state().henko = QStringLiteral("N");
        menu(kStats, 0, [&c](ScriptedDialogs &d) {
            if (c.chosen)
                d.answerColour(*c.chosen);
            else
                d.cancelColour();
        });
        const DialogCall &call = dialogs.calls().back();
        EXPECT_EQ(call.kind, DialogKind::Colour);
        EXPECT_EQ(call.title, QStringLiteral("셀 색상을 선택해 주세요."));
        EXPECT_EQ(call.colour, c.start);
        EXPECT_EQ(state().CommonDialog1.DialogTitle, QStringLiteral("셀 색상을 선택해 주세요."));
        EXPECT_EQ(state().CommonDialog1.Flags, 3);
        // The colour expected afterwards: the chosen one, or the starting one when the dialog was
        // cancelled.
        const int now = c.chosen.value_or(c.start);
        EXPECT_EQ(coloursOf(kStats), (QVector<int>{now, now}));
        EXPECT_EQ(w->grdthis12->cellItem(1, 1), now);
        EXPECT_EQ(coloursOf(kLaw).first(), lawColour);
        // The click was on the first block; the last one's button shows that the course's other
        // block was recoloured on screen too.
        EXPECT_EQ(w->timecommand1[size_t(blocksOf(kStats).last())]->themeColor(), now);
        EXPECT_EQ(state().henko, c.chosen ? QStringLiteral("Y") : QStringLiteral("N"));
    }
}

// ---------------------------------------------------------------------------------------------
// Shuffle

TEST_F(BlockMenuTest, ShuffleTakesTheDrawnEntryNotShownOnTheFirstBlocks)
{
    place({kStats, kLaw});
    // Each case lists the scripted draws and the table entry the course should end with. Which of
    // the 40 draws leads to which entry follows no even split: 7 gives entry 4, 9 gives entry 10.
    const struct {
        std::initializer_list<int> draws;
        int entry;
    } cases[] = {
        {{7}, 4}, {{9}, 10}, {{2}, 6}, {{16}, 1},
        {{3, 5}, 8},  // entry 7 is the other course's colour: drawn again
        {{26, 14}, 14}, // entry 1 is the course's own colour: drawn again
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        // The course starts on entry 3, or on entry 1 in the last case so that draw 26, which
        // leads to entry 1, hits its own colour and draw 14 has to decide. The law course holds
        // entry 7 throughout, which is why draw 3 is refused.
        setColour(kStats, 999 + (c.entry == 14 ? 1 : 3));
        setColour(kLaw, 999 + 7);
        state().henko = QStringLiteral("N");
        drawsOf(c.draws);
        menu(kStats, 1);
        // A second draw must happen in the last two cases and in no other; the ending colour alone
        // would not show a needless redraw.
        EXPECT_EQ(m_draws, int(c.draws.size()));
        const int colour = 999 + c.entry;
        EXPECT_EQ(coloursOf(kStats), (QVector<int>{colour, colour}));
        EXPECT_EQ(w->grdthis12->cellItem(1, 1), colour);
        EXPECT_EQ(coloursOf(kLaw), QVector<int>{999 + 7});
        EXPECT_EQ(state().henko, QStringLiteral("Y"));
    }
}

TEST_F(BlockMenuTest, ShuffleDrawsOnceWhenEveryColourIsTaken)
{
    place({kStats});
    // With all entries the same and that colour already on the course, no draw can give a free
    // colour. Drawing until one is free would never end, so a single draw must settle it.
    state().colortable.fill(5000);
    setColour(kStats, 5000);
    drawsOf({12});
    menu(kStats, 1);
    EXPECT_EQ(m_draws, 1);
    EXPECT_EQ(coloursOf(kStats), (QVector<int>{5000, 5000}));
}

// ---------------------------------------------------------------------------------------------
// Memo

TEST_F(BlockMenuTest, MemoIsAddedChangedAndTakenOffEveryBlockOfTheCourse)
{
    place({kStats, kLaw});
    const QString stats1 = QStringLiteral("통계학") + kCR + QStringLiteral("301-101");
    const QString stats2 = QStringLiteral("통계학") + kCR + QStringLiteral("302-202");
    ASSERT_EQ(captionsOf(kStats), (QStringList{stats1, stats2}));
    const QStringList lawCaptions = captionsOf(kLaw);
    // The steps run in order on one course and build on each other: the default text of a step is
    // the memo the step before left. An empty answer with no memo changes nothing, while an empty
    // answer over a memo removes it and marks the timetable changed.
    const struct {
        const char *name;
        QString answer, defaultText;
        QStringList captions;
        QString cell;
        bool changed;
    } steps[] = {
        {"first memo, none given", QString(), QString(), {stats1, stats2}, QString(), false},
        {"first memo", QStringLiteral("시험"), QString(),
         {stats1 + kCR + QStringLiteral("시험"), stats2 + kCR + QStringLiteral("시험")}, QStringLiteral("시험"), true},
        {"changed", QStringLiteral("발표"), QStringLiteral("시험"),
         {stats1 + kCR + QStringLiteral("발표"), stats2 + kCR + QStringLiteral("발표")}, QStringLiteral("발표"), true},
        {"changed to none", QString(), QStringLiteral("발표"), {stats1, stats2}, QString(), true},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        state().henko = QStringLiteral("N");
        menu(kStats, 3, [&step](ScriptedDialogs &d) { d.answerInput(step.answer); });
        const DialogCall &call = dialogs.calls().back();
        EXPECT_EQ(call.kind, DialogKind::Input);
        EXPECT_EQ(call.text, kMemoPrompt);
        EXPECT_EQ(call.title, kMemoTitle);
        EXPECT_EQ(call.defaultText, step.defaultText);
        EXPECT_EQ(captionsOf(kStats), step.captions);
        EXPECT_EQ(w->timecommand1[size_t(blocksOf(kStats).last())]->caption(), step.captions.last());
        // Column 13 of the course's row holds the memo itself, without the name and room of the
        // captions.
        EXPECT_EQ(w->grdthis12->cellText(1, 13), step.cell);
        // The first step never writes the cell, so its alignment is not checked.
        if (step.changed) {
            EXPECT_EQ(w->grdthis12->cellAlignment(1, 13), platform::CellAlign::Centre);
        }
        EXPECT_EQ(captionsOf(kLaw), lawCaptions);
        EXPECT_EQ(state().henko, step.changed ? QStringLiteral("Y") : QStringLiteral("N"));
    }
}

TEST_F(BlockMenuTest, CancelLeavesTheMemoTheCellAndTheChangedFlagAlone)
{
    place({kStats});
    const QString stats1 = QStringLiteral("통계학") + kCR + QStringLiteral("301-101");
    const QString stats2 = QStringLiteral("통계학") + kCR + QStringLiteral("302-202");
    // Cancelled before any memo: nothing written.
    state().henko = QStringLiteral("N");
    // Cancelling is not the same as answering with an empty text: the second takes an existing
    // memo off, the first must leave it. Before any memo the two look alike, so the case that
    // tells them apart is the cancel further down.
    menu(kStats, 3, [](ScriptedDialogs &d) { d.cancelInput(); });
    EXPECT_EQ(dialogs.calls().back().kind, DialogKind::Input);
    EXPECT_EQ(captionsOf(kStats), (QStringList{stats1, stats2}));
    EXPECT_TRUE(w->grdthis12->cellText(1, 13).isEmpty());
    EXPECT_EQ(state().henko, QStringLiteral("N"));

    menu(kStats, 3, [](ScriptedDialogs &d) { d.answerInput(QStringLiteral("시험")); });
    const QStringList withMemo{stats1 + kCR + QStringLiteral("시험"), stats2 + kCR + QStringLiteral("시험")};
    ASSERT_EQ(captionsOf(kStats), withMemo);
    // Cancelled over a memo: the memo stays on every block and in the list, and the timetable
    // is not marked changed.
    state().henko = QStringLiteral("N");
    menu(kStats, 3, [](ScriptedDialogs &d) { d.cancelInput(); });
    const DialogCall &call = dialogs.calls().back();
    EXPECT_EQ(call.kind, DialogKind::Input);
    EXPECT_EQ(call.defaultText, QStringLiteral("시험"));
    EXPECT_EQ(captionsOf(kStats), withMemo);
    EXPECT_EQ(w->timecommand1[size_t(blocksOf(kStats).last())]->caption(), withMemo.last());
    EXPECT_EQ(w->grdthis12->cellText(1, 13), QStringLiteral("시험"));
    EXPECT_EQ(state().henko, QStringLiteral("N"));
}

// ---------------------------------------------------------------------------------------------
// Removal

TEST_F(BlockMenuTest, RemovalAsksAndTakesTheClickedCourseOff)
{
    place({kStats, kLaw});
    // No comes first and must leave the course in place: the second pass clicks its block again,
    // which needs blocksOf to find one.
    for (const platform::MsgResult answer : {platform::vbNo, platform::vbYes}) {
        SCOPED_TRACE(answer);
        menu(kLaw, 4, [answer](ScriptedDialogs &d) { d.answer(answer); });
        expectMessage(dialogs.calls().back(), QStringLiteral("정말 이 강의을 시간표에서 지우시겠습니까?"),
                      QStringLiteral("넣은 강의에서 빼기"), MsgButtons::YesNo, MsgIcon::None);
    }
    ASSERT_EQ(w->grdthis12->rows(), 1);
    EXPECT_EQ(w->grdthis12->cellText(1, 1), kStats.num);
    EXPECT_TRUE(blocksOf(kLaw).isEmpty());
    EXPECT_EQ(blocksOf(kStats).size(), 2);
    // Names the removed course by its key; the refused attempt has added nothing.
    EXPECT_EQ(state().undolog, QStringLiteral("command3/020.001 002/"));
}
