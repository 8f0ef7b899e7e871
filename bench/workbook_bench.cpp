// Opening workbooks laid out to cost far more than their size (sheet entries that share one run
// of cells; sheets nested one inside the other) beside opening a valid export of the same size,
// in the same run: the reader refuses the first kind for no more than it takes to read the
// second. The 13.8 KB workbook is the fuzz corpus's seed; the others are written by
// tests/support/CraftedWorkbooks.
#include "platform/core/Workbook.h"

#include "support/CraftedWorkbooks.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>

namespace {

using Maker = std::function<QByteArray()>;

QByteArray committedSeed()
{
    QFile f(QStringLiteral(TAVOLIN_FIXTURES "/fuzz/workbook/overlapping-sheets-100.xls"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each input is made once, when a case that reads it first runs.
const QByteArray &input(const char *name, const Maker &make)
{
    static std::map<std::string, QByteArray> made;
    auto it = made.find(name);
    if (it == made.end())
        it = made.emplace(name, make()).first;
    return it->second;
}

void BM_WorkbookOpen(benchmark::State &state, const char *name, Maker make, bool refused)
{
    const QByteArray &bytes = input(name, make);
    QString error;
    const bool opened = platform::Workbook::fromBytes(bytes, &error).has_value();
    if (bytes.isEmpty() || opened == refused) {
        state.SkipWithError(refused ? "the workbook was not refused" : qPrintable(error));
        return;
    }
    for (auto _ : state) {
        auto book = platform::Workbook::fromBytes(bytes, &error);
        benchmark::DoNotOptimize(book);
    }
    state.counters["KB"] = double(bytes.size()) / 1024;
    state.SetBytesProcessed(qint64(state.iterations()) * bytes.size());
}

QByteArray exportLike(const char *hostile, const Maker &make)
{
    return crafted::exportOfSize(input(hostile, make).size());
}

const Maker overlap14 = committedSeed;
const Maker overlap212 = [] { return crafted::overlappingSheets(100, 26); };
const Maker nested1m = [] { return crafted::nestedSheets(60000); };

BENCHMARK_CAPTURE(BM_WorkbookOpen, overlap_13_8KB_refused, "overlap14", overlap14, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WorkbookOpen, export_13_8KB, "export14",
                  [] { return exportLike("overlap14", overlap14); }, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WorkbookOpen, overlap_212KB_refused, "overlap212", overlap212, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WorkbookOpen, export_212KB, "export212",
                  [] { return exportLike("overlap212", overlap212); }, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WorkbookOpen, nested_1MB_refused, "nested1m", nested1m, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WorkbookOpen, export_1MB, "export1m",
                  [] { return exportLike("nested1m", nested1m); }, false)
    ->Unit(benchmark::kMicrosecond);

} // namespace
