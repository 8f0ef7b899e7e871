// The whole catalogue run, as a person starts it from the wizard, against the demo registration
// server on 127.0.0.1 serving a generated catalogue of 10,000 sections: the server test, 22
// downloads through the download helper, the imports, the marks with the web space's pass/fail
// list and popularity database, and the archive copy.
// The catalogue comes from tests/fixtures/make_catalogue.py (Debian's /usr/bin/python3 with
// python3-xlwt); the server is the tavolin-demoserver program built with the benchmarks.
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

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kSections = 10000;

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
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QProcess> server;
    QString base, error;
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

DemoSite &demoSite()
{
    static DemoSite site = [] {
        DemoSite s;
        s.dir = std::make_unique<QTemporaryDir>();
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(TAVOLIN_FIXTURES "/make_catalogue.py"), QString::number(kSections),
                      s.dir->path()});
        if (!python.waitForFinished(300000) || python.exitCode() != 0) {
            s.error = QStringLiteral("make_catalogue.py failed: ") + QString::fromUtf8(python.readAllStandardError());
            return s;
        }
        QFile::copy(QStringLiteral(TAVOLIN_FIXTURES "/exports/headeronly.xls"), s.dir->filePath(QStringLiteral("empty.xls")));
        const QString program = QCoreApplication::applicationDirPath()
                                + QStringLiteral("/../helpers/demoserver/tavolin-demoserver");
        const QString portFile = s.dir->filePath(QStringLiteral("port"));
        s.server = std::make_unique<QProcess>();
        s.server->start(program, {QStringLiteral("--exports"), s.dir->path(), QStringLiteral("--port-file"), portFile});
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
    }();
    return site;
}

void BM_CatalogueRun(benchmark::State &state)
{
    DemoSite &site = demoSite();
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
    for (auto _ : state) {
        wizard w;
        w.Combo1->setEditText(QStringLiteral("2014"));
        w.Combo2->setEditText(QStringLiteral("1"));
        w.setMainTitle = [](const QString &) {};
        catalogue::catalogueRun(w, {});
        if (w.result() != QDialog::Accepted) {
            state.SkipWithError(("the run did not complete: " + quiet.lastText).toStdString().c_str());
            break;
        }
        state.PauseTiming();
        platform::Database db = common::openCatalog();
        rows = db.openRecordset(QStringLiteral("SELECT * FROM sugang")).recordCount();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    platform::setDialogs(previous);
    qputenv("APPDATA", oldAppdata);
    qunsetenv("TAVOLIN_REGISTRATION_SERVER");
    qunsetenv("TAVOLIN_WEB_SPACE");
}
BENCHMARK(BM_CatalogueRun)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
