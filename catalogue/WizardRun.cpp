// The catalogue run over the wizard window.
#include "catalogue/WizardRun.h"

#include "catalogue/core/Fetch.h"
#include "catalogue/core/Import.h"
#include "catalogue/core/MajorExports.h"
#include "catalogue/core/Run.h"
#include "catalogue/core/WizardRules.h"
#include "catalogue/wizard.h"
#include "common/core/CatalogDb.h"
#include "common/core/CatalogueLock.h"
#include "common/core/CommandGuard.h"
#include "common/core/DataFolder.h"
#include "common/core/Hosts.h"
#include "common/core/SettingsFiles.h"
#include "common/core/Text.h"
#include "platform/ButtonPlus.h"
#include "platform/Dialogs.h"
#include "platform/core/Db.h"
#include "platform/core/Runtime.h"
#include "platform/core/Web.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>

#include <cstdio>
#include <stdexcept>

namespace catalogue {

namespace {

const QString startCaption = QStringLiteral("수강편람 마법사 시작하기");
const QString restoreCaption = QStringLiteral("선택한 수강편람을 사용하기");

// A failure that ends the run; the text is what the person is told went wrong.
struct RunStopped : std::runtime_error
{
    explicit RunStopped(const QString &reason)
        : std::runtime_error(reason.toStdString()), reason(reason)
    {
    }
    QString reason;
};

void deleteDownloads()
{
    QDir data(common::dataFolder());
    for (const QString &name : data.entryList({QStringLiteral("*.txt")}, QDir::Files))
        data.remove(name);
}

// The disabled window and the hourglass last as long as the run, however it ends.
class BusyWindow
{
public:
    explicit BusyWindow(wizard &w) : m_w(w) {}
    ~BusyWindow() { end(); }

    void begin()
    {
        if (m_on)
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_w.setEnabled(false);
        for (platform::ButtonPlus *b : {m_w.ButtonPlus7, m_w.ButtonPlus6}) {
            b->setCaption(QStringLiteral("잠시만 기다려 주십시오."));
            b->setDown(true);
            b->setEnabled(false);
        }
        m_on = true;
    }
    // The window as it was before the run, for a run that ends with the wizard still open.
    void end()
    {
        if (!m_on)
            return;
        m_on = false;
        m_w.setEnabled(true);
        QApplication::restoreOverrideCursor();
    }
    void resetButtons()
    {
        m_w.ButtonPlus7->setCaption(startCaption);
        m_w.ButtonPlus6->setCaption(restoreCaption);
        for (platform::ButtonPlus *b : {m_w.ButtonPlus7, m_w.ButtonPlus6}) {
            b->setDown(false);
            b->setEnabled(true);
        }
    }

private:
    wizard &m_w;
    bool m_on = false;
};

bool catalogueHasCourses(const QString &path)
{
    platform::doevents();
    platform::Database db = common::openCatalog(path);
    platform::doevents();
    // One row tells: the set is read whole at open, and the whole catalogue would hold the
    // window for as long as it takes to read.
    platform::RecordSet rs = db.openRecordset(QStringLiteral("SELECT * FROM sugang order by num,subnum LIMIT 1"));
    const bool empty = rs.bof() && rs.eof();
    rs.close();
    db.close();
    return !empty;
}

// Puts the new catalogue in the old one's place in one step.
void swapIn(const QString &staging)
{
    if (!common::swapInCatalog(staging))
        throw RunStopped(QStringLiteral("새 수강편람 파일을 저장하지 못했습니다."));
}

// The staging catalogue and a journal of it that a killed run left.
void removeStaging(const QString &staging)
{
    QFile::remove(staging);
    QFile::remove(staging + QStringLiteral("-journal"));
}

void showMessage(wizard &w, const QString &text, const char *title, platform::MsgIcon icon)
{
    platform::dialogs().messageBox(&w, text, QString::fromUtf8(title), platform::MsgButtons::OK, icon);
}

} // namespace

void resetFavourites(wizard &w, const std::function<void()> &clearFavourites)
{
    const QString favourites = common::dataFile(QStringLiteral("\\Tavolin.fav"));
    if (QFile::exists(favourites) && w.Check2->isChecked()) {
        w.showStatus(QStringLiteral("관심 강의 목록을 삭제합니다."));
        QFile::remove(favourites);
        if (clearFavourites)
            clearFavourites();
    }
}

void catalogueRun(wizard &w, const RunOptions &options)
{
    // The server test pumps before the window is disabled: a second click there must not
    // start a second run inside this one.
    const common::CommandGuard guard(w.running, common::Command::CatalogueRun,
                                     {common::Command::CatalogueRestore});
    if (!guard)
        return;
    // The run's own texts start empty.
    w.runwarnings.clear();
    QString teachkeys;
    const QString year = w.Combo1->currentText();
    const QString term = w.Combo2->currentText();

    // The server test is the only check before anything changes.
    // The test pumps, and ends at once when the wizard is closed meanwhile: then nobody is left
    // to tell, and nothing is run.
    QString why;
    const bool shown = w.isVisible();
    w.serverTestWaiting = true;
    const QString page = platform::urlpeek(common::registrationServer() + QLatin1String(serverTestPath),
                                           serverTestBytes, platform::peekTimeLimitMs(), &why, &w);
    w.serverTestWaiting = false;
    if (shown && !w.isVisible())
        return;
    if (!serverTestPassed(page)) {
        showMessage(w,
                    common::withWebReason(serverMessage(serverClosedAt(txt::koreanDateTime(platform::now()))),
                                          why),
                    stopTitle, platform::MsgIcon::Exclamation);
        return;
    }

    // Whatever writes the catalogue holds the data folder's lock: a second run, a restore or
    // Pellund's write-back of another program waits a moment and then changes nothing. The
    // staging name and the downloads belong to the holder.
    common::CatalogueLock writing;
    if (!writing) {
        showMessage(w, writing.refusalText(), stopTitle, platform::MsgIcon::Exclamation);
        return;
    }
    runStepReached(RunStep::Locked);

    BusyWindow busy(w);
    const QString staging = stagingCatalogPath();
    bool replaced = false;
    auto say = [&w](const QString &text) { w.showStatus(text); };
    try {
        // The year and term go into addresses and file names.
        if (!safeNamePart(year) || !safeNamePart(term))
            throw RunStopped(QStringLiteral("학년도와 학기를 올바르게 입력해 주세요."));

        busy.begin();
        say(QStringLiteral("온새미대학교 수강신청 서버에 접속을 확인했습니다."));
        w.pbar->setValue(5);

        // The new catalogue is built beside the old one, which stays until the new one
        // holds courses.
        say(QStringLiteral("새로운 Tavolin 수강편람을 준비합니다."));
        removeStaging(staging);
        if (QFile::exists(staging))
            throw RunStopped(QStringLiteral("이전 작업의 임시 수강편람 파일을 지울 수 없습니다."));
        w.pbar->setValue(6);
        deleteDownloads();
        say(QStringLiteral("새로운 Tavolin 수강편람을 생성하고 있습니다."));
        try {
            common::createCatalog(staging);
        } catch (const platform::DbError &e) {
            throw RunStopped(QStringLiteral("새 수강편람 파일을 만들지 못했습니다: ") + e.reason());
        }

        runStepReached(RunStep::Created);
        say(QStringLiteral("Tavolin 수강편람 파일이 준비되었습니다."));
        w.pbar->setValue(7);
        say(QStringLiteral("마이비르에서 수강편람을 다운로드 받습니다."));

        FetchContext fetching;
        fetching.year = year;
        fetching.term = term;
        fetching.graduate = w.Check1->isChecked();
        fetching.status = say;
        fetching.timeoutMs = options.waitTimeoutMs;
        fetching.pauseMs = options.waitPauseMs;
        const QList<RunArea> &areas = areaTable(year);
        for (int i = 0; i < areas.size(); ++i) {
            const RunArea &a = areas.at(i);
            const FetchResult r = fetchareaexport(fetching, a.file, a.label, a.upperArea, a.area);
            if (!r.ok)
                throw RunStopped(r.message);
            if (growsAfterFetch(year, i + 1))
                w.pbar->setValue(w.pbar->value() + 1);
        }
        const FetchResult express = fetchexpress(fetching);
        if (!express.ok)
            throw RunStopped(express.message);
        // The detailed majors are an extra on top of a whole catalogue: a department export
        // that does not arrive or cannot be read is noted, and the run goes on without it.
        QStringList notes;
        QList<MajorExport> majors;
        if (w.Check7->isChecked()) {
            for (const MajorExport &m : majorExportsFor(w.Check1->isChecked())) {
                const FetchResult r = fetchmajorexport(fetching, m.file, m.label, m.code);
                if (r.ok)
                    majors << m;
                else
                    notes << r.message;
            }
        }
        platform::doevents();
        w.pbar->setValue(w.pbar->value() + 1);
        runStepReached(RunStep::Fetched);

        // The imports go into the new catalogue.
        ImportContext importing;
        importing.year = year;
        importing.term = term;
        importing.graduate = w.Check1->isChecked();
        importing.catalogPath = staging;
        importing.teachkeys = &teachkeys;
        importing.status = say;
        importing.advance = [&w] { w.pbar->setValue(w.pbar->value() + 1); };
        importing.waitTimeoutMs = options.waitTimeoutMs;
        importing.waitPauseMs = options.waitPauseMs;
        // An export that arrived but cannot be read would leave its courses out of a catalogue
        // that then replaces a whole one: it stops the run as a failed download does. Rows
        // that cannot be converted inside a readable export are left out and noted.
        int unreadTimes = 0;
        auto imported = [&notes, &unreadTimes](const ImportResult &r) {
            if (r.outcome == ImportResult::Outcome::Failed)
                throw RunStopped(r.message);
            if (!r.message.isEmpty())
                notes << r.message;
            unreadTimes += r.unreadTimes;
        };
        for (int i = 0; i < areas.size(); ++i) {
            const RunArea &a = areas.at(i);
            imported(loadareafile(importing, a.label, a.file));
            if (growsAfterImport(year, i + 1))
                w.pbar->setValue(w.pbar->value() + 1);
        }
        w.pbar->setValue(30);
        say(QStringLiteral("전공 및 기타 과목의 수강편람을 불러오는 중입니다."));
        imported(loadexpressfile(importing));
        for (const MajorExport &m : majors) {
            const ImportResult r = loadmajorfile(importing, m.file, m.label, m.code);
            if (!r.message.isEmpty())
                notes << r.message;
            unreadTimes += r.unreadTimes;
        }
        platform::doevents();
        runStepReached(RunStep::Imported);

        w.pbar->setValue(95);
        say(QStringLiteral("수강편람 마법사를 마무리하고 있습니다."));

        // Checked before anything else is touched: a run that brought no course keeps
        // the old catalogue, the taken-course file and the favourites.
        bool hasCourses = false;
        try {
            hasCourses = catalogueHasCourses(staging);
        } catch (const platform::DbError &e) {
            throw RunStopped(QStringLiteral("새 수강편람 파일을 읽지 못했습니다: ") + e.reason());
        }
        if (!hasCourses) {
            say(QStringLiteral("임시 데이터를 삭제합니다."));
            deleteDownloads();
            removeStaging(staging);
            w.pbar->setValue(96);
            writing.unlock();
            busy.end();
            showMessage(w, emptyCatalogueMessage(), emptyTitle, platform::MsgIcon::Exclamation);
            w.reject();
            return;
        }

        // The new catalogue gets everything the old one had before it takes the old one's
        // place: the taken courses, the pass/fail and popularity marks. A run that stops on
        // the way, or a program killed on the way, leaves the old catalogue with its marks.
        w.applyTakenCourses(staging);
        runStepReached(RunStep::TakenApplied);

        say(QStringLiteral("임시 데이터를 삭제합니다."));
        deleteDownloads();
        w.pbar->setValue(96);

        say(QStringLiteral("S/U 과목을 분류하고 있습니다."));
        w.suadd(staging);
        say(QStringLiteral("강의의 수강신청시 인기도를 불러오고 있습니다."));
        w.scoreadd(staging);
        platform::doevents();
        runStepReached(RunStep::Marked);

        // The last step of the new catalogue: it takes the old one's place whole.
        swapIn(staging);
        replaced = true;
        runStepReached(RunStep::Swapped);

        // What goes with the old catalogue goes only once the new one stands.
        w.dropUnwantedTakenCourses();
        resetFavourites(w, options.clearFavourites);
        w.pbar->setValue(97);
        platform::doevents();

        w.pbar->setValue(98);
        // The archive copy is made from the catalogue that was swapped in, still under the lock.
        platform::WriteFailure archiveFailure;
        if (!w.savearchive(&archiveFailure))
            w.runwarnings += QStringLiteral("\r\n\r\n") + archiveWarning(archiveFailure);
        runStepReached(RunStep::Archived);
        writing.unlock();
        teachkeys.clear();

        w.pbar->setValue(100);
        say(QStringLiteral("전체 수강편람 불러오기가 완료되었습니다."));
        busy.end();

        const QString title = runTitle(year, term);
        if (w.setMainTitle)
            w.setMainTitle(title);
        else if (w.parentWidget())
            w.parentWidget()->window()->setWindowTitle(title);

        showMessage(w, successMessage(importNotes(notes) + unreadTimesNote(unreadTimes) + w.runwarnings), successTitle,
                    platform::MsgIcon::Information);
        w.accept();
    } catch (const std::exception &e) {
        const RunStopped *stopped = dynamic_cast<const RunStopped *>(&e);
        const platform::DbError *dbFailure = dynamic_cast<const platform::DbError *>(&e);
        const QString reason = stopped ? stopped->reason
                                       : QStringLiteral("수강편람을 만드는 중에 오류가 발생했습니다: ")
                                             + (dbFailure ? dbFailure->reason() : QString::fromUtf8(e.what()));
        if (!replaced)
            removeStaging(staging);
        deleteDownloads();
        writing.unlock();
        busy.end();
        busy.resetButtons();
        w.pbar->setValue(0);
        say(QStringLiteral("수강편람 마법사를 마치지 못했습니다."));
        showMessage(w, abortedMessage(reason, replaced), stopTitle, platform::MsgIcon::Exclamation);
    }
}

int openCatalogueWizard(QWidget *parent, const RunOptions &options,
                        std::function<void(const QString &)> setMainTitle)
{
    wizard w(parent, options.olderRuns);
    w.runCatalogue = [options](wizard &self) { catalogueRun(self, options); };
    if (setMainTitle)
        w.setMainTitle = std::move(setMainTitle);
    return w.exec();
}

} // namespace catalogue
