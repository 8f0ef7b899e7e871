// A header click on the search list of the real main window with 8,000 rows: by course name
// (text) and by popularity (number, blanks last), each click reversing the last. Beside each,
// the floor: the same keys sorted the same way in a plain vector, without rows or widgets.
#include "app/Wiring.h"
#include "app/core/Install.h"
#include "app/frmDemo.h"
#include "lists/CourseLists.h"
#include "platform/Grid.h"
#include "platform/core/GridData.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kRows = 8000;

// Course names in no order, some alike but for case; a popularity of 0 to 5 or a blank.
QString nameOf(int i) { return QStringLiteral("글쓰기와 토론 %1 Part%2").arg((i * 7919) % kRows).arg(i % 3 ? 'a' : 'A'); }
QString scoreOf(int i) { return i % 11 == 0 ? QStringLiteral(" ") : QString::number((i * 37 % 51) / 10.0); }

void BM_ListHeaderSort(benchmark::State &state, int column)
{
    app::installDataFolder();
    app::frmDemo w;
    w.wiring().startupChecks = [] { return true; };
    if (!w.Load()) {
        state.SkipWithError("start-up failed");
        return;
    }
    platform::Grid &g = *w.grdThis;
    g.setRedraw(false);
    for (int r = 1; r <= kRows; ++r) {
        g.setCell(r, 1, QStringLiteral("%1.001").arg(100 + r), platform::CellAlign::Centre);
        g.setCell(r, 3, nameOf(r), platform::CellAlign::Left);
        for (int c = 4; c <= 12; ++c)
            g.setCell(r, c, QStringLiteral("셀 %1-%2").arg(r).arg(c), platform::CellAlign::Centre);
        g.setCell(r, 13, scoreOf(r), platform::CellAlign::Centre);
        g.setCellItem(r, 2, r);
    }
    g.setRedraw(true);
    for (auto _ : state) {
        w.wiring().lists->headerClick(1, column);
        benchmark::DoNotOptimize(g.cellText(1, column));
    }
    state.counters["rows"] = g.rows();
}
BENCHMARK_CAPTURE(BM_ListHeaderSort, name, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListHeaderSort, popularity, 13)->Unit(benchmark::kMillisecond);

void BM_ListSortFloorName(benchmark::State &state)
{
    std::vector<QString> keys;
    for (int r = 1; r <= kRows; ++r)
        keys.push_back(nameOf(r));
    bool desc = false;
    for (auto _ : state) {
        std::stable_sort(keys.begin(), keys.end(), [desc](const QString &a, const QString &b) {
            const int cmp = a.compare(b, Qt::CaseInsensitive);
            return desc ? cmp > 0 : cmp < 0;
        });
        desc = !desc;
        benchmark::DoNotOptimize(keys.front());
    }
}
BENCHMARK(BM_ListSortFloorName)->Unit(benchmark::kMillisecond);

void BM_ListSortFloorPopularity(benchmark::State &state)
{
    struct Key {
        double value;
        bool blank;
    };
    std::vector<Key> keys;
    for (int r = 1; r <= kRows; ++r) {
        const QString s = scoreOf(r);
        keys.push_back({platform::leadingNumber(s), s.trimmed().isEmpty()});
    }
    bool desc = true;
    for (auto _ : state) {
        std::stable_sort(keys.begin(), keys.end(), [desc](const Key &a, const Key &b) {
            if (a.blank != b.blank)
                return b.blank;
            return desc ? b.value < a.value : a.value < b.value;
        });
        desc = !desc;
        benchmark::DoNotOptimize(keys.front());
    }
}
BENCHMARK(BM_ListSortFloorPopularity)->Unit(benchmark::kMillisecond);

} // namespace
