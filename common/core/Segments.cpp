#include "common/core/Segments.h"

#include "common/core/Board.h"
#include "common/core/Text.h"


#include <algorithm>
#include <array>

namespace common {

namespace {

constexpr int kRows = common::Board::kRows;
constexpr int kFirstDay = common::Board::kFirstDay;
constexpr int kDays = common::Board::kLastDay - common::Board::kFirstDay + 1;

bool onGrid(int row) { return boardShowsRow(row); }

// The cells of the grid as the plan goes: the cells before the course, then each segment's.
class Overlay
{
public:
    explicit Overlay(const CellKeys &before)
    {
        for (int r = 1; r <= kRows; ++r)
            for (int c = 0; c < kDays; ++c)
                m_keys[size_t(r - 1)][size_t(c)] = before ? before(r, c + kFirstDay) : QString();
    }
    QString at(int row, int col) const
    {
        if (!onGrid(row) || col < kFirstDay || col >= kFirstDay + kDays)
            return QString();
        return m_keys[size_t(row - 1)][size_t(col - kFirstDay)];
    }
    void set(int row, int col, const QString &key)
    {
        if (onGrid(row) && col >= kFirstDay && col < kFirstDay + kDays)
            m_keys[size_t(row - 1)][size_t(col - kFirstDay)] = key;
    }

private:
    std::array<std::array<QString, kDays>, kRows> m_keys{};
};

void addRow(SegmentPlan &seg, int row)
{
    if (onGrid(row))
        seg.rows.append(row);
}

// The rows of a range the board does not show: those before row 1 and those after the last.
void noteUnshown(SegmentPlan &seg, long long first, long long last)
{
    if (last < first)
        return;
    if (first < 1)
        seg.unshown.append({first, std::min(last, 0LL)});
    if (last > kRows)
        seg.unshown.append({std::max(first, (long long)kRows + 1), last});
}

// The rows of a list the board does not show, gathered into runs from the top.
void noteUnshown(SegmentPlan &seg, QVector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int r : rows) {
        if (onGrid(r))
            continue;
        if (!seg.unshown.isEmpty() && seg.unshown.last().last == r - 1)
            seg.unshown.last().last = r;
        else
            seg.unshown.append({r, r});
    }
}

const char *const kDayNames[] = {"월요일", "화요일", "수요일", "목요일", "금요일", "토요일"};

} // namespace

bool boardShowsRow(long long row) { return row >= 1 && row <= kRows; }

std::optional<PlannedRows> shownPart(long long first, long long last)
{
    if (last < 1 || first > kRows || last < first)
        return std::nullopt;
    return PlannedRows{int(std::max(first, 1LL)), int(std::min(last, (long long)kRows))};
}

QString dayName(int column)
{
    if (column < kFirstDay || column >= kFirstDay + kDays)
        return QString();
    return QString::fromUtf8(kDayNames[column - kFirstDay]);
}

RowSpan SegmentPlan::meetingOf(const PlannedBlock &block) const
{
    RowSpan meeting{block.first, block.last};
    for (const RowSpan &cut : unshown) {
        if (block.last == kRows && cut.first == kRows + 1)
            meeting.last = cut.last;
        if (block.first == 1 && cut.last == 0)
            meeting.first = cut.first;
    }
    return meeting;
}

QStringList CoursePlan::unshownTimes() const
{
    QStringList out;
    for (const SegmentPlan &seg : segments) {
        if (seg.column == 0)
            continue;
        for (const RowSpan &cut : seg.unshown)
            out << dayName(seg.column) + QLatin1Char(' ') + rowClock(cut.first) + QLatin1Char('~') +
                       rowEndClock(cut.last);
    }
    for (const Meeting &m : offBoard)
        out << meetingText(m);
    return out;
}

int dayColumn(const QString &letter) { return boardColumnOf(weekdayOf(letter)); }

int CoursePlan::blockCount() const
{
    int n = 0;
    for (const SegmentPlan &s : segments)
        n += int(s.blocks.size());
    return n;
}

Runs scanRuns(const std::function<QString(int row)> &textAt, int min, int max)
{
    Runs out;
    if (min > max)
        return out;
    // A run ends at the first row whose text differs from the next one's.
    auto scan = [&](int start) -> std::pair<int, bool> {
        for (int r = start; r <= max - 1; ++r)
            if (textAt(r) != textAt(r + 1))
                return {r, true};
        return {max, false};
    };
    const QString key = textAt(min);
    auto [end, broken] = scan(min);
    out.runs.append({min, end});
    while (broken) {
        if (out.runs.size() == 3) {
            out.fourth = true;
            break;
        }
        int start = 0;
        for (int r = end + 1; r <= max; ++r) {
            if (textAt(r) == key) {
                start = r;
                break;
            }
        }
        if (start == 0)
            break; // the rest of the column lies past the grid
        std::tie(end, broken) = scan(start);
        out.runs.append({start, end});
    }
    return out;
}

CoursePlan planCourse(const QString &timeText, const QString &key, Reading reading,
                      const CellKeys &before)
{
    CoursePlan plan;
    Overlay cells(before);
    const QVector<TimeSegment> segments = readTimeText(timeText);
    const bool preview = reading == Reading::Preview;
    QVector<QPair<int, QPair<long long, long long>>> ranges; // the ranges already planned
    for (int i = 0; i < segments.size(); ++i) {
        const TimeSegment &read = segments.at(i);
        SegmentPlan seg;
        seg.column = read.column();
        if (!read.isMeeting()) {
            // Text of the cell that is no time ("수５,６", "월-3", "월3a") is passed over and
            // named at the add, wherever it stands: a strict reading that failed on it would
            // leave the course unselectable. A day letter alone is no such text.
            if (preview && read.text.size() == 1 && weekdayOf(read.text) >= 0) {
                plan.failedAt = i;
                return plan;
            }
            plan.unread << read.text;
            plan.segments.append(seg);
            continue;
        }
        if (seg.column == 0) {
            // A day the board has no column for: never drawn on another day, and named.
            for (const Meeting &m : meetingsOf(QVector<TimeSegment>{read}))
                plan.offBoard << m;
            plan.segments.append(seg);
            continue;
        }
        if (read.form == TimeSegment::Form::Range) {
            seg.range = true;
            const long long first = read.first, last = read.last;
            // One meeting written twice is one meeting: its block is not drawn over itself.
            const QPair<int, QPair<long long, long long>> same{seg.column, {first, last}};
            if (ranges.contains(same)) {
                plan.segments.append(seg);
                continue;
            }
            ranges << same;
            // Only the rows the board has: those past it are noted below, not walked.
            for (long long r = std::max(first, 1LL); r <= std::min(last, (long long)kRows); ++r) {
                addRow(seg, int(r));
                cells.set(int(r), seg.column, key);
            }
            // The first two rows get the key once more. On the timetable a one-row segment
            // has one such row, so that a cell below it (another course's) is never written;
            // the preview's scratch cells belong to no course, and there the row below takes
            // the key too and joins a later run of the same day.
            for (long long r : {first, first + 1}) {
                if (!boardShowsRow(r) || (!preview && r > last))
                    continue;
                seg.markedRows.append(int(r));
                cells.set(int(r), seg.column, key);
            }
            noteUnshown(seg, first, last);
            // A start on the board keeps its block, one of no height (a length of 0) too; a
            // start before it has its block from the board's first row.
            if (boardShowsRow(first))
                seg.blocks.append({seg.column, int(first), int(std::min(last, (long long)kRows))});
            else if (const std::optional<PlannedRows> shown = shownPart(first, last))
                seg.blocks.append({seg.column, shown->first, shown->last});
            plan.segments.append(seg);
            continue;
        }

        // A list: each item's rows, in the order written, as the reader gives them.
        const QVector<RowSpan> &items = read.items;
        long long min = items.at(0).first;
        long long max = 0;
        QVector<int> listed;
        for (const RowSpan &item : items) {
            min = std::min(min, item.first);
            max = std::max(max, item.last);
            for (long long r = item.first; r <= item.last; ++r) {
                addRow(seg, int(r));
                listed.append(int(r));
                cells.set(int(r), seg.column, key);
            }
        }
        for (long long r = items.at(0).first; r <= items.at(0).last; ++r)
            if (onGrid(int(r)))
                seg.markedRows.append(int(r));
        noteUnshown(seg, listed);
        // Periods before the grid: the runs start at the first row the board shows.
        if (min < 1 && !seg.rows.isEmpty())
            min = *std::min_element(seg.rows.begin(), seg.rows.end());
        if (boardShowsRow(min)) {
            const int col = seg.column;
            const Runs runs = scanRuns([&cells, col](int r) { return cells.at(r, col); }, int(min),
                                       int(std::min(max, (long long)kRows)));
            for (const auto &run : runs.runs)
                seg.blocks.append({col, run.first, run.second});
            seg.fourthRun = runs.fourth;
        }
        plan.segments.append(seg);
    }
    return plan;
}

std::optional<Clash> firstClash(const CoursePlan &plan, const CellKeys &before)
{
    for (const SegmentPlan &seg : plan.segments)
        for (int r : seg.rows)
            if (!before(r, seg.column).isEmpty())
                return Clash{r, seg.column};
    return std::nullopt;
}

} // namespace common
