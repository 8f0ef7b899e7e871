// The what-if rules of the grade sheet: which chooser a click opens, what a new grade, an
// ignored course, a category change and a virtual semester or course do to the virtual
// statistics, and the texts and tone of the virtual labels. No widget: the window reads a row's
// cells into a SheetRow and writes back what these functions decide.
#pragma once

#include "calculator/core/GradeScale.h"
#include "calculator/core/GradeSheet.h"
#include "platform/core/GridData.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace calculator {

// What the rules read of one sheet row: the texts of its cells and the colours of its marks.
struct SheetRow {
    QString when, name, att, att2, hak1, hak2, hak3;
    qint32 subnumBack = platform::DefaultColour; // the row's plain background
    qint32 nameBack = platform::DefaultColour;   // the ignore mark, when left out
    qint32 nameFore = platform::DefaultColour;   // the change text colour, after a new grade
    qint32 attBack = platform::DefaultColour;    // the change mark, while the category is moved
};

// The grades a chooser offers, "A+" to "F" (no "S" or "U").
QStringList gradeItems();

// A row whose first cell begins with "가" was added as a virtual semester or course.
bool isVirtualRow(const QString &when);
// Whether a course row counts in the major sums, as the page's reading counted it: a course
// that names its major (전기공학부 in the 전공 column), whatever its category (a 교직 course too).
// While the what-if has moved its category (the change mark on 분류), the category says it
// instead: 전선 a major course, 일선 none.
bool countsAsMajor(const SheetRow &row);
// "S" and "U" earn or lose credits but never enter an average.
bool isPassFail(const QString &grade);

enum class Chooser { None, Grade, Ignore, Category };

struct ChooserOpening {
    Chooser chooser = Chooser::None;
    bool cancel = false; // the grid does not edit the cell (a virtual row)
};

// A click on the cell in the given column: the grade chooser over a grade that may be changed,
// the ignore chooser over a title, the category chooser over "전선" or "일선". A grade cell
// holding a capital S, U or P opens nothing; a title opens the ignore chooser whatever it holds.
ChooserOpening chooserFor(int column, const QString &cellText, const SheetRow &row);

// The three changes. Each takes the row's present contribution out of the virtual fields and
// puts the new one in; a refused change (a virtual row, a grade that may not be retaken, an
// ignored row, nothing to change) leaves the statistics as they were and returns false or
// nothing, as does a change whose sums would leave their fields' range.
bool changeGrade(GradeStats &s, const SheetRow &row, const QString &grade);

enum class IgnoreResult { Nothing, Ignored, Restored };
inline const QString kIgnoreItem = QStringLiteral("이 강의를 무시");
inline const QString kRestoreItem = QStringLiteral("원래대로 반영");
IgnoreResult ignoreOrRestore(GradeStats &s, const SheetRow &row, const QString &choice);

// The category's new text ("일선" for "전선", "전선" otherwise), and whether the category then
// differs from the page's: the change mark on 분류 comes with a move and goes with the move back.
struct CategoryChange {
    QString att;
    bool marked = false;
    bool operator==(const CategoryChange &) const = default;
};
std::optional<CategoryChange> changeCategory(GradeStats &s, const SheetRow &row, const QString &choice);

// Which virtual labels a change rewrites.
enum LabelSet : unsigned {
    TotalCredits = 1, // v1
    TotalAverage = 2, // v2
    MajorCredits = 4, // v3
    MajorAverage = 8, // v4
    AllLabels = 15,
};
inline constexpr unsigned kAfterGrade = TotalAverage | MajorAverage;
inline constexpr unsigned kAfterCategory = MajorCredits | MajorAverage;
inline constexpr unsigned kAfterOtherRow = TotalCredits | TotalAverage;

// The new texts of v1 to v4; an average whose credit count is below 1 is not formed, and its
// label keeps the text it had.
struct VirtualLabels {
    std::optional<QString> v1, v2, v3, v4;
};
VirtualLabels virtualLabels(const GradeStats &s, unsigned which);

// Where a virtual average stands against the current one, each read by its leading number.
enum class Tone { Above, Equal, Below };
Tone averageTone(const QString &current, const QString &virtualText);
constexpr qint32 kAboveColour = 192;                  // RGB(192,0,0)
constexpr qint32 kBelowColour = 192 << 16;            // RGB(0,0,192)

// ---- virtual semesters and courses

// The kinds of entry; a semester kind's value is also its credit limit.
enum EntryKind : qint16 { NoKind = 0, RegularSemester = 21, SummerTerm = 9, WinterTerm = 6, SingleCourse = 5 };
enum MajorChoice : qint16 { NoChoice = 0, NotMajor = 1, Major = 2 };

// The kind words of virtual rows.
inline const QString kVirtualSemester = QStringLiteral("가상추가학기");
inline const QString kVirtualSeason = QStringLiteral("가상추가계절");
inline const QString kVirtualCourse = QStringLiteral("가상추가강의");

// The cells a virtual row fills: when, name, att, hak1 and hak3 (numbers as plain decimal text).
struct VirtualRow {
    QString when, name, att, hak1, hak3;
};

struct Refusal {
    QString message, title;
};

inline const QString kNoKindMessage = QStringLiteral("학기의 종류를 선택해 주세요.");
inline const QString kNoKindTitle = QStringLiteral("가상 학기 입력 오류");

// Label5's note for a semester kind.
QString creditLimitNote(int entrykind);

// A semester's four boxes (major credits, other credits, major average, other average), empty
// ones already set to "0": the limit test, then each box's range. A box whose whole text, blanks
// around it aside, is not a number is refused with its own message.
std::optional<Refusal> checkSemester(int entrykind, const std::array<QString, 4> &boxes);

// A semester's rows, major part first: the major part unless its credits box reads exactly "0",
// the other part unless its box does. Each row is inserted at the top, so the other part ends
// above the major part.
struct VirtualEntry {
    VirtualRow row;
    double credits, points;
    bool major;
};
// The labels that follow a virtual row added or taken out: all four for a major row, the total
// credits and average for another.
inline unsigned labelsAfterRow(bool major) { return major ? unsigned(AllLabels) : kAfterOtherRow; }
std::vector<VirtualEntry> semesterParts(int entrykind, const std::array<QString, 4> &boxes);

// A single course: the refusal for a missing choice, in the order they are tested; credits 0 for
// no credit option.
std::optional<Refusal> checkSingleCourse(int majorchoice, int credits, const QString &grade);
VirtualEntry singleCourse(int majorchoice, int credits, const QString &grade);

// A virtual row's contribution added (sign 1) or taken out (sign -1): points times credits to
// the points, credits to the credit counts, each count brought to the nearest whole number.
// False, and nothing changed, when a count would leave its range.
bool addVirtual(GradeStats &s, double credits, double points, bool major, int sign);

// A double-click on a row: nothing for a course row. For a virtual row, its contribution is
// taken out and the removal says which labels follow and whether vhakgis drops by one (every
// second removed regular-semester row).
struct Removal {
    unsigned labels = 0;
    bool lowersSemesters = false;
};
std::optional<Removal> removeVirtual(GradeStats &s, const SheetRow &row);

// vhakgis as a number, moved by one.
QString semesterCountText(const QString &current, int delta);

} // namespace calculator
