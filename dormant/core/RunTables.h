// The tables of the older full and Express runs: the department and teacher-training pages
// beside the liberal-arts areas (AreaTable.h), where the bar moves, the per-group remarks
// table, the page files each run clears away, and the choice of the remarks path.
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <span>

namespace dormant {

// One department page: its file, its server code and its section label.
struct DepartmentRow
{
    const char16_t *stem;  // the file is stem + "data.txt"
    const char16_t *code;  // may end in a letter: "652B"
    const char16_t *label; // "<college> - <department>"

    QString file() const { return QString::fromUtf16(stem) + QStringLiteral("data.txt"); }
    QString codeText() const { return QString::fromUtf16(code); }
    QString labelText() const { return QString::fromUtf16(label); }
};
// The 175 department pages in download order (not always in file-number order: "67-1" comes
// before "67").
std::span<const DepartmentRow> departmentRows();

// The four teacher-training pages (box 25) and the general-elective page (box 26, no code).
struct TeachingRow
{
    QString file, label, code;
    int box = 25;
    bool elective = false;
};
const QList<TeachingRow> &teachingRows();

// The files after whose row the full run's bar moves by one: 38 over the downloads (whether or
// not the row was fetched), 41 over the parses.
const QSet<QString> &downloadProgressFiles();
const QSet<QString> &parseProgressFiles();

// The per-group remarks pages: group, code, and whether the bar moves after the row.
struct RemarksRow
{
    QString group, code;
    bool progress = false;
};
const QList<RemarksRow> &remarksRows();

// Whether the remarks come from the whole term's page rather than group by group: more than
// eleven ticked boxes, or the teacher-training or general-elective box ticked.
bool wholeTermRemarks(int colcount, int teachingBox, int electiveBox);

// The page files each run deletes at its end, in order: 205 for the full run (the bar shows 97
// after the first fullCleanupBefore97), 40 for the Express run.
QStringList fullCleanupNames();
inline constexpr int fullCleanupBefore97 = 106;
QStringList expressCleanupNames();

} // namespace dormant
