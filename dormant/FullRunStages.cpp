// The full run after its empty catalogue stands: downloads, parsing and remarks, then cleanup
// and completion on the section path; the section driver and the same completion on the
// graduate path.
#include "dormant/DormantWizard.h"

#include "catalogue/wizard.h"
#include "dormant/RunSteps.h"
#include "dormant/SectionParse.h"
#include "dormant/core/AreaTable.h"
#include "dormant/core/PageLines.h"
#include "dormant/core/Requests.h"
#include "dormant/core/RunTables.h"
#include "platform/core/Runtime.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>

namespace dormant {

namespace {

// The liberal-arts box of an area row's group ("학문의 기초" box 22).
int areaBox(const AreaRow &r)
{
    return gateBox(GateList::LiberalArts, splitLabel(r.label).group);
}

class Stages
{
public:
    explicit Stages(DormantWizard &dw) : dw(dw), w(dw.window()) {}

    void downloads()
    {
        for (const AreaRow &r : areaRows()) {
            if (ticked(areaBox(r)))
                dw.fetcharea(r.file, r.label, r.upperCode, r.areaCode);
            stepAfter(r.file, downloadProgressFiles());
        }
        // The colleges' gates are the fetcher's own.
        for (const DepartmentRow &r : departmentRows()) {
            dw.fetchcollege(r.file(), r.labelText(), r.codeText());
            stepAfter(r.file(), downloadProgressFiles());
        }
        for (const TeachingRow &r : teachingRows()) {
            if (ticked(r.box)) {
                if (r.elective)
                    dw.fetchelective(r.file, r.label);
                else
                    dw.fetchteaching(r.file, r.label, r.code);
            }
            stepAfter(r.file, downloadProgressFiles());
        }
    }

    void parses()
    {
        for (const AreaRow &r : areaRows()) {
            if (ticked(areaBox(r)))
                sectionparse(dw, r.label, r.file);
            stepAfter(r.file, parseProgressFiles());
        }
        // The reader passes over a college whose box is unticked.
        for (const DepartmentRow &r : departmentRows()) {
            sectionparse(dw, r.labelText(), r.file());
            stepAfter(r.file(), parseProgressFiles());
        }
        for (const TeachingRow &r : teachingRows()) {
            if (ticked(r.box))
                sectionparse(dw, r.label, r.file);
            stepAfter(r.file, parseProgressFiles());
        }
        w.pbar->setValue(83);
    }

    void remarks()
    {
        w.showStatus(QStringLiteral("수강편람 정보를 기다리는 중입니다."));
        if (wholeTermRemarks(w.colcount, dw.col(25), dw.col(26))) {
            dw.totalbigo();
        } else {
            for (const RemarksRow &r : remarksRows()) {
                dw.partbigo(r.group, r.code);
                if (r.progress)
                    step();
            }
        }
        w.pbar->setValue(95);
        dw.gatherbigo();
    }

    void cleanup()
    {
        w.setCursor(Qt::WaitCursor);
        w.showStatus(QStringLiteral("임시 데이터를 삭제합니다."));
        deleteDataFiles(fullCleanupNames(), fullCleanupBefore97, [this] { w.pbar->setValue(97); });
        w.pbar->setValue(97);
    }

private:
    bool ticked(int box) const { return dw.col(box) == 1; }
    void step() { w.pbar->setValue(w.pbar->value() + 1); }
    void stepAfter(const QString &file, const QSet<QString> &points)
    {
        if (points.contains(file))
            step();
    }

    DormantWizard &dw;
    wizard &w;
};

} // namespace

void DormantWizard::runStages()
{
    Stages stages(*this);
    if (m_w.Check1->checkState() == Qt::Unchecked) {
        stages.downloads();
        stages.parses();
        stages.remarks();
        stages.cleanup();
        m_w.showStatus(QStringLiteral("잠시만 기다려 주십시오."));
        // Only a catalogue with courses replaces the old one, and only then are the old
        // catalogue's favourites let go.
        if (!installIfNotEmpty(*this))
            return;
        resetFavourites(*this);
        m_w.pbar->setValue(97);
        finishRun(*this, false);
        return;
    }

    allsections();
    platform::doevents();
    gatherbigo();
    if (!installIfNotEmpty(*this))
        return;
    resetFavourites(*this);
    finishRun(*this, true);
}

} // namespace dormant
