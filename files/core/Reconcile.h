// The check of a loaded list against the current catalogue: the query of a course row, the time
// rule, the report a row adds, the cells the update writes, and the two passes over a list.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace files {

// The two lists a check reconciles; they differ only in the texts and in what happens to a
// course the catalogue no longer holds.
enum class CheckedList { Timetable, Favourites };

// The box that asks to update the list: its title, the question after the report, and the
// message of a check that failed on the way (titled "Tavolin").
QString reportTitle(CheckedList list);
QString reportQuestion(CheckedList list);
QString checkFailedText(CheckedList list);
// The favourites of another term: the question that offers to empty them (titled "Tavolin").
QString otherTermQuestion();
// The catalogue's `log` holds no row.
QString badCatalogueText();
QString badCatalogueTitle();

// The report, an empty line, the question.
QString reportBoxText(CheckedList list, const QString &report);

// The query of one course row; the numbers go in with their apostrophes doubled.
QString courseQuery(const QString &fullnum, const QString &subnum);

// Whether the list's time and the catalogue's count as the same, as a person sees them: "null"
// against one blank, equal texts, or the same two meetings in the other order.
bool sameTime(const QString &listTime, const QString &catalogueTime);

// The cells of a list row a check reads.
struct ListRow {
    QString fullnum, subnum, name, prof, time, where, bigo; // columns 1, 2, 3, 4, 8, 9, 12
    QString hak{};                                          // column 7, "3학점"
};

// The catalogue's record of a course; a field the catalogue holds no value in is empty, and
// such a field neither counts as a difference nor is written.
struct CatalogueCourse {
    std::optional<QString> prof, fulltime, wheredong, infobigo, jungwon, hyunwon;
    std::optional<QString> nouse1{}; // credits, lecture and lab hours: "3-3-0"
};

// Column 11: capacity, " (", enrolment, ")" as the search list writes it (the capacity alone for
// an empty enrolment); nothing when either has no value.
std::optional<QString> capacityText(const CatalogueCourse &course);

// The lines a row adds to the report and how many differences they count: professor, time,
// credits (the list's credits cell against the one the catalogue's credit text gives), rooms,
// remarks.
struct RowReport {
    QString lines;
    int count = 0;
};
RowReport reportOf(const ListRow &row, const CatalogueCourse &course);
// A course the catalogue does not hold (the timetable's report).
RowReport missingReport(const ListRow &row);

// What the update writes into a row: each cell that differs from the catalogue's value.
struct RowEdit {
    std::optional<QString> prof, time, where, bigo; // columns 4, 8, 9, 12
    std::optional<QString> hak{};                   // column 7
    bool isEmpty() const { return !prof && !time && !where && !bigo && !hak; }
    bool operator==(const RowEdit &) const = default;
};
RowEdit updateOf(const ListRow &row, const CatalogueCourse &course);

// The list a pass walks. It is read afresh at every row and written as the pass goes: the
// lookup pumps, and what it serves may have changed the list meanwhile.
class CheckedRows
{
public:
    virtual ~CheckedRows() = default;
    virtual int rowCount() const = 0;
    virtual ListRow row(int r) const = 0; // r from 1
    virtual void setCapacity(int r, const QString &text) = 0;
    virtual void removeRow(int r) = 0;
    virtual void update(int r, const RowEdit &edit) = 0;
};

// Runs the query of one course: its first record, or nothing when there is none. A query that
// fails throws (platform::DbError), which ends the pass where it is.
using CourseLookup = std::function<std::optional<CatalogueCourse>(const QString &sql)>;

// The first pass: every course row looked up, its capacity written, its differences reported.
// A course gone from the catalogue is reported (timetable) or removed at once without a word
// (favourites). User-defined blocks are skipped.
struct FirstPass {
    QString report;
    int count = 0;
};
FirstPass firstPass(CheckedList list, CheckedRows &rows, const CourseLookup &lookup);

// The second pass, after the person's OK: a course gone is removed, a changed one takes the
// catalogue's professor, time, credits, rooms and remarks. The capacity is not written again.
void secondPass(CheckedRows &rows, const CourseLookup &lookup);

} // namespace files
