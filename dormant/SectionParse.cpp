/*
 * Turns downloaded course-guide pages into catalogue rows. The four sectionparse functions differ
 * in the gate they ask and the reader they choose, and meet in readGuidePageInto, which parses the
 * file, writes its rows in one transaction and then merges each label it wrote. Failures there end
 * in a message box and a plain return, so a caller going through many pages carries on with the
 * next. areaimport and areaimport2 are such callers: they send the area table through
 * sectionparse3 and move the progress bar at fixed rows.
 */
#include "dormant/SectionParse.h"

#include "catalogue/wizard.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "dormant/DormantWizard.h"
#include "dormant/core/AreaGate.h"
#include "dormant/core/AreaTable.h"
#include "dormant/core/GuideImport.h"
#include "dormant/core/PageLines.h"
#include "platform/Dialogs.h"
#include "platform/core/Runtime.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>

#include <cmath>

namespace dormant {

void notDownloaded(wizard &w, const QString &label)
{
    platform::warn(&w, label + QStringLiteral(" 수강편람 파일을 다운로드할 수 없습니다."), QStringLiteral("다운로드 오류"));
}

void refused(wizard &w, const QString &label, const platform::DbError &e)
{
    platform::warn(&w,
                   label + QStringLiteral(" 수강편람을 카탈로그에 입력하지 못했습니다.\r\n\r\n")
                       + e.reason(),
                   QStringLiteral("Tavolin 수강편람 마법사"));
}

// An exception from execute leaves before the commit, which is what keeps a half-written page out
// of the catalogue. It is not caught here but goes up to the caller.
QStringList writeGuidePage(platform::Database &db, const GuidePage &page, GuideReader reader, const QString &label,
                           const QString &log)
{
    QStringList written;
    // One page is written whole or not at all; the rows before a download error stay.
    platform::Transaction tx(db);
    // One variable serves all rows of the page and starts at 0 for each page; it must stay outside
    // the loop.
    int dayColumn = 0;
    for (const GuideRow &row : page.rows) {
        db.execute(rowInsert(row, reader, label, dayColumn));
        // Each label is kept once, in the order first met: rows labelled A, B, A give A, B, so the
        // caller merges A only once.
        if (const QString l = rowLabel(row, reader, label); !written.contains(l))
            written.append(l);
        platform::pumpFrame();
    }
    if (!page.downloadError)
        db.execute(logInsert(log, platform::now()));
    tx.commit();
    return written;
}

void readGuidePageInto(DormantWizard &dw, const PageReading &r)
{
    wizard &w = dw.window();
    w.showStatus(r.caption);
    platform::doevents();

    QStringList lines;
    if (!readPageLines(common::dataFile(r.file), lines)) {
        notDownloaded(w, r.name);
        return;
    }
    const GuidePage page = readGuidePage(lines, layoutOf(r.reader));
    // Taken once before any events are served again, so every label of the page is merged with the
    // same count.
    const int areacount = w.colcount;
    // Opening, writing and merging share one handler. If a merge is refused, the page's rows and
    // the labels merged before it are already committed and stay.
    try {
        platform::Database db = common::openCatalog(dw.runCatalogPath());
        // The labels the rows were filed under, for the merge.
        const QStringList written = writeGuidePage(db, page, r.reader, r.label, logText(page, r.reader, r.name));
        if (page.downloadError) {
            // Closed before the message box, so the catalogue is not held open while the user
            // reads it. The rows read so far are committed but not merged.
            db.close();
            notDownloaded(w, r.name);
            return;
        }
        platform::doevents();
        for (const QString &l : written) {
            platform::Transaction tx(db);
            mergeLabel(db, l, r.reader, areacount, platform::pumpFrame);
            tx.commit();
        }
    } catch (const platform::DbError &e) {
        refused(w, r.name, e);
        return;
    }
    platform::doevents();
}

namespace {

// Whether the area gate lets the page be read: a group whose box is unticked is left out.
bool gateOpen(DormantWizard &dw, const QString &group, AreaGate gate)
{
    // A negative box means that no box governs the group, and the page is read. Box 0 is a real
    // box, so the test must be for below zero.
    const int box = areaBoxOf(group, gate);
    return box < 0 || dw.col(box) != 0;
}

void readInto(DormantWizard &dw, const QString &label, const QString &file, GuideReader reader)
{
    readGuidePageInto(dw, {file, reader, label, label, label + QStringLiteral(" 수강편람을 불러오는 중입니다.")});
}

} // namespace

// Events are served first, so a click on Check5 that was still waiting already counts when the box
// is read.
void sectionparse(DormantWizard &dw, const QString &label, const QString &file)
{
    platform::doevents();
    if (!dw.window().Check5->isChecked() && !gateOpen(dw, splitLabel(label).group, AreaGate::Sections))
        return;
    readInto(dw, label, file, GuideReader::Sections);
}

// Check5 is not asked here, so these pages stay out when their box is unticked even while Check5
// lets the section pages through.
void sectionparse2(DormantWizard &dw, const QString &label, const QString &file)
{
    platform::doevents();
    if (!gateOpen(dw, splitLabel(label).group, AreaGate::Departments))
        return;
    readInto(dw, label, file, GuideReader::Departments);
}

void sectionparse3(DormantWizard &dw, const QString &label, const QString &file)
{
    platform::doevents();
    if (!gateOpen(dw, splitLabel(label).group, AreaGate::Sections))
        return;
    readInto(dw, label, file, GuideReader::Areas);
}

void sectionparse4(DormantWizard &dw, const QString &label, const QString &file)
{
    platform::doevents();
    if (!gateOpen(dw, label, AreaGate::Sections))
        return;
    readInto(dw, label, file, GuideReader::AreaDepartments);
}

namespace {

// The area list's position of each entry in areaimport2's order: "자연의 이해" (the twelfth of
// the table) moves before the two areas that followed it.
QList<AreaRow> secondOrder()
{
    // A copy, so that the move leaves the shared table that areaimport walks as it was.
    QList<AreaRow> rows = areaRows();
    // Indexes count from 0: the twelfth row becomes the tenth, and the old tenth and eleventh
    // become eleventh and twelfth. The table needs at least twelve rows.
    rows.move(11, 9);
    return rows;
}

int areaBox(const AreaRow &row)
{
    return areaBoxOf(splitLabel(row.label).group, AreaGate::Sections);
}

} // namespace

void areaimport(DormantWizard &dw)
{
    const QList<AreaRow> &rows = areaRows();
    for (int i = 0; i < rows.size(); ++i) {
        // Only the value 1 passes here, while the gate inside sectionparse3 accepts anything but
        // 0; a page is read when both agree.
        if (dw.col(areaBox(rows[i])) == 1)
            sectionparse3(dw, rows[i].label, rows[i].file);
        // The bar moves after these rows whether or not their pages were read, so unticked boxes
        // do not change its end value.
        if (i + 1 == 4 || i + 1 == 9 || i + 1 == 15 || i + 1 == 18)
            dw.window().pbar->setValue(dw.window().pbar->value() + 1);
    }
}

void areaimport2(DormantWizard &dw)
{
    platform::doevents();
    // The halves are kept here because the bar holds whole numbers. From 40 the five steps give
    // 40.5, 41, 41.5, 42 and 42.5, shown as 40, 41, 41, 42 and 42.
    double progress = dw.window().pbar->value();
    const QList<AreaRow> rows = secondOrder();
    for (int i = 0; i < rows.size(); ++i) {
        sectionparse3(dw, rows[i].label, rows[i].file);
        const int n = i + 1;
        if (n == 2 || n == 4 || n == 9 || n == 15 || n == 18) {
            progress += 0.5;
            dw.window().pbar->setValue(int(std::floor(progress)));
        }
    }
}

void colcaptions(DormantWizard &dw)
{
    dw.areaboxsetup();
}

} // namespace dormant
