// A search-list row chosen in the real main window: a six-meeting course fills the panel and is
// previewed on six grey blocks, pumps included, as a held arrow key repeats it. Beside it, the
// floor: the same course's time normalised, its preview colour and its plan, without widgets.
#include "app/Wiring.h"
#include "app/core/Install.h"
#include "app/frmDemo.h"
#include "lists/CourseLists.h"
#include "lists/core/CourseDetail.h"
#include "platform/Grid.h"
#include "common/core/Segments.h"

#include <benchmark/benchmark.h>

namespace {

const QString kSixMeetings = QStringLiteral("월1-1.5 화2-1.5 수3-1.5 목4-1.5 금5-1.5 토6-1.5");

void BM_ListSelection(benchmark::State &state)
{
    app::installDataFolder();
    app::frmDemo w;
    w.wiring().startupChecks = [] { return true; };
    if (!w.Load()) {
        state.SkipWithError("start-up failed");
        return;
    }
    const QString cells[] = {QStringLiteral("1234"), QStringLiteral("01"), QStringLiteral("경영원론"),
                             QStringLiteral("홍길동"), QStringLiteral("1"), QStringLiteral("전공"),
                             QStringLiteral("3학점"), kSixMeetings, QStringLiteral("301-101"),
                             QStringLiteral("경영 - 전공"), QStringLiteral("40(12)"), QStringLiteral("비고"),
                             QStringLiteral("3.5")};
    for (int c = 1; c <= 13; ++c)
        w.grdThis->setCellText(1, c, cells[c - 1]);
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

} // namespace
