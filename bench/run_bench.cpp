// The whole catalogue run, as a person starts it from the wizard, against the demo registration
// server on 127.0.0.1 serving a generated catalogue of 10,000 (and 40,000) sections: the server
// test, 22 downloads through the download helper, the imports, the marks with the web space's
// pass/fail list and popularity database, and the archive copy. Beside the time it reports the
// longest stretch in which the window was not served (no event handled between two pumps).
// The catalogue comes from tests/fixtures/make_catalogue.py (bench/GeneratedCatalogue.h); the
// server is the tavolin-demoserver program built with the benchmarks. It reports the rows found
// in `sugang` after each run beside the rows the site's exports hold.
#include "DemoSite.h"
#include "GeneratedCatalogue.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CatalogueRun(benchmark::State &state)
{
    benchrun::DemoSite &site = benchrun::demoSite(int(state.range(0)));
    if (!site.error.isEmpty()) {
        state.SkipWithError(site.error.toStdString().c_str());
        return;
    }
    benchrun::RunPlace place(site);
    int rows = 0;
    benchgap::GapWatch gaps;
    for (auto _ : state) {
        const bool completed = place.run(&gaps);
        if (!completed) {
            state.SkipWithError(("the run did not complete: " + place.quiet.lastText).toStdString().c_str());
            break;
        }
        state.PauseTiming();
        rows = benchcat::catalogueRows();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["expected_rows"] = site.expectedRows;
    state.counters["longest_gap_ms"] = double(gaps.longestMs());
}
BENCHMARK(BM_CatalogueRun)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(benchcat::iterations(3));

} // namespace
