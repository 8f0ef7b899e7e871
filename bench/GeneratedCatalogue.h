// The generated catalogue that the import and catalogue-run benchmarks store, and the rows the
// import must leave in `sugang` from it: each of those benchmarks reports the rows it found in
// the catalogue beside the rows its exports hold, and scripts/benchguard fails when the two
// differ, so an import that stores nothing (and is fast for it) cannot pass.
// The catalogue comes from tests/fixtures/make_catalogue.py (Debian's /usr/bin/python3 with
// python3-xlwt).
#pragma once

#include "catalogue/core/Import.h"
#include "catalogue/core/Normalisers.h"
#include "catalogue/core/Sections.h"
#include "common/core/CatalogDb.h"
#include "platform/core/Db.h"

#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <optional>

namespace benchcat {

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

// make_catalogue.py's exports of the given number of sections in a new temporary folder.
inline Generated generate(int sections)
{
    Generated out;
    out.dir = std::make_unique<QTemporaryDir>();
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(TAVOLIN_FIXTURES "/make_catalogue.py"), QString::number(sections), out.dir->path()});
    if (!python.waitForFinished(300000) || python.exitCode() != 0) {
        out.error = QStringLiteral("make_catalogue.py failed: ") + QString::fromUtf8(python.readAllStandardError());
        return out;
    }
    QFile index(out.dir->filePath(QStringLiteral("areas.tsv")));
    if (!index.open(QIODevice::ReadOnly)) {
        out.error = QStringLiteral("make_catalogue.py wrote no areas.tsv");
        return out;
    }
    for (const QString &line : QString::fromUtf8(index.readAll()).split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() == 4)
            out.areas.append({f[0], f[2], out.dir->filePath(f[3])});
    }
    return out;
}

// The rows the import stores from the exports, already converted: every area row under its
// label, then the all-courses rows that are neither liberal arts, graduate nor teacher training
// (those the area rows hold).
inline QList<catalogue::SugangRow> rowsToStore(const Generated &g)
{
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
    return rows;
}

// Each size generated once per program, with the rows the import must store from it: the import
// and the catalogue run of the same size share one folder of exports. The rows themselves (tens
// of thousands of texts) are kept only for a case that asks for them: kept for the program's
// life, they would leave every later allocation of the process working around them, and a case
// that measures the program after a run must meet the heap the run leaves, not theirs.
struct Catalogue
{
    Generated generated;
    int rowCount = 0;
    QList<catalogue::SugangRow> rows; // empty unless asked for
};

inline const Catalogue &catalogueOf(int sections, bool withRows = true)
{
    static std::map<int, Catalogue> made;
    auto it = made.find(sections);
    if (it == made.end()) {
        Catalogue c;
        c.generated = generate(sections);
        it = made.emplace(sections, std::move(c)).first;
        if (it->second.generated.error.isEmpty())
            it->second.rowCount = int(rowsToStore(it->second.generated).size());
    }
    Catalogue &c = it->second;
    if (withRows && c.rows.isEmpty() && c.rowCount > 0)
        c.rows = rowsToStore(c.generated);
    return c;
}

// The iterations of each of these cases: normal unless TAVOLIN_BENCH_ITERATIONS sets another
// number. scripts/benchguard asks for one and repeats the cases instead, interleaved, so that its
// best-of-several stays within its time on a loaded machine.
inline int iterations(int normal)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("TAVOLIN_BENCH_ITERATIONS", &ok);
    return ok && n > 0 ? n : normal;
}

// The rows in `sugang` of the catalogue in the data folder, counted outside any timing.
inline int catalogueRows()
{
    platform::Database db = common::openCatalog();
    return db.openRecordset(QStringLiteral("SELECT count(*) AS n FROM sugang")).value(0).toInt();
}

} // namespace benchcat
