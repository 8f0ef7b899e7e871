// The demo registration server on 127.0.0.1 serving a generated catalogue, and the catalogue
// run a person starts from the wizard against it, for the benchmarks that run the catalogue.
// The catalogue comes from tests/fixtures/make_catalogue.py (bench/GeneratedCatalogue.h); the
// server is the tavolin-demoserver program built with the benchmarks.
#pragma once

#include "GapWatch.h"
#include "GeneratedCatalogue.h"
#include "catalogue/WizardRun.h"
#include "catalogue/core/Fetch.h"
#include "catalogue/wizard.h"
#include "common/core/DataFolder.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <map>
#include <memory>

namespace benchrun {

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
    // The server must not outlive the benchmark program. Asked to end, it removes its scratch
    // folder (with its "score2.mdb") from the temporary folder; killed, it would leave it there.
    ~DemoSite()
    {
        if (server) {
            server->terminate();
            if (!server->waitForFinished(10000)) {
                server->kill();
                server->waitForFinished(5000);
            }
        }
    }
};

inline DemoSite &demoSite(int sections)
{
    static std::map<int, DemoSite> sites;
    auto it = sites.find(sections);
    if (it != sites.end())
        return it->second;
    return sites.emplace(sections, [sections] {
        DemoSite s;
        const benchcat::Catalogue &exports = benchcat::catalogueOf(sections, false);
        if (!exports.generated.error.isEmpty()) {
            s.error = exports.generated.error;
            return s;
        }
        s.expectedRows = exports.rowCount;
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

// The run's surroundings for as long as it lives: a data folder of its own with the download
// helper, the demo site's addresses and a person who answers every box with OK. It puts the
// program's data folder, addresses and dialogs back when it goes.
class RunPlace
{
public:
    explicit RunPlace(const DemoSite &site) : m_oldAppdata(qgetenv("APPDATA"))
    {
        qputenv("APPDATA", m_appdata.path().toUtf8());
        qputenv("TAVOLIN_REGISTRATION_SERVER", site.base.toUtf8());
        qputenv("TAVOLIN_WEB_SPACE", (site.base + QStringLiteral("/tavolin")).toUtf8());
        QDir().mkpath(common::dataFolder());
        catalogue::installDownloadHelper(QCoreApplication::applicationDirPath() + QStringLiteral("/../app/DV.exe"));
        m_previous = platform::setDialogs(&quiet);
    }
    ~RunPlace()
    {
        platform::setDialogs(m_previous);
        qputenv("APPDATA", m_oldAppdata);
        qunsetenv("TAVOLIN_REGISTRATION_SERVER");
        qunsetenv("TAVOLIN_WEB_SPACE");
    }
    RunPlace(const RunPlace &) = delete;
    RunPlace &operator=(const RunPlace &) = delete;

    // One run for 2014 "1" as the start button starts it, gaps watching the run itself (not
    // the wizard's opening); false when it did not complete.
    bool run(benchgap::GapWatch *gaps = nullptr)
    {
        wizard w;
        w.Combo1->setEditText(QStringLiteral("2014"));
        w.Combo2->setEditText(QStringLiteral("1"));
        w.setMainTitle = [](const QString &) {};
        if (gaps)
            gaps->start();
        catalogue::catalogueRun(w, {});
        if (gaps)
            gaps->stop();
        return w.result() == QDialog::Accepted;
    }

    QuietDialogs quiet;

private:
    QTemporaryDir m_appdata;
    QByteArray m_oldAppdata;
    platform::Dialogs *m_previous = nullptr;
};

} // namespace benchrun
