// The course-guide page readers of the older catalogue runs, the two liberal-arts area lists
// and the area boxes' captions, over a wizard bound to its DormantWizard.
#pragma once

#include "dormant/core/GuideImport.h"

#include <QString>
#include <QStringList>

class wizard;


namespace dormant {

class DormantWizard;

// What the readers tell: a page that was not downloaded ("다운로드 오류"), and a catalogue that
// refused what was read from it.
void notDownloaded(wizard &w, const QString &label);
void refused(wizard &w, const QString &label, const platform::DbError &e);

// One page's rows and its log row (none after a download error, the rows before it kept)
// written in one transaction; gives the labels the rows were filed under, first written first.
QStringList writeGuidePage(platform::Database &db, const GuidePage &page, GuideReader reader, const QString &label,
                           const QString &log);

// How a reader takes its page: the file in the data folder, the reader, the label its rows are
// filed under, the name its log row and messages give the page, and Label1 meanwhile.
struct PageReading
{
    QString file;
    GuideReader reader;
    QString label;
    QString name;
    QString caption;
};
// Reads the page into `sugang` with its log row, then merges each label it wrote. A page that
// is missing or has no header in its first 16 lines is told as not downloaded, a refusal of
// the catalogue with the name.
void readGuidePageInto(DormantWizard &dw, const PageReading &r);

// Each reads the page file (a name in the data folder) into `sugang` under label, writes one
// `log` row for the page and merges the label's rows of one course section, unless the area
// box of the label's group is unticked. Label1 tells which page is read. A page without its
// header in its first 16 lines, or missing, is reported as not downloaded; a catalogue that
// refuses a row is reported with the label and keeps nothing of that page. Neither ends the
// caller's run: the next page follows.
//
// The section pages, 12 cells a row; the gate is passed over while Check5 is ticked.
void sectionparse(DormantWizard &dw, const QString &label, const QString &file);
// A college's graduate-course pages, 13 cells a row; the one reader gated on box 21.
void sectionparse2(DormantWizard &dw, const QString &label, const QString &file);
// The liberal-arts area pages with capacity, enrolment and remarks, 14 cells a row.
void sectionparse3(DormantWizard &dw, const QString &label, const QString &file);
// Pages of 14 cells whose rows lead with the department: rows filed under label + " - " +
// department; the gate compares the whole label.
void sectionparse4(DormantWizard &dw, const QString &label, const QString &file);

// The 21 liberal-arts area pages through sectionparse3: areaimport only those whose box is
// ticked, moving the bar by 4; areaimport2 all of them (the reader's own gate still applies)
// with "자연의 이해" before the two areas that replaced it, moving the bar by 2 in halves.
void areaimport(DormantWizard &dw);
void areaimport2(DormantWizard &dw);

// The area boxes' captions and default states: DormantWizard::areaboxsetup.
void colcaptions(DormantWizard &dw);

} // namespace dormant
