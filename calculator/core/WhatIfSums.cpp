#include "calculator/core/WhatIfSums.h"

#include "common/core/Text.h"

#include <cmath>
#include <limits>

namespace calculator {

namespace {

double credits(const SheetRow &row) { return readNumber(row.hak1); }
// What a row of the page added to the statistics when it was read, and so what a what-if move of
// that row takes out or puts back.
double pageCredits(const SheetRow &row) { return countedCredits(row.hak1); }
double points(const SheetRow &row) { return readNumber(row.hak3); }

// A course of 2006 or later graded above "C+" may not be retaken, unless its grade was already
// changed here (its title then carries the change text colour).
bool mayNotRetake(const SheetRow &row)
{
    return readNumber(txt::left(row.when, 4)) > 2005 && points(row) > 2.3 && row.nameFore != kChangeText;
}

// A credit count moved by a number of credits, brought to the nearest whole number; false when
// that leaves the count's range (a sheet loaded with absurd credits), so nothing is half-moved.
bool moveWhole(qint32 &count, double by)
{
    const double v = std::nearbyint(double(count) + by);
    if (!(v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max()))
        return false;
    count = qint32(v);
    return true;
}

// The points sums stay finite numbers, whatever a loaded sheet holds.
bool finitePoints(const GradeStats &s) { return std::isfinite(s.vtotalpoints) && std::isfinite(s.vmajorpoints); }

const QString kMajorWord = QStringLiteral("전공");
const QString kOtherWord = QStringLiteral("기타");
const QString kMajorElective = QStringLiteral("전선");
const QString kGeneralElective = QStringLiteral("일선");

} // namespace

QStringList gradeItems()
{
    return {QStringLiteral("A+"), QStringLiteral("A0"), QStringLiteral("A-"), QStringLiteral("B+"),
            QStringLiteral("B0"), QStringLiteral("B-"), QStringLiteral("C+"), QStringLiteral("C0"),
            QStringLiteral("C-"), QStringLiteral("D+"), QStringLiteral("D0"), QStringLiteral("D-"),
            QStringLiteral("F")};
}

bool isVirtualRow(const QString &when) { return when.startsWith(QChar(kVirtualRowMark)); }

bool countsAsMajor(const SheetRow &row)
{
    if (row.attBack == kChangeMark)
        return row.att == kMajorElective;
    return !row.att2.isEmpty();
}

bool isPassFail(const QString &grade) { return grade == QLatin1String("S") || grade == QLatin1String("U"); }

ChooserOpening chooserFor(int column, const QString &cellText, const SheetRow &row)
{
    ChooserOpening o;
    const bool isVirtual = isVirtualRow(row.when);
    o.cancel = isVirtual;
    if (column == Hak2 && !isVirtual) {
        // A pass or fail grade gets no other grade. Only the grade cell is looked at: a title
        // holding the same capitals ("SQL 응용", "UNIX 실습") is no grade, and every course may
        // be left out.
        for (QChar mark : {QLatin1Char('S'), QLatin1Char('U'), QLatin1Char('P')})
            if (cellText.contains(mark))
                return o;
        // Here any background of the title other than the plain one counts as left out.
        if (row.nameBack != row.subnumBack || mayNotRetake(row))
            return o;
        o.chooser = Chooser::Grade;
    } else if (column == Name && !isVirtual) {
        o.chooser = Chooser::Ignore;
    } else if (column == Att && (cellText == kMajorElective || cellText == kGeneralElective)) {
        o.chooser = Chooser::Category;
    }
    return o;
}

bool changeGrade(GradeStats &s, const SheetRow &row, const QString &grade)
{
    if (isVirtualRow(row.when) || mayNotRetake(row) || row.nameBack == kIgnoreMark)
        return false;
    const double c = pageCredits(row);
    const bool major = countsAsMajor(row);
    GradeStats n = s;
    n.vtotalpoints -= c * points(row);
    if (major)
        n.vmajorpoints -= c * points(row);
    const double now = readNumber(score(grade));
    n.vtotalpoints += c * now;
    if (major)
        n.vmajorpoints += c * now;
    if (!finitePoints(n))
        return false;
    s = n;
    return true;
}

IgnoreResult ignoreOrRestore(GradeStats &s, const SheetRow &row, const QString &choice)
{
    if (isVirtualRow(row.when))
        return IgnoreResult::Nothing;
    const bool ignored = row.nameBack == kIgnoreMark;
    int sign = 0;
    if (choice == kIgnoreItem && !ignored)
        sign = -1;
    else if (choice == kRestoreItem && ignored)
        sign = 1;
    else
        return IgnoreResult::Nothing;

    // A failed pass course (U) earned nothing: the page took its credits out already, and leaving
    // it out takes nothing more.
    const double c = row.hak2 == QLatin1String("U") ? 0 : sign * pageCredits(row);
    const double p = c * points(row);
    const bool graded = !isPassFail(row.hak2);
    GradeStats n = s;
    bool ok = moveWhole(n.vtotalcredits, c);
    if (graded) {
        n.vtotalpoints += p;
        ok = ok && moveWhole(n.vtotalgpacredits, c);
    }
    if (countsAsMajor(row)) {
        if (graded) {
            n.vmajorpoints += p;
            ok = ok && moveWhole(n.vmajorgpacredits, c);
        }
        ok = ok && moveWhole(n.vmajorcredits, c);
    }
    if (!ok || !finitePoints(n))
        return IgnoreResult::Nothing;
    s = n;
    return sign < 0 ? IgnoreResult::Ignored : IgnoreResult::Restored;
}

std::optional<CategoryChange> changeCategory(GradeStats &s, const SheetRow &row, const QString &choice)
{
    // Only the two electives trade places; any other category would be counted twice.
    if (isVirtualRow(row.when) || choice == row.att || row.nameBack == kIgnoreMark
        || (row.att != kMajorElective && row.att != kGeneralElective))
        return std::nullopt;
    // Each move goes between the page's category and the other elective: the mark says which
    // of the two the row now shows.
    SheetRow moved = row;
    moved.att = row.att == kMajorElective ? kGeneralElective : kMajorElective;
    moved.attBack = row.attBack == kChangeMark ? row.subnumBack : kChangeMark;
    const int sign = int(countsAsMajor(moved)) - int(countsAsMajor(row));
    // A failed pass course (U) earned nothing, in the major or out of it.
    const double c = row.hak2 == QLatin1String("U") ? 0 : sign * pageCredits(row);
    GradeStats n = s;
    n.vmajorpoints += c * points(row);
    bool ok = moveWhole(n.vmajorcredits, c);
    if (!isPassFail(row.hak2))
        ok = ok && moveWhole(n.vmajorgpacredits, c);
    if (!ok || !finitePoints(n))
        return std::nullopt;
    s = n;
    return CategoryChange{moved.att, moved.attBack == kChangeMark};
}

VirtualLabels virtualLabels(const GradeStats &s, unsigned which)
{
    VirtualLabels l;
    if (which & TotalCredits)
        l.v1 = QString::number(s.vtotalcredits);
    if (which & TotalAverage)
        l.v2 = averageText(s.vtotalpoints, s.vtotalgpacredits);
    if (which & MajorCredits)
        l.v3 = QString::number(s.vmajorcredits);
    if (which & MajorAverage)
        l.v4 = averageText(s.vmajorpoints, s.vmajorgpacredits);
    return l;
}

Tone averageTone(const QString &current, const QString &virtualText)
{
    const double now = readNumber(current), then = readNumber(virtualText);
    if (then > now)
        return Tone::Above;
    return then < now ? Tone::Below : Tone::Equal;
}

QString creditLimitNote(int entrykind)
{
    return QStringLiteral("전공 수업의 학점과 그 외 수업의 학점을 합한 값은 ") + QString::number(entrykind)
           + QStringLiteral("학점을 초과하실 수 없습니다.");
}

std::optional<Refusal> checkSemester(int entrykind, const std::array<QString, 4> &boxes)
{
    if (readNumber(boxes[0]) + readNumber(boxes[1]) > entrykind)
        return Refusal{QString::number(entrykind) + QStringLiteral("학점 이상 입력하실 수 없습니다."),
                       QStringLiteral("최대이수학점 초과")};
    static const QString messages[4] = {
        QStringLiteral("잘못된 전공이수학점을 입력하셨습니다. 다시 입력해 주세요."),
        QStringLiteral("잘못된 전공 외 이수학점을 입력하셨습니다. 다시 입력해 주세요."),
        QStringLiteral("잘못된 전공평균평점을 입력하셨습니다. 다시 입력해 주세요."),
        QStringLiteral("잘못된 전공 외 평균평점을 입력하셨습니다. 다시 입력해 주세요."),
    };
    const struct {
        int box;
        double atMost;
    } tests[] = {{0, HUGE_VAL}, {1, HUGE_VAL}, {2, HUGE_VAL}, {3, HUGE_VAL}, {2, 4.3}, {3, 4.3}};
    for (const auto &t : tests) {
        const std::optional<double> v = wholeNumber(boxes[size_t(t.box)]);
        if (!v || !(*v >= 0 && *v <= t.atMost))
            return Refusal{messages[t.box], QStringLiteral("잘못된 입력입니다.")};
    }
    return std::nullopt;
}

std::vector<VirtualEntry> semesterParts(int entrykind, const std::array<QString, 4> &boxes)
{
    const QString &when = entrykind > 10 ? kVirtualSemester : kVirtualSeason;
    std::vector<VirtualEntry> parts;
    auto part = [&](int creditBox, int pointsBox, bool major) {
        if (boxes[size_t(creditBox)] == QLatin1String("0"))
            return;
        // "+ 0.0" writes a credits box of "-0" as 0.
        const double c = readNumber(boxes[size_t(creditBox)]) + 0.0, p = readNumber(boxes[size_t(pointsBox)]) + 0.0;
        parts.push_back({{when,
                          major ? QStringLiteral("가상추가 전공수업들") : QStringLiteral("가상추가 전공 외 수업들"),
                          major ? kMajorWord : kOtherWord, txt::numText(c), txt::numText(p)},
                         c, p, major});
    };
    part(0, 2, true);
    part(1, 3, false);
    return parts;
}

std::optional<Refusal> checkSingleCourse(int majorchoice, int credits, const QString &grade)
{
    QString message;
    if (majorchoice == NoChoice)
        message = QStringLiteral("전공인지 아닌지를 선택하지 않으셨습니다.");
    else if (credits == 0)
        message = QStringLiteral("가상으로 입력할 강의의 수강 학점을 선택하지 않으셨습니다.");
    else if (grade.isEmpty())
        message = QStringLiteral("가상으로 입력할 강의의 성적을 선택하지 않으셨습니다.");
    else
        return std::nullopt;
    return Refusal{message, QStringLiteral("가상 강의 추가 오류")};
}

VirtualEntry singleCourse(int majorchoice, int credits, const QString &grade)
{
    const bool major = majorchoice == Major;
    const double p = readNumber(score(grade));
    return {{kVirtualCourse, major ? QStringLiteral("가상추가 전공 강의") : QStringLiteral("가상추가 전공 외 강의"),
             major ? kMajorWord : kOtherWord, QString::number(credits), txt::numText(p)},
            double(credits), p, major};
}

bool addVirtual(GradeStats &s, double credits, double points, bool major, int sign)
{
    const double c = sign * credits;
    GradeStats n = s;
    n.vtotalpoints += c * points;
    bool ok = moveWhole(n.vtotalcredits, c) && moveWhole(n.vtotalgpacredits, c);
    if (major) {
        n.vmajorpoints += c * points;
        ok = ok && moveWhole(n.vmajorcredits, c) && moveWhole(n.vmajorgpacredits, c);
    }
    if (!ok || !finitePoints(n))
        return false;
    s = n;
    return true;
}

std::optional<Removal> removeVirtual(GradeStats &s, const SheetRow &row)
{
    if (!isVirtualRow(row.when))
        return std::nullopt;
    const bool major = row.att == kMajorWord;
    if (!addVirtual(s, credits(row), points(row), major, -1))
        return std::nullopt;
    Removal r;
    r.labels = labelsAfterRow(major);
    if (row.when == kVirtualSemester) {
        s.vaddcount = qint16(s.vaddcount + 1);
        r.lowersSemesters = s.vaddcount > 1 && s.vaddcount % 2 == 0;
    }
    return r;
}

QString semesterCountText(const QString &current, int delta) { return txt::numText(readNumber(current) + delta); }

} // namespace calculator
