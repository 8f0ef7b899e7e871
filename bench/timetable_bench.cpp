// Replaying a full timetable onto the board of the real main window: 15 courses of six meetings
// and 10 user blocks through the add path, pumps included. Beside it, the floor: the plans of
// the same 25 entries, the cell and block work without the widgets, the pumps or the messages.
#include "app/Wiring.h"
#include "app/core/Install.h"
#include "app/frmDemo.h"
#include "platform/Grid.h"
#include "timetable/TimetableBoard.h"
#include "common/core/Merge.h"
#include "common/core/Segments.h"

#include <benchmark/benchmark.h>

namespace {

// One course or user block as the strings the grid and the add path take. The time holds
// space-separated segments of day, start and length, and num joined with sub is the key under
// which the floor marks cells.
struct Entry {
    QString num, sub, name, time, hak;
};

// Courses of three half-hour meetings on each of two days (merged into one block a day), and
// user blocks of one hour on the afternoons: 40 blocks in all, no clash.
QVector<Entry> timetableEntries()
{
    static const QString days = QStringLiteral("월화수목금토");
    QVector<Entry> out;
    // Three courses share each start and take a day pair each: i = 4 gives 수 and 목 from 1.5, so
    // its meetings are at 1.5, 2 and 2.5. The last start is 6, so courses end by 7.5, before the
    // user blocks begin at 8.
    for (int i = 0; i < 15; ++i) {
        const QString d1 = days.mid(2 * (i % 3), 1), d2 = days.mid(2 * (i % 3) + 1, 1);
        const double s = 1.5 * (i / 3);
        QStringList segs;
        for (const QString &d : {d1, d2})
            for (int k = 0; k < 3; ++k)
                segs << d + QString::number(s + 0.5 * k) + QStringLiteral("-0.5");
        out.append({QStringLiteral("%1.1").arg(1000 + i), QStringLiteral("001"), QStringLiteral("과목 %1").arg(i),
                    segs.join(QLatin1Char(' ')), QStringLiteral("3학점")});
    }
    // One block goes on each of the six days at 8, then the remaining four go on the first four
    // days at 9: k = 7 becomes 화9-1.
    for (int k = 0; k < 10; ++k)
        out.append({QStringLiteral("999.999"), QStringLiteral("%1").arg(k + 1, 3, 10, QLatin1Char('0')),
                    QStringLiteral("개인 %1").arg(k), days.mid(k % 6, 1) + QString::number(8 + k / 6) + QStringLiteral("-1"),
                    QStringLiteral("0학점")});
    return out;
}

void BM_TimetableReplay(benchmark::State &state)
{
    app::installDataFolder();
    app::frmDemo w;
    w.wiring().startupChecks = [] { return true; };
    if (!w.Load()) {
        state.SkipWithError("start-up failed");
        return;
    }
    common::MainState &s = w.state();
    const QVector<Entry> entries = timetableEntries();
    for (int r = 0; r < entries.size(); ++r) {
        const Entry &e = entries.at(r);
        // The order is that of grid columns 1 to 12, so the time lands in column 8. Grid rows
        // start at 1 too, which is why entry r sits in row r + 1 here and in the replay.
        const QString cells[] = {e.num, e.sub, e.name, QStringLiteral("교수"), QStringLiteral("1"),
                                 QStringLiteral("전공"), e.hak, e.time, QStringLiteral("301-101"),
                                 QStringLiteral("영역"), QStringLiteral("40(12)"), QString()};
        for (int c = 1; c <= 12; ++c)
            w.grdthis12->setCellText(r + 1, c, cells[c - 1]);
        w.grdthis12->setCellItem(r + 1, 1, 0x8080FF);
    }
    int placed = 0;
    for (auto _ : state) {
        // Emptying the board stays outside the measured time. Without it, a second replay would
        // meet the blocks of the first in its cells.
        state.PauseTiming();
        for (int i = 1; i <= 64; ++i)
            s.board.freeBlock(i);
        for (int r = 1; r <= 28; ++r)
            for (int c = 2; c <= 7; ++c)
                s.board.clearCell(r, c);
        s.setChoclass(0);
        s.setChonum(0);
        s.realclass = s.controlhap = 0;
        for (common::SlotMarks &m : s.btime)
            m = {};
        state.ResumeTiming();

        s.howloading = QStringLiteral("Y");
        s.undolog = QStringLiteral("command2/");
        for (int r = 0; r < entries.size(); ++r) {
            const Entry &e = entries.at(r);
            w.grdthis12->setSelectedRow(r + 1);
            // addtotimetable takes no arguments, so the selected row and these details must be set
            // for each entry before the call.
            s.setDetail(common::Detail::labelnum, e.num);
            s.setDetail(common::Detail::Labelsubnum, e.sub);
            s.setDetail(common::Detail::Labelname, e.name);
            s.setDetail(common::Detail::Labeltimex, e.time);
            s.setDetail(common::Detail::Labelwhere, QStringLiteral("301-101"));
            w.wiring().board->addtotimetable();
        }
        s.howloading = QStringLiteral("N");
        // The counter was zeroed before this replay, so it holds one replay's blocks and not a
        // running total.
        placed = s.controlhap;
    }
    // 15 courses on two days each and 10 user blocks make 15 * 2 + 10 = 40. With fewer, the time
    // would stand for less work than the floor's.
    if (placed != 40)
        state.SkipWithError("the replay did not place every block");
    state.counters["blocks"] = placed;
}
BENCHMARK(BM_TimetableReplay)->Unit(benchmark::kMillisecond);

void BM_TimetableReplayFloor(benchmark::State &state)
{
    const QVector<Entry> entries = timetableEntries();
    int blocks = 0;
    for (auto _ : state) {
        // Starts empty in each iteration. Board rows 1 to 28 and columns 2 to 7 map to indexes 0
        // to 27 and 0 to 5.
        std::array<std::array<QString, 6>, 28> cells{};
        blocks = 0;
        for (const Entry &e : entries) {
            const QString time = common::mergeSegments(e.time, QStringLiteral("301-101"));
            const common::CoursePlan plan = common::planCourse(
                time, e.num + e.sub, common::Reading::Placement,
                [&cells](int r, int c) { return cells[size_t(r - 1)][size_t(c - 2)]; });
            // Marking the planned cells lets the lookup given to planCourse show them to later
            // entries.
            for (const common::SegmentPlan &seg : plan.segments)
                for (int r : seg.rows)
                    cells[size_t(r - 1)][size_t(seg.column - 2)] = e.num + e.sub;
            blocks += plan.blockCount();
        }
        benchmark::DoNotOptimize(cells);
    }
    state.counters["blocks"] = blocks;
}
BENCHMARK(BM_TimetableReplayFloor)->Unit(benchmark::kMillisecond);

} // namespace
