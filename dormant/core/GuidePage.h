// A saved course-guide page cut into its header texts and course rows, for the three row
// layouts the page readers know.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace dormant {

// A page is a header line (beginning "<html>", the title at its characters 22 on), header-area
// lines 4, 6 and 8 lines below it (year, term, area) and one table cell per line ("<td>" at the
// first column, no attributes), the cells of the page in runs of one course row each.
enum class GuideLayout {
    // 12 cells a row; a line-feed-blind header test, a 9-character title, year, term and area;
    // the general-elective page retitled "일반선택 수강편람" with the area "일반선택".
    Sections,
    // 13 cells a row; the header tested as read, a 15-character title; the department pages'
    // own term ("름학기" and "울학기" made whole again) and area cleaning.
    Departments,
    // 14 cells a row with capacity, enrolment and remarks; year and term only.
    Remarks,
};

struct GuideRow {
    // Cells 1 to 12, 13 or 14 (index 0 is cell 1), cleaned of their tags and "&nbsp;"; an empty
    // cell that is stored is a single blank. Cells no reader stores are left empty: cell 12 of
    // the first two layouts, 13 and 14 of the last. In the remarks layout cell 5 is the name
    // up to its first "(" (the whole cell when it holds none).
    QStringList cells;
    // Remarks layout: "영어강의" when the name cell's line holds "㉫", then the remarks cell made
    // plain (one leading blank dropped from a longer text); a single blank when both are empty.
    QString remarks;

    QString cell(int n) const { return cells.value(n - 1); }
};

struct GuidePage {
    QString title, year, term, area;
    QList<GuideRow> rows; // complete rows, in page order; a short last run is dropped
    int linesRead = 0;
    // The 16th line was read and none of lines 1 to 16 is a header line: the download failed,
    // and the reading stopped there (rows before it are kept).
    bool downloadError = false;
};

int cellsPerRow(GuideLayout layout);

GuidePage readGuidePage(const QStringList &lines, GuideLayout layout);

// Whether the page is a course-guide page as the readers take it: a header line among its first
// 16 lines (the line-feed-blind test).
bool hasGuideHeader(const QStringList &lines);

// A whole number for an integer column: the leading decimal number of the text (blanks
// ignored) rounded half to even; none when the text begins with no number or the result
// leaves the 16-bit range.
std::optional<int> pageInteger(const QString &text);

// The capacity cell "60 (58)": the capacity before the first "(" and the enrolment between it
// and the next "(" (every ")" dropped). No "(" leaves the enrolment unknown.
struct Capacity {
    std::optional<int> capacity;
    std::optional<int> enrolled;
};
Capacity splitCapacity(const QString &cell);

} // namespace dormant
