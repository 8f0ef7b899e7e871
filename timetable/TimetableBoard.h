// The timetable board's component: the add path (addtotimetable, placecourse), the selection
// preview (previewcourse) and the room of each block (forsplitnum). It draws into the board of
// the shared state; the grid and the block widgets follow the board.
#pragma once

#include "common/core/MainState.h"
#include "common/core/Segments.h"

class QTabBar;
class QWidget;

namespace platform {
class Grid;
}

namespace timetable {

struct TimetableHost {
    common::MainState &state;     // counters, flags, the current course, the board, catyear/catterm
    platform::Grid &grdThis;      // search results: the source row of an add from tab 1
    platform::Grid &grdthis12;    // the timetable list: one row per placed entry
    platform::Grid &grdthisi;     // favourites: the source row of an add from tab 3
    platform::Grid &grdthis3;     // the hidden scratch grid the preview writes its cells into
    QTabBar &tabTest;             // the list in front: tab 1, 2 or 3
    const int &gridtop;           // the vertical offset of every block
    QWidget *owner = nullptr;     // the window that owns the message boxes
};

class TimetableBoard
{
public:
    explicit TimetableBoard(TimetableHost host);

    // Puts the course of the detail panel into the timetable: refuses, asks or merges, and
    // places it.
    void addtotimetable();
    // Places the course of the detail panel completely (cells, blocks, counters, list row) and
    // journals it, or refuses it with a message and changes nothing of the timetable or the
    // journal.
    void placecourse() { place(Journalled::Yes); }
    // Draws the course of the detail panel on the preview blocks 66 to 80 in `colour`. False
    // when it ended on its failure path (blocks hidden, the warning shown).
    bool previewcourse(int colour);
    // The index into roomlist of the room for meeting n (from 0) of the course; lengthens the
    // room list by one room, with a warning, when it is too short (more meetings than rooms).
    int forsplitnum(int n);
    // The preview put away: no preview block in use, blocks 66 to 80 hidden.
    void hidePreview();

private:
    enum class Journalled { Yes, No };
    void place(Journalled journalled);
    // Whether a meeting of the time shares a half hour with a meeting of a course in the
    // timetable list, on the board or not.
    bool clashesWithListed(const QString &time) const;
    struct Course;
    int selectedTab() const;
    Course currentCourse() const;
    void drawPlacedBlock(const Course &course, const common::PlannedBlock &block, const common::RowSpan &meeting,
                         int colour);
    bool drawPreviewBlock(const Course &course, int col, int first, int last, int colour);
    // The caption of a block over rows first..last of day column col: the name and the room of
    // the meeting the block stands for.
    QString roomCaption(const Course &course, int col, long long first, long long last);
    common::Block courseBlock(const Course &course, int col, int first, int last, int colour);
    void previewFailed();
    void writeListRow(platform::Grid &source, int sourceRow, int colour, bool favourite);

    TimetableHost m_host;
};

} // namespace timetable
