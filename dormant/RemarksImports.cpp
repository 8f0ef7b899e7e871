// The older runs' remarks imports (whole catalogue, per area, Express) and their joins with
// `sugang`.
#include "dormant/DormantWizard.h"

#include "catalogue/wizard.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "dormant/core/BigoImport.h"
#include "dormant/core/Enrolment.h"
#include "platform/Dialogs.h"
#include "platform/core/Runtime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>

namespace dormant {

namespace {

const QString wholeCatalogueText = QStringLiteral("전체 수강편람을 정리하고 있습니다.");
const QString wholeCatalogueFile = QStringLiteral("totaltmp.txt");

void busy(wizard &w, const QString &caption)
{
    w.setCursor(Qt::WaitCursor);
    w.showStatus(caption);
}

// A page that did not come, or came as something else: told, and the caller goes on.
void pageFailed(wizard &w)
{
    platform::warn(&w, QStringLiteral("수강편람 파일 다운로드 도중 오류가 발생했습니다."), QStringLiteral("다운로드 오류"));
    platform::doevents();
}

// Check1 is read when the options are made, so a later click does not change an import under way.
// eachLine may be empty, as partbigo passes it, for an import without progress.
PageImportOptions pageOptions(const DormantWizard &dw, const QString &file, const std::function<void(int)> &eachLine)
{
    PageImportOptions o;
    o.catalogPath = dw.runCatalogPath();
    o.pagePath = common::dataFile(file);
    o.graduate = dw.window().Check1->isChecked();
    o.eachLine = eachLine;
    return o;
}

// Tells a failed fetch itself, so a caller that gets false only has to return; a second message
// there would repeat the first.
bool fetchEnrolmentPage(wizard &w, const QString &query, const QString &file, const QString &caption)
{
    platform::doevents();
    busy(w, caption);
    const bool fetched = fetchPage(guideAddress(query), file);
    platform::doevents();
    if (!fetched) {
        pageFailed(w);
        return false;
    }
    // Set again because the events served since the first call may have changed the pointer or the
    // caption.
    busy(w, caption);
    return true;
}

} // namespace

void DormantWizard::totalbigo()
{
    if (!fetchEnrolmentPage(m_w, wholeCatalogueQuery(m_w.Combo1->currentText(), m_w.Combo2->currentText()),
                            wholeCatalogueFile, wholeCatalogueText))
        return;
    const bool graduate = m_w.Check1->isChecked();
    // The bar moves one step at n = 10000, 20000 and so on, and not at all for a graduate run. The
    // flag is copied into the callback, so it holds for the whole import.
    const PageImport page = importBigoPage(pageOptions(*this, wholeCatalogueFile, [this, graduate](int n) {
                                               if (!graduate && n % 10000 == 0)
                                                   m_w.pbar->setValue(m_w.pbar->value() + 1);
                                           }),
                                           QStringLiteral("입력된 수강편람"));
    if (page.outcome != PageOutcome::Imported) {
        pageFailed(m_w);
        return;
    }
    tidyWholeCatalogue(runCatalogPath(), false);
}

void DormantWizard::partbigo(const QString &area, const QString &areaCode)
{
    platform::doevents();
    // An area gated by either list is skipped without a message, before its page is fetched.
    if (gated(GateList::CollegesA, area) || gated(GateList::LiberalArts, area))
        return;
    const QString file = areaPageFile(areaCode);
    if (!fetchEnrolmentPage(m_w, areaEnrolmentQuery(m_w.Combo1->currentText(), m_w.Combo2->currentText(), area, areaCode),
                            file, area + QStringLiteral(" 수강편람을 정리하고 있습니다.")))
        return;
    const PageImport page = importBigoPage(pageOptions(*this, file, {}), area + QStringLiteral(" 수강편람"));
    if (page.outcome != PageOutcome::Imported) {
        // The page stays in the data folder for a look at what came instead.
        pageFailed(m_w);
        return;
    }
    // Removed only once the import has succeeded; the tidying below works on the catalogue and no
    // longer needs the page.
    QFile::remove(common::dataFile(file));
    tidyArea(runCatalogPath(), area);
}

// Fetches nothing: the join is handed only the catalogue's path, so it can work only with what is
// already stored there.
void DormantWizard::gatherbigo() { gatherBigo(runCatalogPath()); }

void DormantWizard::gatherbigo2() { gatherBigo2(runCatalogPath()); }

// Unlike totalbigo, the bar is first set to 40 and then moves every 3000 lines whether or not
// Check1 is ticked: by n = 9000 it stands at 43, if nothing else moves it. A failed page leaves
// the catalogue untidied.
void DormantWizard::expressbigo()
{
    platform::doevents();
    busy(m_w, wholeCatalogueText);
    m_w.pbar->setValue(40);
    if (!fetchEnrolmentPage(m_w, wholeCatalogueQuery(m_w.Combo1->currentText(), m_w.Combo2->currentText()),
                            wholeCatalogueFile, wholeCatalogueText))
        return;
    const PageImport page = importExpressPage(pageOptions(*this, wholeCatalogueFile, [this](int n) {
        if (n % 3000 == 0)
            m_w.pbar->setValue(m_w.pbar->value() + 1);
    }));
    if (page.outcome != PageOutcome::Imported) {
        pageFailed(m_w);
        return;
    }
    tidyWholeCatalogue(runCatalogPath(), true);
}

} // namespace dormant
