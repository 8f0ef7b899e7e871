// A search-list row chosen in the real main window: a six-meeting course fills the panel and is
// previewed on six grey blocks, pumps included, as a held arrow key repeats it. Beside it, the
// floor: the same course's time normalised, its preview colour and its plan, without widgets.
// And a course whose export cell names thousands of meetings, chosen the same way, beside the
// reading of its cell: a selection that joins its meetings pair by pair grows with the square of
// their number.
#include "GapWatch.h"
#include "app/Wiring.h"
#include "app/core/Install.h"
#include "app/frmDemo.h"
#include "catalogue/core/Normalisers.h"
#include "lists/CourseLists.h"
#include "lists/core/CourseDetail.h"
#include "platform/Grid.h"
#include "common/core/Segments.h"

#include <benchmark/benchmark.h>

namespace {

const QString kSixMeetings = QStringLiteral("월1-1.5 화2-1.5 수3-1.5 목4-1.5 금5-1.5 토6-1.5");

// The main window loaded, its search list's first row the course of the given time.
bool loadWithCourse(app::frmDemo &w, const QString &time)
{
    app::installDataFolder();
    w.wiring().startupChecks = [] { return true; };
    if (!w.Load())
        return false;
    const QString cells[] = {QStringLiteral("1234"), QStringLiteral("01"), QStringLiteral("경영원론"),
                             QStringLiteral("홍길동"), QStringLiteral("1"), QStringLiteral("전공"),
                             QStringLiteral("3학점"), time, QStringLiteral("301-101"),
                             QStringLiteral("경영 - 전공"), QStringLiteral("40(12)"), QStringLiteral("비고"),
                             QStringLiteral("3.5")};
    for (int c = 1; c <= 13; ++c)
        w.grdThis->setCellText(1, c, cells[c - 1]);
    return true;
}

void BM_ListSelection(benchmark::State &state)
{
    app::frmDemo w;
    if (!loadWithCourse(w, kSixMeetings)) {
        state.SkipWithError("start-up failed");
        return;
    }
    for (auto _ : state)
        w.wiring().lists->grdThis_SelectionChange(1, 1);
    if (w.state().controlshap != 71)
        state.SkipWithError("the preview did not draw six blocks");
}
BENCHMARK(BM_ListSelection)->Unit(benchmark::kMillisecond);

void BM_ListSelectionFloor(benchmark::State &state)
{
    int blocks = 0;
    for (auto _ : state) {
        const lists::NormalisedTime t = lists::normaliseTime(kSixMeetings, QStringLiteral("301-101"));
        const int colour = lists::previewColour(t.text, [](int, int) { return QString(); });
        const common::CoursePlan plan =
            common::planCourse(t.text, QStringLiteral("123401"), common::Reading::Preview, {});
        blocks = plan.blockCount();
        benchmark::DoNotOptimize(colour);
    }
    state.counters["blocks"] = blocks;
}
BENCHMARK(BM_ListSelectionFloor)->Unit(benchmark::kMicrosecond);

// An export cell of about `chars` characters that names a meeting every few of them: "월1/화1/
// …/토1/월3/화3/…", the day turning at each and the period every sixth, so that the time holds
// thousands of meetings, none of which touches the one of its day before it: none are joined.
struct ManyMeetings
{
    QString cell;
    int meetings = 0;
};
ManyMeetings manyMeetingsCell(int chars)
{
    static const QString days = QStringLiteral("월화수목금토");
    ManyMeetings out;
    for (; out.cell.size() < chars; ++out.meetings)
        out.cell += days.at(out.meetings % 6) + QString::number(out.meetings / 6 % 7 * 2 + 1) + u'/';
    out.cell.chop(1);
    return out;
}

// The course of thousands of meetings chosen in the search list: the panel filled, its time
// joined and counted (no preview: the board has none for more than six meetings), pumps
// included; the longest time the window went unserved beside it. Rows: the meetings the panel's
// time holds, against those the cell names.
void BM_ListSelectionOfManyMeetings(benchmark::State &state)
{
    const ManyMeetings many = manyMeetingsCell(int(state.range(0)));
    app::frmDemo w;
    if (!loadWithCourse(w, catalogue::subnt(many.cell))) {
        state.SkipWithError("start-up failed");
        return;
    }
    benchgap::GapWatch gaps;
    gaps.start();
    for (auto _ : state)
        w.wiring().lists->grdThis_SelectionChange(1, 1);
    gaps.stop();
    state.counters["rows"] = double(w.state().detail(common::Detail::Labeltimex).caption.count(u' ') + 1);
    state.counters["expected_rows"] = many.meetings;
    state.counters["longest_gap_ms"] = double(gaps.longestMs());
}
BENCHMARK(BM_ListSelectionOfManyMeetings)->Arg(9000)->Arg(18000)->Unit(benchmark::kMillisecond);

// Its floor: the import's reading of the same cell, the meetings and their label.
void BM_ManyMeetingsCellRead(benchmark::State &state)
{
    const ManyMeetings many = manyMeetingsCell(int(state.range(0)));
    QString label;
    for (auto _ : state)
        benchmark::DoNotOptimize(label = catalogue::readClassTimes(many.cell).label);
    state.counters["rows"] = double(label.count(u' ') + 1);
    state.counters["expected_rows"] = many.meetings;
}
BENCHMARK(BM_ManyMeetingsCellRead)->Arg(9000)->Arg(18000)->Unit(benchmark::kMillisecond);

} // namespace
