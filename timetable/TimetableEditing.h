// Timetable editing: the add command, the removal of courses, the undo and redo of the last
// batch, the clicks on the timetable grid, the blocks' clicks and menu, user-defined blocks and
// the course edit. The placement itself is the board's; the lists' selection handlers bring
// each course into the detail panel.
#pragma once

#include "common/core/MainState.h"
#include "timetable/core/CourseEdit.h"

#include <functional>

class QTabBar;
class QWidget;

namespace platform {
class Grid;
}

namespace timetable {

struct EditingHost {
    common::MainState &state;       // counters, flags, journal, the current course, the board
    platform::Grid &grdThis;        // search results: a source of the add command (tab 1)
    platform::Grid &grdthis12;      // the timetable list
    platform::Grid &grdthisi;       // favourites: a source of the add command (tab 3)
    platform::Grid &grdthisrecycle; // the rows the last removal batch took off
    platform::Grid &grdthis2;       // the timetable grid; its column 1 holds the row labels
    QTabBar &tabTest;               // the list in front: tab 1, 2 or 3
    const int &screenmode;          // 1280, or 1024 while a batch runs
    QWidget *owner = nullptr;       // the window that owns the message boxes
    std::function<void(int mode)> setscreenmode{};
    // The board's add path for the course of the detail panel.
    std::function<void()> addtotimetable{};
    // The lists' selection handlers: each makes a row of its list the current course.
    std::function<void(int row, int col)> grdThis_SelectionChange{};
    std::function<void(int row, int col)> grdthisi_SelectionChange{};
    std::function<void(int row, int col)> grdthis12_SelectionChange{};
    // The search panel's area box follows the course shown.
    std::function<void()> areapicker{};
    // The campus navigator follows a new room text.
    std::function<void()> Labelwhere_Change{};
    // The time-slot picker opened with one more cell (row 1..28, column 2..7) marked.
    std::function<void(int row, int col)> timePickerCell{};
    // The timetable area; the block menu opens at a block, below the area's Top in its parent.
    QWidget *backbox = nullptr;
    // Bring the search list or the timetable list to the front; the caller selects the tab.
    std::function<void()> tab1open{};
    std::function<void()> tab2open{};
    // Block i (0 to 80) takes the keyboard focus.
    std::function<void(int index)> focusBlock{};
    // Timer11: a right press on a block opens its menu at the timer's next tick.
    std::function<void()> armTimer11{};
};

class TimetableEditing
{
public:
    explicit TimetableEditing(EditingHost host);

    // "이 강의를 넣기": adds the selected rows of the list in front, one batch in the journal;
    // in a replay (howloading "Y") it then adds the course of the detail panel.
    void command2_Click();
    // "이 강의를 빼기": removes the selected rows of the timetable list, last first.
    void command3_Click();
    // Takes row `listrow` of the timetable list, whose course the panel shows, off the
    // timetable; the caller has opened the journal and emptied grdthisrecycle.
    void removecourse();
    // "시간표 입력 되돌리기": takes the last added batch off again, or puts the last removed
    // batch back.
    void undo();
    // A person chose a cell of the timetable grid.
    void grdthis2_SelectionChange(int row, int col);
    // A double-click on the timetable grid: the picker on a day cell, the other row labels on
    // the period column.
    void grdthis2_DblClick();

    // An add, removal, undo, redo or replay is under way: the lists take no selection from a
    // person.
    bool batchRunning() const;

    // ---- the blocks (timetable/BlockMenu.cpp) ----
    // A click on block i: a preview block adds the previewed course; a placed block shows its
    // course from the timetable list and opens the block menu at the block.
    void timecommand1_Click(int index);
    // A press on block i: the block takes the focus; the right button has Timer11 open the
    // block's menu.
    void timecommand1_MouseDown(int index, int button);
    // Timer11's tick: the click of the block pressed last with the right button, the focus left
    // on the block.
    void Timer11_Timer();
    // The block menu: 0 colour, 1 shuffled colour, 3 memo, 4 removal; 2 is its separator.
    void MNUContext_Click(int item);

    // ---- user-defined blocks and the course edit (timetable/UserBlocks.cpp) ----
    // "사용자 정의 시간대 입력": the dialog for a new user-defined block, unless all ten are placed.
    void ButtonPlus4_Click();
    // The search list's "강의 정보 직접 수정": the selected row handed over to the course edit
    // dialog; refused with several rows selected, nothing with none.
    void listEditCourse();
    // The row the last course edit started from (editnum … editbigo).
    const CourseEdit &handover() const { return m_handover; }

private:
    bool addBatch(platform::Grid &list, int &sourceRow, const std::function<void(int, int)> &handler);
    bool panelShows(const QString &num, const QString &sub) const;
    void undoAdd();
    void redoRemoval();
    void restoreMemo(const QString &memo);
    void highlightShownRow();
    void showListRow(int row);
    void setWhere(const QString &text);

    void blockClick(int index, bool byTimer);
    int findBlockRow(const QString &tooltip);
    void chooseColour();
    void shuffleColour();
    void writeMemo();
    void askRemoval();
    void recolour(const QString &tooltip, int row, int colour);
    QString panelTooltip() const;
    bool listsBusy() const;
    void writeUserBlock(const QString &name, const QString &time, const QString &room, int colour);

    // Switches the mode to 1024 for a batch when it is 1280, and back at the batch's end.
    class BatchMode;

    EditingHost m_host;
    CourseEdit m_handover;
    // A block click or menu item is at work; a block click served by its pumps does nothing.
    bool m_blockBusy = false;
    // grdthisrecycle holds its rows last first (the remove command's order) rather than in the
    // order they stood in the list (the undo of an add's).
    bool m_recycleLastFirst = true;
};

} // namespace timetable
