// The section download driver of the older full run and its cleanup.
#include "dormant/DormantWizard.h"

#include "catalogue/wizard.h"
#include "common/core/DataFolder.h"
#include "dormant/SectionParse.h"
#include "dormant/core/SectionTable.h"
#include "platform/core/Runtime.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

namespace dormant {

// Seven phases run in a fixed order: five that download, then two that parse what the downloads
// left in the data folder. killsectionfiles deletes those pages, so it has to stay behind both
// parse phases.
void DormantWizard::allsections()
{
    platform::doevents();
    // One progress object serves all seven phases, so each phase goes on from the value where the
    // one before it stopped.
    SectionProgress progress;
    int collegeSteps = 0;
    // Runs calls over rows, with the group's steps spread over them.
    auto phase = [&](const QList<const SectionRow *> &rows, int steps, bool college,
                     const std::function<void(const SectionRow &)> &call) {
        for (int i = 0; i < rows.size(); ++i) {
            call(*rows.at(i));
            if (!SectionProgress::stepAfter(i, int(rows.size()), steps))
                continue;
            // The step is taken even when it is not shown. Skipping it for a quiet step would
            // shift every later value of the bar.
            const int value = progress.step();
            // The test of college comes first, so collegeSteps grows only in the college phase. It
            // is raised before the comparison, which makes the first step number 1, not 0.
            const bool quiet = college && std::find(std::begin(collegeQuietSteps), std::end(collegeQuietSteps),
                                                    ++collegeSteps) != std::end(collegeQuietSteps);
            if (!quiet)
                m_w.pbar->setValue(value);
        }
    };
    // Rows come out in table order, whatever the order of the groups asked for. The list holds
    // pointers into the table, so sectionTable() must hand out a lasting object and not a
    // temporary.
    auto rowsOf = [](std::initializer_list<SectionGroup> groups) {
        QList<const SectionRow *> rows;
        for (const SectionRow &r : sectionTable())
            if (std::find(groups.begin(), groups.end(), r.group) != groups.end())
                rows << &r;
        return rows;
    };
    const auto code = [](const char16_t *c) { return QString::fromUtf16(c); };

    phase(rowsOf({SectionGroup::Area}), areaDownloadSteps, false, [&](const SectionRow &r) {
        fetcharea(r.file(), r.labelText(), code(r.upperArea), code(r.code));
    });
    phase(rowsOf({SectionGroup::College}), collegeDownloadSteps, true, [&](const SectionRow &r) {
        fetchcollege(r.file(), r.labelText(), code(r.code));
    });
    phase(rowsOf({SectionGroup::Teaching}), teachingDownloadSteps, false, [&](const SectionRow &r) {
        fetchteaching(r.file(), r.labelText(), code(r.code));
    });
    phase(rowsOf({SectionGroup::Elective}), electiveDownloadSteps, false, [&](const SectionRow &r) {
        fetchelective(r.file(), r.labelText());
    });
    // Graduate pages are stored through fetcharea's sibling fetchcollege2, and are parsed apart
    // from the other four groups below, with a reader, an order and labels of their own.
    phase(rowsOf({SectionGroup::Graduate}), graduateDownloadSteps, false, [&](const SectionRow &r) {
        fetchcollege2(r.file(), r.labelText(), code(r.code));
    });

    // A page that was not downloaded (its box unticked, or the Express mode letting a parser
    // past its box while the fetcher kept to it) has nothing to read.
    const auto downloaded = [](const SectionRow &r) { return QFileInfo(common::dataFile(r.file())).isFile(); };
    phase(rowsOf({SectionGroup::Area, SectionGroup::College, SectionGroup::Teaching, SectionGroup::Elective}),
          firstParseSteps, false, [&](const SectionRow &r) {
              if (downloaded(r))
                  sectionparse(*this, r.labelText(), r.file());
          });
    phase(graduateParseOrder(), graduateParseSteps, false, [&](const SectionRow &r) {
        if (downloaded(r))
            sectionparse2(*this, graduateParseLabel(r), r.file());
    });

    m_w.showStatus(QStringLiteral("수강편람 정보를 기다리는 중입니다."));
    totalbigo();
    m_w.pbar->setValue(98);
    m_w.setCursor(Qt::WaitCursor);
    m_w.showStatus(QStringLiteral("임시 데이터를 삭제합니다."));
    killsectionfiles();
    // killsectionfiles may have set the bar back to 97 on its way, so 98 is set once more.
    m_w.pbar->setValue(98);
}

void DormantWizard::killsectionfiles()
{
    const QStringList names = cleanupNames();
    // A name with no plain file behind it is passed over, so pages that were never downloaded need
    // no special case.
    auto remove = [](const QString &name) {
        const QString path = common::dataFile(name);
        if (QFileInfo(path).isFile())
            QFile::remove(path);
    };
    for (int i = 0; i < names.size(); ++i) {
        remove(names.at(i));
        // The index counts from 0, so the bar moves once cleanupNamesBefore97 names are done: were
        // that 5, after index 4.
        if (i == cleanupNamesBefore97 - 1)
            m_w.pbar->setValue(97);
    }
    // Downloaded and parsed like every other page, so deleted like them.
    remove(QStringLiteral("23-1data.txt"));
}

} // namespace dormant
