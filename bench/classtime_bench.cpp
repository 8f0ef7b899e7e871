// The class-time cell of an export read as the import reads it (the time label and its cells),
// over the cells that cost a reader the most for their length: day letters joined by "," or by
// blanks, which a reader that starts a day run again at each letter reads in time growing with
// the square of the length, beside a period list of the same length ("월1," again and again),
// in the same run. scripts/benchguard bounds the ratio at 32 KB.
#include "catalogue/core/Normalisers.h"

#include <benchmark/benchmark.h>

namespace {

// 0: "월," again and again; 1: "월 "; 2: "월1," (the floor: every form a meeting).
QString cellOf(int form, int bytes)
{
    const QString unit = form == 0 ? QStringLiteral("월,") : form == 1 ? QStringLiteral("월 ") : QStringLiteral("월1,");
    QString cell;
    // Bytes of the cell as UTF-8: a day letter takes three.
    const int unitBytes = int(unit.toUtf8().size());
    for (int n = 0; n < bytes / unitBytes; ++n)
        cell += unit;
    return cell;
}

void BM_ClassTimeCell(benchmark::State &state)
{
    const QString cell = cellOf(int(state.range(0)), int(state.range(1)));
    qsizetype accounted = 0;
    for (auto _ : state) {
        const catalogue::ClassTimes times = catalogue::readClassTimes(cell);
        benchmark::DoNotOptimize(catalogue::howtime(times.label));
        accounted = 0;
        for (const catalogue::CellPart &p : times.parts)
            for (qsizetype k = p.from; k < p.to; ++k)
                accounted += cell[k] == u',' || cell[k].isSpace() ? 0 : 1;
    }
    // The characters the reading accounted for against those of the cell that are no separator:
    // a reader that dropped some is no faster reader.
    qsizetype letters = 0;
    for (const QChar c : cell)
        letters += c == u',' || c.isSpace() ? 0 : 1;
    state.counters["rows"] = double(accounted);
    state.counters["expected_rows"] = double(letters);
    state.SetBytesProcessed(state.iterations() * state.range(1));
}
BENCHMARK(BM_ClassTimeCell)->ArgsProduct({{0, 1, 2}, {1 << 10, 4 << 10, 16 << 10, 32 << 10}})->Unit(benchmark::kMillisecond);

} // namespace
