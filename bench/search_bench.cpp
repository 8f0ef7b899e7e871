// The search panel on the real main window over a generated catalogue of 10,000 sections, from
// the search call to the ready text: a keyword matching about 100 sections, one matching every
// section (a progress step per row, a pump at most once a frame), and a time-slot search of 168
// OR terms with a 30-cell free-slot condition. Beside each, its floor in the same run: the bare
// record-set open of the same query through platform::Database.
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
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kSections = 10000;

// The catalogue imported once per process from the generator's exports and kept aside, copied
// into the data folder before each case (other cases replace the data folder's catalogue).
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
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(TAVOLIN_FIXTURES "/make_catalogue.py"),
                                                          QString::number(kSections), out.dir->path()});
        if (!python.waitForFinished(300000) || python.exitCode() != 0) {
            out.error = QStringLiteral("make_catalogue.py failed: ") + QString::fromUtf8(python.readAllStandardError());
            return out;
        }
        app::installDataFolder();
        QFile::remove(common::catalogPath());
        common::createCatalog();
        QString teachkeys;
        catalogue::ImportContext c;
        c.year = QStringLiteral("2014");
        c.term = QStringLiteral("1");
        c.teachkeys = &teachkeys;
        QFile index(out.dir->filePath(QStringLiteral("areas.tsv")));
        index.open(QIODevice::ReadOnly);
        for (const QString &line : QString::fromUtf8(index.readAll()).split(QLatin1Char('\n'))) {
            const QStringList f = line.split(QLatin1Char('\t'));
            if (f.size() != 4)
                continue;
            const QString name = f[0] + QStringLiteral("data.txt");
            QFile::remove(common::dataFile(name));
            QFile::copy(out.dir->filePath(f[3]), common::dataFile(name));
            catalogue::loadareafile(c, f[2], name);
        }
        QFile::remove(common::dataFile(QStringLiteral("express.txt")));
        QFile::copy(out.dir->filePath(QStringLiteral("express.xls")), common::dataFile(QStringLiteral("express.txt")));
        catalogue::loadexpressfile(c);
        platform::Database db = common::openCatalog();
        if (db.openRecordset(QStringLiteral("SELECT * FROM log")).recordCount() == 0)
            db.execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('2014-1학기 수강편람', 'x')"));
        // The name word, or pair of words of one name ("a,b"), whose section count is nearest 100.
        platform::RecordSet names = db.openRecordset(QStringLiteral("SELECT name FROM sugang"));
        QStringList words;
        for (int i = 0; i < 200 && !names.eof(); ++i, names.moveNext()) {
            QStringList parts = names.text(QStringLiteral("name")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            parts.removeIf([](const QString &w) { return w.contains(QLatin1Char('\'')) || w.contains(QLatin1Char('[')); });
            for (qsizetype a = 0; a < parts.size(); ++a) {
                words << parts[a];
                for (qsizetype b = a + 1; b < parts.size(); ++b)
                    words << parts[a] + QLatin1Char(',') + parts[b];
            }
        }
        words.removeDuplicates();
        int best = -1;
        for (const QString &w : words) {
            QStringList terms;
            for (const QString &t : w.split(QLatin1Char(',')))
                terms << QStringLiteral("name LIKE '*%1*'").arg(t);
            const int n = db.openRecordset(QStringLiteral("SELECT num FROM sugang WHERE ") + terms.join(QStringLiteral(" AND ")))
                              .recordCount();
            if (best < 0 || std::abs(n - 100) < std::abs(best - 100)) {
                best = n;
                out.keyword = w;
            }
        }
        db.close();
        out.file = out.dir->filePath(QStringLiteral("catalogue.mdb"));
        QFile::copy(common::catalogPath(), out.file);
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

// Every cell of the board in one OR condition, with 30 taken cells excluded.
void BM_SearchTimeSlots168(benchmark::State &state)
{
    auto w = readyWindow(state);
    if (!w)
        return;
    QStringList terms;
    for (int col = common::Board::kFirstDay; col <= common::Board::kLastDay; ++col)
        for (int row = 1; row <= common::Board::kRows; ++row)
            terms << QStringLiteral("nouse4 like '*(%1,%2)*'").arg(row).arg(col);
    w->state().timecondition = QStringLiteral("(") + terms.join(QStringLiteral(" OR ")) + QStringLiteral(" )");
    for (int i = 0; i < 30; ++i)
        w->state().board.setCell(1 + i % 10, common::Board::kFirstDay + i / 10, QStringLiteral("999.999001"));
    w->Check3->setChecked(true);
    measure(state, *w, [&] { w->wiring().search->timesearch_Click(); });
    state.counters["terms"] = double(terms.size());
}
BENCHMARK(BM_SearchTimeSlots168)->Unit(benchmark::kMillisecond);

} // namespace
