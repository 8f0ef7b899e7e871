#include "dormant/GuideRun.h"

#include "catalogue/WizardRun.h"
#include "catalogue/core/Run.h"
#include "catalogue/wizard.h"
#include "common/core/CatalogDb.h"
#include "common/core/CommandGuard.h"
#include "common/core/DataFolder.h"
#include "common/core/Hosts.h"
#include "dormant/DormantWizard.h"
#include "dormant/GuideLoaders.h"
#include "dormant/core/GuideAddresses.h"
#include "dormant/core/GuidePage.h"
#include "dormant/core/PageFetch.h"
#include "dormant/core/PageLines.h"
#include "dormant/core/Requests.h"
#include "platform/ButtonPlus.h"
#include "platform/Dialogs.h"
#include "platform/core/Runtime.h"
#include "platform/core/Web.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>

namespace dormant {

namespace {

const QString wizardTitle = QStringLiteral("Tavolin 수강편람 마법사");

void deletePages(const QList<RunPage> &pages)
{
    for (const RunPage &p : pages)
        QFile::remove(common::dataFile(p.file));
}

bool isGuidePage(const QString &file)
{
    QStringList lines;
    return readPageLines(common::dataFile(file), lines) && hasGuideHeader(lines);
}

bool holdsCourses(const QString &path)
{
    platform::Database db = common::openCatalog(path);
    return !db.openRecordset(QStringLiteral("SELECT Num FROM sugang")).eof();
}

// The window given back after a run that could not finish: the new catalogue and the pages
// gone, the old catalogue where it was.
void stopGuiderun(wizard &w, const QList<RunPage> &pages, const RunStopped &why)
{
    if (!w.mdbpath.isEmpty() && w.mdbpath != common::catalogPath())
        QFile::remove(w.mdbpath);
    w.mdbpath.clear();
    deletePages(pages);
    w.setEnabled(true);
    w.unsetCursor();
    w.ButtonPlus1->setCaption(QStringLiteral("수강편람 마법사 Express"));
    w.ButtonPlus1->setDown(false);
    w.ButtonPlus1->setEnabled(true);
    w.pbar->setValue(0);
    w.showStatus(QStringLiteral("수강편람 마법사를 마치지 못했습니다."));
    if (!why.message.isEmpty())
        platform::warn(&w, why.message, why.title);
}

} // namespace

QString guideServerDownText(const QString &reason)
{
    return common::withWebReason(
        QStringLiteral("온새미대학교 학사행정 서버에 접속이 되지 않습니다.\r\n\r\n일시적인 오류 혹은 서버에 접속할 수 "
                       "없는 환경이거나 서버가 닫혀있습니다. 나중에 다시 시도해 주세요."),
        reason);
}

void guiderun(DormantWizard &dw)
{
    wizard &w = dw.window();
    // The check and the fetches pump: a click they serve must not start this run again, nor
    // the other catalogue runs or the restore inside it.
    const common::CommandGuard guard(w.running, common::Command::CatalogueRun, {common::Command::CatalogueRestore});
    if (!guard)
        return;

    // Only this attempt's answer counts, not a line an earlier one left in the log box.
    QString why;
    const QString line = QStringLiteral("Download : ")
        + platform::urlpeek(common::courseGuideServer() + QLatin1String(checkPage), checkPageBytes,
                            platform::peekTimeLimitMs(), &why);
    w.ShowInfo(line);
    if (!checkPagePasses(line)) {
        platform::warn(&w, guideServerDownText(why), QStringLiteral("마법사 작업 중단"));
        return;
    }

    auto say = [&w](const QString &text) { w.showStatus(text); };
    const bool graduate = w.Check1->isChecked();
    const QList<RunPage> pages = runPages(w.Combo1->currentText(), w.Combo2->currentText(), graduate);
    try {
        w.setCursor(Qt::WaitCursor);
        w.setEnabled(false);
        say(QStringLiteral("온새미대학교 학사행정 서버에 접속을 확인했습니다."));
        w.pbar->setValue(5);
        w.ButtonPlus1->setCaption(QStringLiteral("잠시만 기다려 주십시오."));
        w.ButtonPlus1->setDown(true);
        w.ButtonPlus1->setEnabled(false);
        w.Label5->setText(QStringLiteral("현재 작업 중입니다. 작업이 끝날 때 까지 창을 닫지 말아 주십시오."));
        say(QStringLiteral("새로운 Tavolin 수강편람을 준비합니다."));

        // The new catalogue is built beside the old one, which stays until every page is in.
        w.mdbpath = catalogue::stagingCatalogPath();
        if (QFile::exists(w.mdbpath) && !QFile::remove(w.mdbpath))
            throw RunStopped(QStringLiteral("이전 작업의 임시 수강편람 파일을 지울 수 없습니다."), wizardTitle);
        w.pbar->setValue(10);
        say(QStringLiteral("새로운 Tavolin 수강편람을 생성하고 있습니다."));
        try {
            common::createCatalog(w.mdbpath);
        } catch (const platform::DbError &e) {
            throw RunStopped(QStringLiteral("새 수강편람 파일을 만들지 못했습니다: ") + e.reason(),
                             wizardTitle);
        }
        say(QStringLiteral("Tavolin 수강편람 파일이 준비되었습니다."));
        w.pbar->setValue(15);
        say(QStringLiteral("다운로드 정보를 확인합니다."));

        // Every page is fetched and seen to be a course-guide page before any is read.
        for (const RunPage &p : pages) {
            if (p.barBeforeFetch)
                w.pbar->setValue(p.barBeforeFetch);
            say(downloadingText(p.label));
            if (!fetchPage(guideAddress(p.query), p.file) || !isGuidePage(p.file))
                throw pageMissing(p.label);
            if (p.barAfterFetch)
                w.pbar->setValue(p.barAfterFetch);
        }
        say(QStringLiteral("수강편람 정보를 확인합니다."));

        for (const RunPage &p : pages) {
            say(p.label + QStringLiteral(" 수강편람을 불러오는 중입니다."));
            const QString name = common::dataFolder() + p.file;
            // The loader has told why its page did not go in.
            if (!(p.majors ? Loaddatafile2(dw, name) : Loaddatafile(dw, name)))
                throw RunStopped(QString(), QString());
            if (p.barAfterImport)
                w.pbar->setValue(p.barAfterImport);
        }
        try {
            // The loaders have said the term is not published yet.
            if (!holdsCourses(w.mdbpath))
                throw RunStopped(QString(), QString());
        } catch (const platform::DbError &e) {
            throw RunStopped(QStringLiteral("새 수강편람 파일을 읽지 못했습니다: ") + e.reason(),
                             wizardTitle);
        }
        dw.installCatalogue();

        say(QStringLiteral("임시 데이터를 삭제합니다."));
        deletePages(pages.mid(0, 2));
        w.pbar->setValue(graduate ? 99 : 95);
        deletePages(pages.mid(2));
        catalogue::resetFavourites(w, dw.host().clearFavourites);
    } catch (const RunStopped &why) {
        stopGuiderun(w, pages, why);
        return;
    }

    w.pbar->setValue(100);
    say(QStringLiteral("전체 수강편람 불러오기가 완료되었습니다."));
    w.setEnabled(true);
    w.unsetCursor();
    platform::msgBox(QStringLiteral("전체 수강편람 불러오기가 완료되었습니다.\r\n\r\n이제 강좌를 검색하실 수 있습니다."),
                     platform::MsgButtons::OK, platform::MsgIcon::Information,
                     QString::fromUtf8(catalogue::successTitle), &w);
    w.accept();
}

} // namespace dormant
