// Timetable editing on the real main window: an add batch of 15 search rows (two meetings each),
// the undo that takes the batch off again and the redo that puts it back, pumps included.
// Beside them, the floor: the same 15 courses normalised and planned, their cells written and
// their list rows copied between two row stores, without widgets, handlers or pumps.
#include "app/Wiring.h"
#include "app/core/Install.h"
#include "app/frmDemo.h"
#include "lists/core/CourseDetail.h"
#include "platform/Grid.h"
#include "platform/core/GridData.h"
#include "timetable/TimetableEditing.h"
#include "common/core/Segments.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

constexpr int kCourses = 15;

// Row i of the search list: two meetings of an hour and a half on a pair of days, no clash.
QStringList courseRow(int i)
{
    static const QString pairs[] = {QStringLiteral("월수"), QStringLiteral("화목"), QStringLiteral("금토")};
    const QString &days = pairs[i % 3];
    const QString start = QString::number(1 + 1.5 * (i / 3));
    const QString time = days.mid(0, 1) + start + QStringLiteral("-1.5 ") + days.mid(1, 1) + start + QStringLiteral("-1.5");
    return {QStringLiteral("%1.001").arg(100 + i), QStringLiteral("001"), QStringLiteral("과목 %1").arg(i),
            QStringLiteral("교수"), QStringLiteral("1"), QStringLiteral("전공"), QStringLiteral("3학점"), time,
            QStringLiteral("301-101"), QStringLiteral("영역"), QStringLiteral("40(12)"), QStringLiteral("비고"),
            QStringLiteral("3.5")};
}

std::unique_ptr<app::frmDemo> startWindow()
{
    app::installDataFolder();
    auto w = std::make_unique<app::frmDemo>();
    w->wiring().startupChecks = [] { return true; };
    if (!w->Load())
        return nullptr;
    w->state().catyear = QStringLiteral("2024");
    w->state().catterm = QStringLiteral("1");
    w->grdThis->setMultiSelect(true);
    for (int i = 0; i < kCourses; ++i) {
        const QStringList cells = courseRow(i);
        for (int c = 1; c <= cells.size(); ++c)
            w->grdThis->setCellText(i + 1, c, cells[c - 1]);
    }
    return w;
}

// An empty timetable, the 15 search rows chosen and the first shown, as a person leaves them.
void emptyTimetable(app::frmDemo &w)
{
    common::MainState &s = w.state();
    w.grdthis12->clear();
    w.grdthisrecycle->clear();
    for (int i = 1; i <= 64; ++i)
        s.board.freeBlock(i);
    for (int r = 1; r <= 28; ++r)
        for (int c = 2; c <= 7; ++c)
            s.board.clearCell(r, c);
    s.setChoclass(0);
    s.setChonum(0);
    s.realclass = s.controlhap = 0;
    s.undolog.clear();
    w.grdThis->clearSelection();
    for (int r = 1; r <= kCourses; ++r)
        w.grdThis->setRowSelected(r, true);
    s.setDetail(common::Detail::labelnum, w.grdThis->cellText(1, 1));
}

enum class Step { Add, Undo, Redo };

void runEditing(benchmark::State &state, Step measured)
{
    const auto w = startWindow();
    if (!w) {
        state.SkipWithError("start-up failed");
        return;
    }
    timetable::TimetableEditing &editing = *w->wiring().editing;
    int listed = -1;
    for (auto _ : state) {
        state.PauseTiming();
        emptyTimetable(*w);
        if (measured != Step::Add)
            editing.command2_Click();
        if (measured == Step::Redo)
            editing.undo();
        state.ResumeTiming();
        if (measured == Step::Add)
            editing.command2_Click();
        else
            editing.undo();
        listed = w->grdthis12->rows();
    }
    // The add and the redo leave 15 courses of 30 blocks, the undo none.
    const int expected = measured == Step::Undo ? 0 : kCourses;
    if (listed != expected || w->state().controlhap != 2 * expected)
        state.SkipWithError("the batch did not leave the timetable it should");
    state.counters["courses"] = kCourses;
}

void BM_EditingAdd15(benchmark::State &state) { runEditing(state, Step::Add); }
void BM_EditingUndo15(benchmark::State &state) { runEditing(state, Step::Undo); }
void BM_EditingRedo15(benchmark::State &state) { runEditing(state, Step::Redo); }
BENCHMARK(BM_EditingAdd15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditingUndo15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditingRedo15)->Unit(benchmark::kMillisecond);

void BM_EditingFloor(benchmark::State &state)
{
    QVector<QStringList> rows;
    for (int i = 0; i < kCourses; ++i)
        rows << courseRow(i);
    int blocks = 0;
    for (auto _ : state) {
        std::array<std::array<QString, 6>, 28> cells{};
        platform::GridData list, recycle;
        for (platform::GridData *g : {&list, &recycle})
            for (int c = 1; c <= 13; ++c)
                g->addColumn(QString::number(c), QString());
        blocks = 0;
        for (int i = 0; i < kCourses; ++i) {
            const QStringList &row = rows.at(i);
            const QString key = row[0] + row[1];
            const lists::NormalisedTime t = lists::normaliseTime(row[7], row[8]);
            const common::CoursePlan plan = common::planCourse(
                t.text, key, common::Reading::Placement,
                [&cells](int r, int c) { return cells[size_t(r - 1)][size_t(c - 2)]; });
            for (const common::SegmentPlan &seg : plan.segments)
                for (int r : seg.rows)
                    cells[size_t(r - 1)][size_t(seg.column - 2)] = key;
            blocks += plan.blockCount();
            for (int c = 1; c <= 13; ++c)
                list.setText(i + 1, c, row[c - 1]);
        }
        for (int r = 1; r <= kCourses; ++r)
            for (int c = 1; c <= 13; ++c)
                recycle.setText(r, c, list.text(r, c));
        benchmark::DoNotOptimize(cells);
        benchmark::DoNotOptimize(recycle);
    }
    state.counters["blocks"] = blocks;
}
BENCHMARK(BM_EditingFloor)->Unit(benchmark::kMillisecond);

} // namespace
