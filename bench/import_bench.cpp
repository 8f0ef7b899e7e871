// Importing a generated catalogue of 10,000 sections from exports already downloaded, against a
// bare bulk insert of the same rows; and reading one 10,000-row export and converting every row.
// The catalogue comes from tests/fixtures/make_catalogue.py, run once when the program starts a
// case that needs it (Debian's /usr/bin/python3 with python3-xlwt).
#include "catalogue/core/Import.h"
#include "catalogue/core/Normalisers.h"
#include "catalogue/core/Sections.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "platform/core/Db.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

constexpr int kSections = 10000;

struct Area
{
    QString code, label, file;
};

struct Generated
{
    std::unique_ptr<QTemporaryDir> dir;
    QList<Area> areas;
    QString error;
};

const Generated &catalogue(int sections = kSections)
{
    static std::map<int, Generated> made;
    auto it = made.find(sections);
    if (it != made.end())
        return it->second;
    Generated &g = made[sections];
    g = [sections] {
        Generated out;
        out.dir = std::make_unique<QTemporaryDir>();
        const QString script = QStringLiteral(TAVOLIN_FIXTURES "/make_catalogue.py");
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {script, QString::number(sections), out.dir->path()});
        if (!python.waitForFinished(300000) || python.exitCode() != 0) {
            out.error = QStringLiteral("make_catalogue.py failed: ")
                        + QString::fromUtf8(python.readAllStandardError());
            return out;
        }
        QFile index(out.dir->filePath(QStringLiteral("areas.tsv")));
        index.open(QIODevice::ReadOnly);
        for (const QString &line : QString::fromUtf8(index.readAll()).split(QLatin1Char('\n'))) {
            const QStringList f = line.split(QLatin1Char('\t'));
            if (f.size() == 4)
                out.areas.append({f[0], f[2], out.dir->filePath(f[3])});
        }
        return out;
    }();
    return g;
}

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
// number of sections generated (twice the sections should cost about twice the time).
void BM_ImportCatalogue(benchmark::State &state)
{
    const Generated &g = catalogue(int(state.range(0)));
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
    state.counters["rows"] = stored;
}
BENCHMARK(BM_ImportCatalogue)->Arg(kSections)->Arg(2 * kSections)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: the same rows, already converted, through one compiled INSERT with bound values in
// one transaction, no pump: what the engine itself needs to store them.
void BM_BareBulkInsert(benchmark::State &state)
{
    const Generated &g = catalogue();
    if (!g.error.isEmpty()) {
        state.SkipWithError(g.error.toStdString().c_str());
        return;
    }
    // The rows the import stores: every area row under its label, then the all-courses rows
    // that are neither liberal arts, graduate nor teacher training (those the area rows hold).
    QList<catalogue::SugangRow> rows;
    QString error;
    using catalogue::ExportColumn;
    for (const Area &a : g.areas) {
        const std::optional<catalogue::exportsheet> sheet = catalogue::exportsheet::open(a.file, &error);
        for (int i = 0; sheet && i < sheet->rowCount(); ++i) {
            const catalogue::RowConversion c = catalogue::convertRow(sheet->row(i), a.label);
            if (c.ok)
                rows << c.row;
        }
    }
    const std::optional<catalogue::exportsheet> all =
        catalogue::exportsheet::open(g.dir->filePath(QStringLiteral("express.xls")), &error);
    for (int i = 0; all && i < all->rowCount(); ++i) {
        const catalogue::ExportRow row = all->row(i);
        const QString cls = row.text(ExportColumn::Classification);
        const QString year = row.text(ExportColumn::YearLevel);
        if (cls == QStringLiteral("교양") || cls == QStringLiteral("교직")
            || year.contains(QStringLiteral("석")) || year.contains(QStringLiteral("박")))
            continue;
        catalogue::RowConversion c = catalogue::convertRow(row, QString());
        if (!c.ok)
            continue;
        c.row.Year = catalogue::subn(year);
        c.row.nouse3 = catalogue::sections(cls, row.text(ExportColumn::Department), year);
        rows << c.row;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(common::catalogPath());
        common::createCatalog();
        state.ResumeTiming();
        platform::Database db = common::openCatalog();
        platform::Transaction tx(db);
        platform::PreparedStatement insert = db.prepare(catalogue::insertSql());
        for (const catalogue::SugangRow &row : rows) {
            catalogue::bindRow(insert, row);
            insert.run();
        }
        tx.commit();
    }
    state.counters["rows"] = rows.size();
}
BENCHMARK(BM_BareBulkInsert)->Unit(benchmark::kMillisecond)->Iterations(3);

// One 10,000-row export read and every row converted (times, cells, rooms, zone, remarks).
void BM_ReadAndNormaliseExport(benchmark::State &state)
{
    const Generated &g = catalogue();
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
