// The course guide's enrolment pages (the whole catalogue, one area): their reading into course
// rows, the rows as the remarks table `bigo` keeps them, and the passes that tidy that table.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace platform {
class Database;
}

namespace dormant {

// The whole-catalogue enrolment page of the year and term (the wizard's year box text and term
// box text), as path and query, Korean text as it is.
QString wholeCatalogueQuery(const QString &year, const QString &termBox);
// One area's enrolment page: kind 8 with the code in condition2 for the three liberal-arts
// areas, kind 9 with condition3 for "자유전공학부", kind 9 with condition2 for any other area.
QString areaEnrolmentQuery(const QString &year, const QString &termBox, const QString &area,
                           const QString &areaCode);
// The page file of an area: "part" + code + ".txt".
QString areaPageFile(const QString &areaCode);

// One course row of a page: its fourteen cell lines as read, whether it is a graduate row
// (cell 2 holds "사"), and the language note the row's remarks start with ("영어강의" for a
// name marked "㉫", then a blank and cell 13 for a graduate row while graduates are read).
struct EnrolmentRow
{
    std::array<QString, 14> lines;
    bool graduate = false;
    QString note;

    // Cell n (1 to 14) without its "<td>", "</td>" and "&nbsp;".
    QString cell(int n) const;
};

// A page read whole. headerMissing: sixteen lines went by without the page's "<html>" line, so
// this is no course-guide page (a server error page, say); the rows before that point are kept.
struct EnrolmentPage
{
    QString header1; // the term, from four lines below "<html>"
    QString header2; // the page's title line, six lines below it
    QList<EnrolmentRow> rows;
    bool headerMissing = false;
};

// Reads the page's lines. graduate (the wizard's graduate box) keeps the graduate rows; without
// it they are left out. eachLine, when given, sees every line number read (the callers pump
// and move their bar there).
EnrolmentPage readEnrolmentPage(const QStringList &lines, bool graduate,
                                const std::function<void(int)> &eachLine = {});

// The start period of a time text, as text: its second character, or the second and third when
// the third is neither "," nor "-" (월3-2 -> "3", 화10-2 -> "10", 목3.5-1.5 -> "3."); "" for a
// text shorter than two characters.
QString startperiod(const QString &time);

// One row of the six-column `bigo` of the older full run.
struct BigoRow
{
    QString Num, subnum;
    std::optional<int> hyunwon; // the enrolment of the capacity cell "40 (37)"
    QString infobigo, fulltime, wheredong;
};
// The row of a page row; remarks is cell 14's line as the page-text cleaner gives it.
BigoRow bigoRowOf(const EnrolmentRow &row, const QString &remarks);
QString bigoInsert(const BigoRow &row);

// The `log` text of an imported page: the two header texts, then what was imported.
QString pageLogText(const EnrolmentPage &page, const QString &what);

// The tidying passes over `bigo`, on an open catalogue. Rows are taken in course and section
// order; one section's rows are those with the same course number and the same section number,
// compared exactly. withCells also joins and repairs the cells column `nouse4` (the Express
// layout).
//
// Merges every section's rows into its first row: times joined with a blank, rooms with ",",
// the row whose time starts earlier on the same day first; the other rows are deleted. Gives the
// number of rows deleted.
int mergeSections(platform::Database &db, bool withCells);
// A room text that is one room repeated ("25-101,25-101") becomes that room.
int collapseRooms(platform::Database &db);

// The first course of `sugang` in course and section order (optionally among the rows whose
// section label contains area), as the first-row repair needs it.
struct FirstCourse
{
    bool found = false;
    QString Num, subnum, fulltime, nouse4;
};
FirstCourse firstCourse(platform::Database &db, const QString &area = QString());
// Gives the first `bigo` row (with area: the first row of that course's section) the time text,
// and withCells the cells, of the course when both are the same section. True when it did.
bool repairFirstRow(platform::Database &db, const FirstCourse &course, bool withCells, bool ofArea);

// Copies remarks, enrolment, rooms and time of every `bigo` row into the `sugang` row of the
// same section (gatherbigo); copies the section label of every `sugang` row into the `bigo` row
// of the same section (gatherbigo2). Rows without a partner keep their values.
void gatherBigo(const QString &catalogPath);
void gatherBigo2(const QString &catalogPath);

} // namespace dormant
