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

// The run's catalogue: the staging file the run set, or the data folder's own.
QString catalogueOf(const wizard &w)
{
    return w.mdbpath.isEmpty() ? common::catalogPath() : w.mdbpath;
}

void busy(wizard &w, const QString &caption)
{
    w.setCursor(Qt::WaitCursor);
    w.Label1->setText(caption);
}

// A page that did not come, or came as something else: told, and the caller goes on.
void pageFailed(wizard &w)
{
    platform::warn(&w, QStringLiteral("수강편람 파일 다운로드 도중 오류가 발생했습니다."), QStringLiteral("다운로드 오류"));
    platform::doevents();
}

PageImportOptions pageOptions(const wizard &w, const QString &file, const std::function<void(int)> &eachLine)
{
    PageImportOptions o;
    o.catalogPath = catalogueOf(w);
    o.pagePath = common::dataFile(file);
    o.graduate = w.Check1->isChecked();
    o.eachLine = eachLine;
    return o;
}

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
    const PageImport page = importBigoPage(pageOptions(m_w, wholeCatalogueFile, [this, graduate](int n) {
                                               if (!graduate && n % 10000 == 0)
                                                   m_w.pbar->setValue(m_w.pbar->value() + 1);
                                           }),
                                           QStringLiteral("입력된 수강편람"));
    if (page.outcome != PageOutcome::Imported) {
        pageFailed(m_w);
        return;
    }
    tidyWholeCatalogue(catalogueOf(m_w), false);
}

void DormantWizard::partbigo(const QString &area, const QString &areaCode)
{
    platform::doevents();
    if (gated(GateList::CollegesA, area) || gated(GateList::LiberalArts, area))
        return;
    const QString file = areaPageFile(areaCode);
    if (!fetchEnrolmentPage(m_w, areaEnrolmentQuery(m_w.Combo1->currentText(), m_w.Combo2->currentText(), area, areaCode),
                            file, area + QStringLiteral(" 수강편람을 정리하고 있습니다.")))
        return;
    const PageImport page = importBigoPage(pageOptions(m_w, file, {}), area + QStringLiteral(" 수강편람"));
    if (page.outcome != PageOutcome::Imported) {
        // The page stays in the data folder for a look at what came instead.
        pageFailed(m_w);
        return;
    }
    QFile::remove(common::dataFile(file));
    tidyArea(catalogueOf(m_w), area);
}

void DormantWizard::gatherbigo() { gatherBigo(catalogueOf(m_w)); }

void DormantWizard::gatherbigo2() { gatherBigo2(catalogueOf(m_w)); }

void DormantWizard::expressbigo()
{
    platform::doevents();
    busy(m_w, wholeCatalogueText);
    m_w.pbar->setValue(40);
    if (!fetchEnrolmentPage(m_w, wholeCatalogueQuery(m_w.Combo1->currentText(), m_w.Combo2->currentText()),
                            wholeCatalogueFile, wholeCatalogueText))
        return;
    const PageImport page = importExpressPage(pageOptions(m_w, wholeCatalogueFile, [this](int n) {
        if (n % 3000 == 0)
            m_w.pbar->setValue(m_w.pbar->value() + 1);
    }));
    if (page.outcome != PageOutcome::Imported) {
        pageFailed(m_w);
        return;
    }
    tidyWholeCatalogue(catalogueOf(m_w), true);
}

} // namespace dormant
