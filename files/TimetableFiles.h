// The timetable files' component: the File menu's new timetable, save and open, with the
// conversion of older layouts and the replay of a loaded list through the add path.
#pragma once

#include "common/core/MainState.h"
#include "files/core/TimetableFile.h"
#include "platform/core/GridData.h"

#include <QString>

#include <functional>

class QLineEdit;
class QTabBar;
class QWidget;

namespace platform {
class Grid;
}

namespace files {

struct TimetableFilesHost {
    common::MainState &state;        // counters, flags, the journal, the board, the current course
    platform::Grid &grdThis;         // search results, emptied by a new timetable
    platform::Grid &grdthis12;       // the timetable list: what a file holds
    platform::Grid &grdthis2;        // the week grid, its period labels rewritten by a reset
    platform::Grid &grdthisrecycle;  // removed courses, emptied by a reset
    QTabBar &tabTest;                // the list in front
    QLineEdit &Area;                 // the search box, emptied and focused by a reset
    QWidget *owner = nullptr;        // the window that owns the dialogs
    // The board's: the preview put away.
    std::function<void()> hidePreview{};
    // The course lists': bring list 1 or 2 to the front (the tab is selected first).
    std::function<void()> tab1open{};
    std::function<void()> tab2open{};
    // The timetable list's selection handler: the row becomes the current course.
    std::function<void(int row, int col)> grdthis12_SelectionChange{};
    // The editing's add command; with howloading "Y" it places the current course once more.
    std::function<void()> command2_Click{};
    // The room label got a new text.
    std::function<void()> Labelwhere_Change{};
};

class TimetableFiles
{
public:
    explicit TimetableFiles(TimetableFilesHost host);

    // ---- the File menu's commands ----
    // Item 0: a new, empty timetable after the save question. False when it was cancelled or
    // could not start (a file is being opened).
    bool newTimetable();
    // Item 1: the save question, the open dialog and the read of the chosen file; only then the
    // reset, and the loaded list converted, reconciled and replayed. A cancel or a file that
    // cannot be read leaves the timetable as it was.
    void openCommand();
    // Item 2: refuses an empty list; otherwise the save dialog and the write. True when the file
    // was written (henko is then "N").
    bool saveCommand();

    // ---- the procedures ----
    // Hides the preview, asks to save a changed timetable and empties the timetable. False when
    // the person cancelled: then only the preview was put away.
    bool cleartimetable();
    // The save dialog and the write of the timetable list. True when the file was written; a
    // failed write is reported and leaves any old file as it was.
    bool savetimetable();
    // The open dialog and the read of the chosen file, kept for the open to put into the
    // timetable list. False when nothing was chosen or the file could not be read (reported);
    // tvlpath then says which.
    bool opentimetable();
    // The open from the loaded list onward (also the start-up's, for a file on the command
    // line): the older layout converted, the list reconciled, every row replayed, list 2 in
    // front, nothing left to undo.
    void openLoadedList();
    int findlayout() const;
    // Rebuilds the timetable list, as loaded, in the current layout.
    void convertlayout(int layout);
    // The file holds each time as the list showed it: read back into its stored form, so that
    // an entry the catalogue tells stays told ("목13-5" off the board, "수 14-16" one entry).
    void readStoredTimes();
    // Reconciles the loaded list with the catalogue: rows the person agrees to update are
    // updated or removed before the replay.
    void timetablecheck();
    // Places every row of the timetable list through the add path, memos included. A row it
    // refuses is taken out of the list and noted for the open's one message.
    void replaytimetable();

    // The path chosen in the last open dialog; empty after a cancel.
    const QString &tvlpath() const { return m_tvlpath; }

private:
    // The save question of a changed timetable: false when the person cancelled it, or said Yes
    // and no file was written.
    bool keepChangesAsked();
    // The reset: no course, block, counter, journal or search row left; the search list in front.
    void emptyTimetable();
    void replayLoadedList();
    void dropRowsWithoutCourse();
    void applyMemo(const QString &memo);

    TimetableFilesHost m_host;
    QString m_tvlpath;
    // The rows the open dialog's file holds, until the open puts them into the timetable list.
    platform::GridData m_loaded;
    // The rows the open under way left out, for its one message.
    QVector<LeftOutRow> m_leftOut;
};

} // namespace files
