// Importing a generated catalogue of 10,000 sections from exports already downloaded, against a
// bare bulk insert of the same rows; and reading one 10,000-row export and converting every row.
// The catalogue comes from tests/fixtures/make_catalogue.py, run once when the program starts a
// case that needs it (bench/GeneratedCatalogue.h). The import and the bare insert report the rows
// found in `sugang` beside the rows the exports hold, which scripts/benchguard compares.
#include "GeneratedCatalogue.h"
#include "catalogue/core/Import.h"
#include "catalogue/core/Normalisers.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "platform/core/Db.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

using benchcat::Area;
using benchcat::Catalogue;
using benchcat::Generated;

constexpr int kSections = 10000;

const Catalogue &catalogue(int sections = kSections) { return benchcat::catalogueOf(sections); }

// As the run leaves them: every export under its download name in the data folder, and a
// new, empty catalogue.
void prepareRun(const Generated &g)
{
    QFile::remove(common::catalogPath());
    common::createCatalog();
    for (const Area &a : g.areas) {
        QFile::remove(common::dataFile(a.code + QStringLiteral("data.txt")));
        QFile::copy(a.file, common::dataFile(a.code + QStringLiteral("data.txt")));
    }
    QFile::remove(common::dataFile(QStringLiteral("express.txt")));
    QFile::copy(g.dir->filePath(QStringLiteral("express.xls")), common::dataFile(QStringLiteral("express.txt")));
}

catalogue::ImportContext runContext(QString *teachkeys)
{
    catalogue::ImportContext c;
    c.year = QStringLiteral("2014");
    c.term = QStringLiteral("1");
    c.teachkeys = teachkeys;
    return c;
}

// Every area export, then all courses, with the message pump once a frame; the argument is the
// number of sections generated (twice the sections should cost about twice the time). Reports
// the rows found in `sugang` after the last iteration beside the rows the exports hold.
void BM_ImportCatalogue(benchmark::State &state)
{
    const Catalogue &c = catalogue(int(state.range(0)));
    const Generated &g = c.generated;
    if (!g.error.isEmpty()) {
        state.SkipWithError(g.error.toStdString().c_str());
        return;
    }
    int stored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepareRun(g);
        QString teachkeys;
        const catalogue::ImportContext context = runContext(&teachkeys);
        stored = 0;
        state.ResumeTiming();
        for (const Area &a : g.areas)
            stored += catalogue::loadareafile(context, a.label, a.code + QStringLiteral("data.txt")).stored;
        stored += catalogue::loadexpressfile(context).stored;
    }
    state.counters["rows"] = benchcat::catalogueRows();
    state.counters["stored"] = stored;
    state.counters["expected_rows"] = double(c.rows.size());
}
BENCHMARK(BM_ImportCatalogue)->Arg(kSections)->Arg(2 * kSections)->Unit(benchmark::kMillisecond)->Iterations(benchcat::iterations(3));

// The floor: the same rows, already converted, through one compiled INSERT with bound values in
// one transaction, no pump: what the engine itself needs to store them.
void BM_BareBulkInsert(benchmark::State &state)
{
    const Catalogue &c = catalogue();
    if (!c.generated.error.isEmpty()) {
        state.SkipWithError(c.generated.error.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(common::catalogPath());
        common::createCatalog();
        state.ResumeTiming();
        platform::Database db = common::openCatalog();
        platform::Transaction tx(db);
        platform::PreparedStatement insert = db.prepare(catalogue::insertSql());
        for (const catalogue::SugangRow &row : c.rows) {
            catalogue::bindRow(insert, row);
            insert.run();
        }
        tx.commit();
    }
    state.counters["rows"] = benchcat::catalogueRows();
    state.counters["expected_rows"] = double(c.rows.size());
}
BENCHMARK(BM_BareBulkInsert)->Unit(benchmark::kMillisecond)->Iterations(benchcat::iterations(3));

// One 10,000-row export read and every row converted (times, cells, rooms, zone, remarks).
void BM_ReadAndNormaliseExport(benchmark::State &state)
{
    const Generated &g = catalogue().generated;
    if (!g.error.isEmpty()) {
        state.SkipWithError(g.error.toStdString().c_str());
        return;
    }
    const QString file = g.dir->filePath(QStringLiteral("express.xls"));
    int converted = 0;
    for (auto _ : state) {
        QString error;
        const std::optional<catalogue::exportsheet> sheet = catalogue::exportsheet::open(file, &error);
        converted = 0;
        for (int i = 0; sheet && i < sheet->rowCount(); ++i)
            converted += catalogue::convertRow(sheet->row(i), QStringLiteral("전공 - 학과")).ok;
        benchmark::DoNotOptimize(converted);
    }
    state.counters["rows"] = converted;
}
BENCHMARK(BM_ReadAndNormaliseExport)->Unit(benchmark::kMillisecond);

} // namespace
