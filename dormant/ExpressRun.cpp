// The Express run: the liberal-arts pages give the section labels, the whole term's page gives
// every course, and that table becomes the catalogue.
#include "dormant/DormantWizard.h"

#include "catalogue/wizard.h"
#include "common/core/CatalogDb.h"
#include "common/core/CommandGuard.h"
#include "dormant/RunSteps.h"
#include "dormant/SectionParse.h"
#include "dormant/core/AreaTable.h"
#include "dormant/core/PageLines.h"
#include "dormant/core/RunTables.h"
#include "platform/core/Db.h"
#include "platform/core/Runtime.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>

namespace dormant {

namespace {

// The area rows after whose parse the bar moves (rows 4, 9, 15 and 18).
bool parseStepAfter(int row) { return row == 4 || row == 9 || row == 15 || row == 18; }

// The whole-term table takes the catalogue's name; the area-page table stays beside it. Both
// renames in one transaction: no opener ever finds the catalogue without its course table,
// which it would take for a damaged file.
void swapTables(const QString &path)
{
    platform::doevents();
    platform::Database db = common::openCatalog(path);
    platform::Transaction tx(db);
    db.execute(QStringLiteral("ALTER TABLE sugang RENAME TO sugang_old"));
    db.execute(QStringLiteral("ALTER TABLE bigo RENAME TO sugang"));
    tx.commit();
}

} // namespace

void DormantWizard::ButtonPlus1_Click()
{
    const common::CommandGuard guard(m_w.running, common::Command::CatalogueRun,
                                     {common::Command::CatalogueRestore});
    if (!guard)
        return;
    resetRunFields(*this);
    writeconditions(QStringLiteral("E"));
    termname = termOf(m_w.Combo2->currentText()).name;
    if (!courseGuideAnswers()) {
        failCheck();
        return;
    }

    m_installed = false;
    runCatching(*this, [this] {
        startRun(m_w.ButtonPlus1, 5, true);
        auto say = [this](const QString &text) { m_w.showStatus(text); };
        auto step = [this] { m_w.pbar->setValue(m_w.pbar->value() + 1); };

        const QList<AreaRow> &areas = areaRows();
        for (const AreaRow &r : areas) {
            fetcharea(r.file, r.label, r.upperCode, r.areaCode);
            if (r.progressPoint)
                step();
        }
        for (int i = 0; i < areas.size(); ++i) {
            sectionparse(*this, areas.at(i).label, areas.at(i).file);
            if (parseStepAfter(i + 1))
                step();
        }

        m_w.pbar->setValue(30);
        say(QStringLiteral("전공 및 기타 과목의 수강편람을 불러오는 중입니다."));
        expressbigo();

        m_w.pbar->setValue(95);
        say(QStringLiteral("수강편람 마법사를 마무리하고 있습니다."));
        gatherbigo2();
        swapTables(runCatalogPath());

        m_w.setCursor(Qt::WaitCursor);
        say(QStringLiteral("임시 데이터를 삭제합니다."));
        deleteDataFiles(expressCleanupNames());
        m_w.pbar->setValue(96);

        if (!installIfNotEmpty(*this))
            return;
        resetFavourites(*this);
        m_w.pbar->setValue(97);
        finishRun(*this, true);
    });
}

} // namespace dormant
