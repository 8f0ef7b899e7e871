// The whole catalogue run, as a person starts it from the wizard, against the demo registration
// server on 127.0.0.1 serving a generated catalogue of 10,000 (and 40,000) sections: the server
// test, 22 downloads through the download helper, the imports, the marks with the web space's
// pass/fail list and popularity database, and the archive copy. Beside the time it reports the
// longest stretch in which the window was not served (no event handled between two pumps).
// The catalogue comes from tests/fixtures/make_catalogue.py (bench/GeneratedCatalogue.h); the
// server is the tavolin-demoserver program built with the benchmarks. It reports the rows found
// in `sugang` after each run beside the rows the site's exports hold.
#include "GapWatch.h"
#include "GeneratedCatalogue.h"
#include "catalogue/WizardRun.h"
#include "catalogue/core/Fetch.h"
#include "catalogue/wizard.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "platform/Dialogs.h"
#include "platform/core/Db.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// Answers every message with OK and remembers the last title, so the run never waits on a box.
class QuietDialogs : public platform::Dialogs
{
public:
    QString lastTitle, lastText;
    platform::MsgResult messageBox(QWidget *, const QString &text, const QString &title,
                                   platform::MsgButtons, platform::MsgIcon) override
    {
        lastTitle = title;
        lastText = text;
        return platform::vbOK;
    }
    std::optional<QString> inputBox(QWidget *, const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    platform::FileChoice openFile(const platform::FileRequest &) override { return {}; }
    platform::FileChoice saveFile(const platform::FileRequest &) override { return {}; }
    QString pickFolder(QWidget *, const QString &, const QString &) override { return {}; }
    std::optional<int> pickColour(QWidget *, int, const QString &) override { return std::nullopt; }
    int popupMenu(QWidget *, const QStringList &, const QPoint &) override { return -1; }
    std::unique_ptr<QPrinter> choosePrinter(QWidget *, QPageLayout::Orientation) override { return nullptr; }
    std::optional<QFont> chooseFont(QWidget *, const QFont &) override { return std::nullopt; }
};

struct DemoSite
{
    std::unique_ptr<QProcess> server;
    QString base, error;
    int expectedRows = 0; // the rows the import stores from the site's exports
    DemoSite() = default;
    DemoSite(DemoSite &&) = default;
    // The server must not outlive the benchmark program.
    ~DemoSite()
    {
        if (server) {
            server->kill();
            server->waitForFinished(5000);
        }
    }
};

DemoSite &demoSite(int sections)
{
    static std::map<int, DemoSite> sites;
    auto it = sites.find(sections);
    if (it != sites.end())
        return it->second;
    return sites.emplace(sections, [sections] {
        DemoSite s;
        const benchcat::Catalogue &exports = benchcat::catalogueOf(sections);
        if (!exports.generated.error.isEmpty()) {
            s.error = exports.generated.error;
            return s;
        }
        s.expectedRows = int(exports.rows.size());
        QTemporaryDir *dir = exports.generated.dir.get();
        QFile::copy(QStringLiteral(TAVOLIN_FIXTURES "/exports/headeronly.xls"), dir->filePath(QStringLiteral("empty.xls")));
        const QString program = QCoreApplication::applicationDirPath()
                                + QStringLiteral("/../helpers/demoserver/tavolin-demoserver");
        const QString portFile = dir->filePath(QStringLiteral("port"));
        s.server = std::make_unique<QProcess>();
        s.server->start(program, {QStringLiteral("--exports"), dir->path(), QStringLiteral("--port-file"), portFile});
        if (!s.server->waitForStarted(10000)) {
            s.error = QStringLiteral("cannot start ") + program;
            return s;
        }
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(portFile) && clock.elapsed() < 60000)
            QThread::msleep(20);
        QFile f(portFile);
        if (!f.open(QIODevice::ReadOnly)) {
            s.error = QStringLiteral("the demo server did not start");
            return s;
        }
        s.base = QStringLiteral("http://127.0.0.1:") + QString::fromLatin1(f.readAll()).trimmed();
        return s;
    }()).first->second;
}

void BM_CatalogueRun(benchmark::State &state)
{
    DemoSite &site = demoSite(int(state.range(0)));
    if (!site.error.isEmpty()) {
        state.SkipWithError(site.error.toStdString().c_str());
        return;
    }
    QTemporaryDir appdata;
    const QByteArray oldAppdata = qgetenv("APPDATA");
    qputenv("APPDATA", appdata.path().toUtf8());
    qputenv("TAVOLIN_REGISTRATION_SERVER", site.base.toUtf8());
    qputenv("TAVOLIN_WEB_SPACE", (site.base + QStringLiteral("/tavolin")).toUtf8());
    QDir().mkpath(common::dataFolder());
    catalogue::installDownloadHelper(QCoreApplication::applicationDirPath() + QStringLiteral("/../app/DV.exe"));
    QuietDialogs quiet;
    platform::Dialogs *previous = platform::setDialogs(&quiet);
    int rows = 0;
    benchgap::GapWatch gaps;
    for (auto _ : state) {
        wizard w;
        w.Combo1->setEditText(QStringLiteral("2014"));
        w.Combo2->setEditText(QStringLiteral("1"));
        w.setMainTitle = [](const QString &) {};
        gaps.start();
        catalogue::catalogueRun(w, {});
        gaps.stop();
        if (w.result() != QDialog::Accepted) {
            state.SkipWithError(("the run did not complete: " + quiet.lastText).toStdString().c_str());
            break;
        }
        state.PauseTiming();
        rows = benchcat::catalogueRows();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["expected_rows"] = site.expectedRows;
    state.counters["longest_gap_ms"] = double(gaps.longestMs());
    platform::setDialogs(previous);
    qputenv("APPDATA", oldAppdata);
    qunsetenv("TAVOLIN_REGISTRATION_SERVER");
    qunsetenv("TAVOLIN_WEB_SPACE");
}
BENCHMARK(BM_CatalogueRun)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(benchcat::iterations(3));

} // namespace
