// Timetable editing: the add command, the removal of courses, the undo and redo of the last
// batch, and the clicks on the timetable grid. The placement itself is the board's; the lists'
// selection handlers bring each course into the detail panel.
#pragma once

#include "common/core/MainState.h"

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

private:
    bool addBatch(platform::Grid &list, int &sourceRow, const std::function<void(int, int)> &handler);
    bool panelShows(const QString &num, const QString &sub) const;
    void undoAdd();
    void redoRemoval();
    void restoreMemo(const QString &memo);
    void showListRow(int row);
    void setWhere(const QString &text);

    // Switches the mode to 1024 for a batch when it is 1280, and back at the batch's end.
    class BatchMode;

    EditingHost m_host;
};

} // namespace timetable
