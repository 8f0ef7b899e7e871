// The course-guide pages the section download driver fetches and parses, one row each, in the
// order it works through them; the page files it deletes afterwards; and how its bar moves.
#pragma once

#include <QString>
#include <QStringList>

#include <span>

namespace dormant {

enum class SectionGroup {
    Area,     // liberal-arts areas: upper area code and area code
    College,  // college departments: department code
    Teaching, // teacher-training areas: area code
    Elective, // the general-elective list: no code
    Graduate, // graduate-level departments: department code
};

struct SectionRow
{
    SectionGroup group;
    const char16_t *stem;      // the page file is stem + "data.txt"
    const char16_t *label;     // "<group> - <name>"
    const char16_t *upperArea; // liberal-arts rows only
    const char16_t *code;      // area or department code; empty for the general-elective row

    QString file() const { return QString::fromUtf16(stem) + QStringLiteral("data.txt"); }
    QString labelText() const { return QString::fromUtf16(label); }
};

// The 409 rows: 21 liberal-arts areas, 176 college departments, 4 teacher-training areas, the
// general-elective list and 207 graduate-level departments.
std::span<const SectionRow> sectionTable();
int sectionCount(SectionGroup group);

// The graduate-level rows in the order they are parsed: row 380 right after row 371.
QList<const SectionRow *> graduateParseOrder();
// The label a graduate-level row's courses are stored under (row 257-1 is downloaded under
// "미술대학 - 협동과정 미술경영" and stored under "미술대학 - 미술경영").
QString graduateParseLabel(const SectionRow &row);

// The 413 file names the cleanup deletes, in order; the bar is set to 97 after the first
// cleanupNamesBefore97 of them.
QStringList cleanupNames();
inline constexpr int cleanupNamesBefore97 = 194;

// The driver's bar: an accumulator from 2 that each progress step raises by a half; the bar
// shows its whole part. A group of calls spreads its steps evenly over its calls, the first
// right after its first call.
struct SectionProgress
{
    double accumulator = 2;
    // Whether call `index` (from 0) of a group of `calls` calls with `steps` steps is followed by a step.
    static bool stepAfter(int index, int calls, int steps);
    // One step; the new value for the bar.
    int step() { accumulator += 0.5; return int(accumulator); }
};

// Steps per group: downloads (liberal arts, colleges, teacher training, general electives,
// graduate level), then the two parse phases.
inline constexpr int areaDownloadSteps = 8;
inline constexpr int collegeDownloadSteps = 37;
inline constexpr int teachingDownloadSteps = 1;
inline constexpr int electiveDownloadSteps = 0;
inline constexpr int graduateDownloadSteps = 54;
inline constexpr int firstParseSteps = 43;
inline constexpr int graduateParseSteps = 35;
// The college download steps after which the bar is not set (the next step shows the sum).
inline constexpr int collegeQuietSteps[] = {12, 25};

} // namespace dormant
