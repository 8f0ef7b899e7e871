/*
 * Gives a catalogue run its common start and end, with the body in between run under one handler.
 * A step that cannot go on throws RunStopped, which runCatching passes to stopRun;
 * installIfNotEmpty relies on this when the new catalogue cannot be read. An empty catalogue is
 * handled on the spot instead, and the false return tells the caller to go no further. finishRun
 * belongs last, because it closes the wizard.
 */
#include "dormant/RunSteps.h"

#include "catalogue/WizardRun.h"
#include "catalogue/core/Run.h"
#include "catalogue/wizard.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "common/core/Hosts.h"
#include "dormant/DormantWizard.h"
#include "dormant/core/Requests.h"
#include "platform/Dialogs.h"
#include "platform/core/Db.h"
#include "platform/core/Runtime.h"
#include "platform/core/Web.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>

namespace dormant {

namespace {

// The window as a person can use it again: enabled, the default pointer.
void giveBack(wizard &w)
{
    w.setEnabled(true);
    w.unsetCursor();
}

} // namespace

void resetRunFields(DormantWizard &dw)
{
    wizard &w = dw.window();
    w.colcount = 0;
    w.runwarnings.clear();
    // Indexes run from 0 to 28, and a box counts only at exactly 1; any other value is passed
    // over.
    for (int i = 0; i < 29; ++i)
        if (dw.col(i) == 1)
            ++w.colcount;
}

bool courseGuideAnswers()
{
    return checkPagePasses(platform::urlpeek(common::courseGuideServer() + QLatin1String(checkPage), checkPageBytes));
}

// Both kinds of failure reach stopRun, a DbError wrapped so that its reason is shown. Any other
// exception passes through to the caller.
void runCatching(DormantWizard &dw, const std::function<void()> &body)
{
    try {
        body();
    } catch (const RunStopped &why) {
        dw.stopRun(why);
    } catch (const platform::DbError &e) {
        dw.stopRun(RunStopped(QStringLiteral("수강편람을 만드는 중에 오류가 발생했습니다: ") + e.reason(),
                              QStringLiteral("Tavolin 수강편람 마법사")));
    }
}

void deleteDataFiles(const QStringList &names, int marked, const std::function<void()> &atMark)
{
    for (int i = 0; i < names.size(); ++i) {
        const QString path = common::dataFile(names.at(i));
        if (QFileInfo(path).isFile())
            QFile::remove(path);
        // Counts names, not deletions, so the mark is reached even when files are missing. With
        // marked = 2 it runs after index 1; the default -1, or a number above the list's size,
        // matches nothing.
        if (i + 1 == marked && atMark)
            atMark();
    }
}

bool installIfNotEmpty(DormantWizard &dw)
{
    wizard &w = dw.window();
    bool empty = true;
    platform::doevents();
    try {
        platform::Database db = common::openCatalog(dw.runCatalogPath());
        platform::doevents();
        platform::RecordSet rs = db.openRecordset(QStringLiteral("SELECT * FROM sugang order by num,subnum"));
        // Both ends hold at once only when the recordset has no rows.
        empty = rs.bof() && rs.eof();
    } catch (const platform::DbError &e) {
        throw RunStopped(QStringLiteral("새 수강편람 파일을 읽지 못했습니다: ") + e.reason(),
                         QStringLiteral("Tavolin 수강편람 마법사"));
    }
    // The recordset and database ended with the try block, so this function holds neither open
    // while the catalogue is put in place.
    if (!empty) {
        dw.installCatalogue();
        return true;
    }
    // Nothing came: the catalogue the person had stays in place, as after a stopped run.
    dw.stopRun(RunStopped(catalogue::emptyCatalogueMessage(), QString::fromUtf8(catalogue::emptyTitle)));
    w.reject();
    return false;
}

void resetFavourites(DormantWizard &dw)
{
    catalogue::resetFavourites(dw.window(), dw.host().clearFavourites);
    platform::doevents();
}

void finishRun(DormantWizard &dw, bool finishedLabel)
{
    wizard &w = dw.window();
    w.pbar->setValue(98);
    w.showStatus(QStringLiteral("S/U 과목을 분류하고 있습니다."));
    w.suadd();
    w.showStatus(QStringLiteral("강의의 수강신청시 인기도를 불러오고 있습니다."));
    w.scoreadd();
    platform::doevents();
    // A failed archive does not fail the run: it only adds a warning, which must be in runwarnings
    // before the completion message is built.
    platform::WriteFailure archiveFailure;
    if (!w.savearchive(&archiveFailure))
        w.runwarnings += QStringLiteral("\r\n\r\n") + catalogue::archiveWarning(archiveFailure);

    w.pbar->setValue(100);
    if (finishedLabel)
        w.showStatus(QStringLiteral("전체 수강편람 불러오기가 완료되었습니다."));
    giveBack(w);
    const QString title = catalogue::runTitle(w.Combo1->currentText(), w.Combo2->currentText());
    // The callback wins over the parent's top-level window; with neither, no title is set.
    if (w.setMainTitle)
        w.setMainTitle(title);
    else if (w.parentWidget())
        w.parentWidget()->window()->setWindowTitle(title);
    platform::dialogs().messageBox(&w, catalogue::successMessage(w.runwarnings),
                                   QString::fromUtf8(catalogue::successTitle), platform::MsgButtons::OK,
                                   platform::MsgIcon::Information);
    w.accept();
}

} // namespace dormant
