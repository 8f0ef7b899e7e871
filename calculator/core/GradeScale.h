// The 4.3 grade scale, the statistics record of a grade sheet, averages cut to two decimals, the
// 100-point conversion and the texts the calculator shows for them.
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace calculator {

// A text with every full-width form of an ASCII character ("３", "．", "－"), as a Korean input
// method in full-width mode types it and as pages may hold it, written as that character.
QString asciiForms(const QString &text);
// The leading-number rule as the calculator reads every number it takes from a text (credits,
// points, years, counts, averages, the boxes): over asciiForms(text), so that "３" counts 3
// wherever it stands, never 0 in one place and 3 in another.
double readNumber(const QString &text);
// A text read whole as a number, blanks around it allowed: no half-read "3학점", no "inf".
// Only the blanks that readNumber steps over count, so that a full-width or no-break space
// before the digits cannot pass here and then be read as 0; full-width digits pass, as digits.
std::optional<double> wholeNumber(const QString &text);

// The credits a course row counts in the statistics: the number of its credits cell (readNumber)
// brought to the nearest whole number, a half to the even one. The import counts a row by it and
// the what-if moves a row by it, so that leaving a course out and taking it back moves exactly
// what the import counted, whatever a saved sheet's cell holds.
double countedCredits(const QString &cell);

// The points text of a grade ("A0" -> "4.0", "F" -> "0.0"); any other text comes back as it is
// ("S", "U", "a0", ""). Exact and case-sensitive.
QString score(const QString &grade);

// x cut toward zero to two decimals, after it has first been written with 15 significant digits
// (3.4499999999999997 is 3.45, so stays 3.45; 2.999 gives 2.99). A number whose text has no
// decimal point is returned as it is. One written in exponent form is cut exactly: a size below
// 0.01 gives 0, a size of 1E15 or more has no decimals to cut.
double rounddown(double x);

// An average on the 4.3 scale as a 100-point score (4.3 -> 100, 3.0 -> 86, 0.1 -> 57, 0 -> 0).
double s43to100(double x);

// The statistics of a grade sheet: the current values and their virtual counterparts, in the
// order they are kept and saved. Points are credits times grade points, summed.
struct GradeStats {
    qint32 semestercount = 0;   // regular semesters (1 and 2, not the seasonal terms) with a course, each once
    double majorpoints = 0;
    qint32 majorcredits = 0;    // "S" included, "U" taken out
    double totalpoints = 0;
    qint32 totalcredits = 0;    // "F" and "S" included, "U" taken out
    double recentpoints = 0;    // the two latest regular semesters that hold a graded course
    qint32 recentcredits = 0;
    double vmajorpoints = 0;
    qint32 vmajorcredits = 0;
    double vtotalpoints = 0;
    qint32 vtotalcredits = 0;
    qint32 totalgpacredits = 0; // the divisor of the total average
    qint32 totalscredits = 0;
    qint32 majorgpacredits = 0; // the divisor of the major average
    qint32 majorscredits = 0;
    qint32 vtotalgpacredits = 0;
    qint32 vtotalscredits = 0;
    qint32 vmajorgpacredits = 0;
    qint32 vmajorscredits = 0;
    qint16 vaddcount = 0;       // virtual regular-semester rows removed since the sheet was begun
    qint16 fcredits = 0;        // credits graded "F"

    bool operator==(const GradeStats &) const = default;
};

// An average's text: rounddown(points / credits) as number text, or nothing when credits is not
// above 0 (the label then keeps what it showed).
std::optional<QString> averageText(double points, qint32 credits);

// Label12: the average of the two most recent regular semesters, when more than one regular
// semester was read and they hold graded credits.
std::optional<QString> recentAverageLabel(const GradeStats &s);
inline const QString kRecentAverageCaption = QStringLiteral("최근 2개 정규학기 평균평점 : ");

// Label13: "F학점 3학점 포함한 이수학점".
QString fCreditsLabel(qint32 fcredits);

// The warning after an import that read F courses; it names the credits really earned.
QString fCoursesMessage(const GradeStats &s);

// ButtonPlus3's message: the current averages from the statistics, the virtual ones from the
// texts of v2 and v4 as they stand (read by their leading number), as 100-point scores.
QString hundredPointMessage(const GradeStats &s, const QString &v2Text, const QString &v4Text);

inline const QString kProductTitle = QStringLiteral("Tavolin 학점계산기");
inline const QString kHundredPointTitle = QStringLiteral("100점 만점으로 환산한 성적입니다.");

} // namespace calculator
