// How a course's time text lands on the week grid: the segment rule (day letter to column,
// START-LENGTH or a list of periods to rows), and the one plan that the cell check, the block
// drawing and the selection preview all follow, so that they visit exactly the same cells.
#pragma once

#include "common/core/TimeText.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

namespace common {

// Column of the week grid for a day letter: 월 2 … 토 7; 0 for any other text.
int dayColumn(const QString &letter);

// Both read a time by the one reader, which never turns a text that is no time into a time.
// Both pass over such a segment: it is text of the course's cell that is no time, which the add
// names, and a course that holds some is selected, previewed and added like any other. The
// preview takes its failure path on a day letter alone (a segment no cell keeps: the selection
// leaves out every piece shorter than two characters before it previews).
enum class Reading { Placement, Preview };

struct PlannedBlock {
    int column = 0;
    int first = 0, last = 0; // rows; last < first gives a block of no height
    bool operator==(const PlannedBlock &) const = default;
};

// Rows of the board, 1 to 28.
struct PlannedRows {
    int first = 0, last = 0;
    bool operator==(const PlannedRows &) const = default;
};

// The one rule of what the board can show of a time: its rows 1 to 28, 08:00 to 22:00. The
// plan, and with it the cell check, the drawing and the preview, keeps to these rows; a time
// that reaches past them keeps its whole length where nothing stops it (the calendar export),
// and the person is told what the board leaves out.
bool boardShowsRow(long long row);
// The rows of first..last that the board shows; nothing when it shows none of them.
std::optional<PlannedRows> shownPart(long long first, long long last);
// The day's name for a day column (2 월요일 … 7 토요일); empty for any other column.
QString dayName(int column);

struct SegmentPlan {
    int column = 0;            // 0: a first segment with a foreign day letter, left out
    bool range = false;        // START-LENGTH; otherwise a list of periods
    QVector<int> rows;         // the cells it takes, in the order they are visited (rows 1..28)
    QVector<int> markedRows;   // rows that get the key once more: on the timetable the ones
                               // that show it; in the preview also the row below a one-row range
    QVector<PlannedBlock> blocks;
    bool fourthRun = false;    // a list with more runs than three: the rest gets no block
    // The rows of its time that the board cannot show, in runs from the top.
    QVector<RowSpan> unshown;
    // The rows of the meeting a block of this segment stands for: the block's rows and the
    // unshown rows that carry it on past the grid's first or last row.
    RowSpan meetingOf(const PlannedBlock &block) const;
};

struct CoursePlan {
    QVector<SegmentPlan> segments;
    // Preview only: the segment that is a day letter alone (an empty list); -1 when none is.
    // Segments before it are planned and drawn; the preview then takes its failure path.
    int failedAt = -1;
    // Meetings on a day the board has no column for (Sunday), and the segments that are not
    // meetings at all: neither takes a cell or a block.
    QVector<Meeting> offBoard;
    QStringList unread;
    int blockCount() const;
    // What the board leaves out of the time, one line a run: "월요일 22:00~23:00", a Sunday
    // meeting whole.
    QStringList unshownTimes() const;
};

// The course key of a cell (row 1..28, column 2..7) before this course; empty means free.
using CellKeys = std::function<QString(int row, int col)>;

// Plans a course: every segment of `timeText` (split at single blanks) in text order, its cells,
// and its blocks, one per run of rows that hold `key` once the segments before it are written
// over `before`. Rows the board does not show take no cell and are noted as unshown; a block
// covers the shown part of its meeting. A Sunday meeting and a segment that is not a meeting
// take no cell and no block (they are noted instead), and a range written twice is planned once.
CoursePlan planCourse(const QString &timeText, const QString &key, Reading reading,
                      const CellKeys &before);

struct Clash {
    int row = 0, col = 0;
};
// The first cell of the plan, in visiting order, that `before` holds.
std::optional<Clash> firstClash(const CoursePlan &plan, const CellKeys &before);

// Cuts rows min..max of a column into runs of rows that hold the text of row `min`, from the
// top: at most three runs, and whether a fourth was there.
struct Runs {
    QVector<QPair<int, int>> runs;
    bool fourth = false;
};
Runs scanRuns(const std::function<QString(int row)> &textAt, int min, int max);

} // namespace common
