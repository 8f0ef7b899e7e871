// The search panel on the real main window over a generated catalogue of 10,000 sections, from
// the search call to the ready text: a keyword matching about 100 sections, one matching every
// section (a progress step per row, a pump at most once a frame), and a time-slot search of 168
// OR terms with a 30-cell free-slot condition. Beside each, its floor in the same run: the bare
// record-set open of the same query through platform::Database.
#include "DemoSite.h"
#include "app/Wiring.h"
#include "app/core/Install.h"
#include "app/core/Shell.h"
#include "app/frmDemo.h"
#include "catalogue/core/Import.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "platform/Grid.h"
#include "platform/core/Db.h"
#include "search/SearchPanel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <vector>
#include <memory>

namespace {

constexpr int kSections = 10000;

// The catalogue imported once per process from the generator's exports and kept aside, copied
// into the data folder before each case (other cases replace the data folder's catalogue). A
// process of its own imports it (bench/make_search_catalogue.cpp), so that the searches measured
// first meet this process as a person's first search meets the program: with no import done.
struct Made {
    std::unique_ptr<QTemporaryDir> dir;
    QString file, error;
    QString keyword; // a name word found in about 100 sections
};

const Made &made()
{
    static const Made m = [] {
        Made out;
        out.dir = std::make_unique<QTemporaryDir>();
        QProcess maker;
        maker.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tavolin-bench-catalogue"),
                    {QString::number(kSections), out.dir->path()});
        if (!maker.waitForFinished(300000) || maker.exitStatus() != QProcess::NormalExit || maker.exitCode() != 0) {
            out.error = QStringLiteral("tavolin-bench-catalogue failed: ") + QString::fromUtf8(maker.readAllStandardError());
            return out;
        }
        QFile keyword(out.dir->filePath(QStringLiteral("keyword.txt")));
        keyword.open(QIODevice::ReadOnly);
        out.keyword = QString::fromUtf8(keyword.readAll());
        out.file = out.dir->filePath(QStringLiteral("catalogue.mdb"));
        return out;
    }();
    return m;
}

// The main window started over the kept catalogue, ready.
std::unique_ptr<app::frmDemo> readyWindow(benchmark::State &state)
{
    const Made &m = made();
    if (!m.error.isEmpty()) {
        state.SkipWithError(m.error.toStdString().c_str());
        return nullptr;
    }
    app::installDataFolder();
    QFile::remove(common::catalogPath());
    QFile::copy(m.file, common::catalogPath());
    app::ScreenInfo screen; // 1920 x 1080 at 96 dots per inch
    auto w = std::make_unique<app::frmDemo>(screen);
    w->wiring().startupChecks = [] { return true; };
    if (!w->Load()) {
        state.SkipWithError("the start-up did not reach the ready text");
        return nullptr;
    }
    w->show();
    return w;
}

// The search and its floor: the same query opened bare, read whole, once each per iteration.
template <typename Search>
void measure(benchmark::State &state, app::frmDemo &w, Search search)
{
    double floorSeconds = 0;
    int rows = 0;
    for (auto _ : state) {
        search();
        if (w.statustext() != app::readyText()) {
            state.SkipWithError("the search did not end on the ready text");
            return;
        }
        state.PauseTiming();
        rows = w.grdThis->rows();
        const QString sql = w.state().catsql;
        QElapsedTimer t;
        t.start();
        platform::Database db = common::openCatalog();
        platform::RecordSet rs = db.openRecordset(sql);
        benchmark::DoNotOptimize(rs.recordCount());
        floorSeconds += double(t.nsecsElapsed()) / 1e9;
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["floor_ms"] = benchmark::Counter(floorSeconds * 1000, benchmark::Counter::kAvgIterations);
}

void BM_SearchKeyword100(benchmark::State &state)
{
    auto w = readyWindow(state);
    if (!w)
        return;
    w->Area->setText(made().keyword);
    measure(state, *w, [&] { w->wiring().search->keywordSearch(); });
}
BENCHMARK(BM_SearchKeyword100)->Unit(benchmark::kMillisecond);

// Course numbers all hold a ".": kind 2 with "." matches every section.
void BM_SearchKeywordAll(benchmark::State &state)
{
    auto w = readyWindow(state);
    if (!w)
        return;
    w->wiring().search->chooseKind(2);
    w->Area->setText(QStringLiteral("."));
    measure(state, *w, [&] { w->wiring().search->keywordSearch(); });
}
BENCHMARK(BM_SearchKeywordAll)->Unit(benchmark::kMillisecond);

// Every cell of the board in one OR condition, with 30 taken cells excluded; the number of terms.
int setTimeSlots168(app::frmDemo &w)
{
    QStringList terms;
    for (int col = common::Board::kFirstDay; col <= common::Board::kLastDay; ++col)
        for (int row = 1; row <= common::Board::kRows; ++row)
            terms << QStringLiteral("nouse4 like '*(%1,%2)*'").arg(row).arg(col);
    w.state().timecondition = QStringLiteral("(") + terms.join(QStringLiteral(" OR ")) + QStringLiteral(" )");
    for (int i = 0; i < 30; ++i)
        w.state().board.setCell(1 + i % 10, common::Board::kFirstDay + i / 10, QStringLiteral("999.999001"));
    w.Check3->setChecked(true);
    return int(terms.size());
}

void BM_SearchTimeSlots168(benchmark::State &state)
{
    auto w = readyWindow(state);
    if (!w)
        return;
    const int terms = setTimeSlots168(*w);
    measure(state, *w, [&] { w->wiring().search->timesearch_Click(); });
    state.counters["terms"] = double(terms);
}
BENCHMARK(BM_SearchTimeSlots168)->Unit(benchmark::kMillisecond);

struct Timings {
    double searchMs = 0, searchCpuMs = 0, floorMs = 0, floorCpuMs = 0;
    QString error;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The median of `times` time-slot searches on a main window started over a fresh copy of the
// kept catalogue, and of their floors, wall and CPU time of the calling thread.
Timings timeSlotSearches(benchmark::State &state, int times)
{
    Timings out;
    auto w = readyWindow(state);
    if (!w) {
        out.error = QStringLiteral("no ready window");
        return out;
    }
    setTimeSlots168(*w);
    std::vector<double> search, searchCpu, floor, floorCpu;
    for (int i = 0; i < times; ++i) {
        QElapsedTimer t;
        double cpu = threadCpuMs();
        t.start();
        w->wiring().search->timesearch_Click();
        search.push_back(double(t.nsecsElapsed()) / 1e6);
        searchCpu.push_back(threadCpuMs() - cpu);
        if (w->statustext() != app::readyText() || w->grdThis->rows() == 0) {
            out.error = QStringLiteral("the search did not end on the ready text with rows");
            return out;
        }
        const QString sql = w->state().catsql;
        cpu = threadCpuMs();
        t.restart();
        {
            platform::Database db = common::openCatalog();
            platform::RecordSet rs = db.openRecordset(sql);
            benchmark::DoNotOptimize(rs.recordCount());
        }
        floor.push_back(double(t.nsecsElapsed()) / 1e6);
        floorCpu.push_back(threadCpuMs() - cpu);
    }
    out.searchMs = median(search);
    out.searchCpuMs = median(searchCpu);
    out.floorMs = median(floor);
    out.floorCpuMs = median(floorCpu);
    return out;
}

// The time-slot search of 168 terms (over the catalogue of 10,000 sections) before and after one
// catalogue run of 10,000 or 40,000 sections in the same process, each beside its floor measured
// at the same moment: what the run leaves in the process must not make later searches slower.
// "Before" finds the process with no import or run behind it only when the case runs alone in
// its process (--benchmark_filter=BM_SearchTimeSlots168AroundARun/10000/, then /40000/). Its
// time is the search after the run; the counters hold the medians of five searches on each
// side, wall and CPU time of this thread.
void BM_SearchTimeSlots168AroundARun(benchmark::State &state)
{
    constexpr int kTimes = 5;
    Timings before, after;
    for (auto _ : state) {
        before = timeSlotSearches(state, kTimes);
        if (!before.error.isEmpty()) {
            state.SkipWithError(before.error.toStdString().c_str());
            return;
        }
        // The site only now: making it reads every export of the catalogue in this process.
        benchrun::DemoSite &site = benchrun::demoSite(int(state.range(0)));
        if (!site.error.isEmpty()) {
            state.SkipWithError(site.error.toStdString().c_str());
            return;
        }
        {
            benchrun::RunPlace place(site);
            if (!place.run()) {
                state.SkipWithError(("the run did not complete: " + place.quiet.lastText).toStdString().c_str());
                return;
            }
        }
        after = timeSlotSearches(state, kTimes);
        if (!after.error.isEmpty()) {
            state.SkipWithError(after.error.toStdString().c_str());
            return;
        }
        state.SetIterationTime(after.searchMs / 1e3);
    }
    state.counters["before_ms"] = before.searchMs;
    state.counters["before_cpu_ms"] = before.searchCpuMs;
    state.counters["before_floor_ms"] = before.floorMs;
    state.counters["before_floor_cpu_ms"] = before.floorCpuMs;
    state.counters["after_ms"] = after.searchMs;
    state.counters["after_cpu_ms"] = after.searchCpuMs;
    state.counters["after_floor_ms"] = after.floorMs;
    state.counters["after_floor_cpu_ms"] = after.floorCpuMs;
}
BENCHMARK(BM_SearchTimeSlots168AroundARun)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace
