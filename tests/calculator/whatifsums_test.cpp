// The what-if rules without a window: which chooser a click opens, the sums of a new grade, an
// ignored course and a category change, the virtual labels and their tone, and the checks, rows
// and sums of virtual semesters and courses.
#include "calculator/Pages.h"
#include "calculator/core/Transcript.h"
#include "calculator/core/WhatIfSums.h"
#include "common/core/Text.h"

#include <gtest/gtest.h>

using namespace calculator;

namespace {

// The worked page's statistics after its import, the virtual fields copied from the current.
GradeStats worked() { return parseTranscript(pages::workedBlank()).transcript.stats; }

// A course row as the import writes it: a required or elective major course names its major.
SheetRow row(const char *when, const char *att, const char *credits, const char *grade)
{
    SheetRow r;
    r.when = QString::fromUtf8(when);
    r.name = QStringLiteral("강의 ");
    r.att = QString::fromUtf8(att);
    if (r.att == QStringLiteral("전필") || r.att == QStringLiteral("전선"))
        r.att2 = QStringLiteral("전기공학부");
    r.hak1 = QString::fromUtf8(credits);
    r.hak2 = QString::fromUtf8(grade);
    r.hak3 = score(r.hak2) == r.hak2 ? QString() : score(r.hak2);
    return r;
}

// The worked page's rows.
const SheetRow kEnglish = row("2013-1학기", "교양", "2", "A0");
const SheetRow kSports = row("2013-1학기", "교양", "1", "S");
const SheetRow kCircuits = row("2012-2학기", "전필", "3", "F");
const SheetRow kFields = row("2012-2학기", "전필", "3", "B0");

SheetRow with(SheetRow r, qint32 nameBack, qint32 nameFore = platform::DefaultColour)
{
    r.nameBack = nameBack;
    r.nameFore = nameFore;
    return r;
}

} // namespace

TEST(WhatIfSums, ChooserForAClickedCell)
{
    const SheetRow virtualRow = row("가상추가강의", "전공", "3", "");
    const struct {
        const char *name;
        int column;
        const char *text;
        SheetRow row;
        Chooser chooser;
        bool cancel;
    } cases[] = {
        {"2010 B-", Hak2, "B-", row("2010-1학기", "전선", "3", "B-"), Chooser::None, false},
        {"2010 C+", Hak2, "C+", row("2010-1학기", "전선", "3", "C+"), Chooser::Grade, false},
        {"2005 A+", Hak2, "A+", row("2005-2학기", "교양", "3", "A+"), Chooser::Grade, false},
        {"2006 A+", Hak2, "A+", row("2006-1학기", "교양", "3", "A+"), Chooser::None, false},
        {"changed B-", Hak2, "B-", with(row("2010-1학기", "전선", "3", "B-"), platform::DefaultColour, kChangeText),
         Chooser::Grade, false},
        {"F", Hak2, "F", kCircuits, Chooser::Grade, false},
        {"ignored", Hak2, "F", with(kCircuits, kIgnoreMark), Chooser::None, false},
        {"title of another colour", Hak2, "F", with(kCircuits, 255), Chooser::None, false},
        {"S", Hak2, "S", kSports, Chooser::None, false},
        {"U", Hak2, "U", row("2010-1학기", "교양", "1", "U"), Chooser::None, false},
        {"title", Name, "회로이론 ", kCircuits, Chooser::Ignore, false},
        {"ignored title", Name, "회로이론 ", with(kCircuits, kIgnoreMark), Chooser::Ignore, false},
        {"title with S and P", Name, "PSpice 실습", kEnglish, Chooser::Ignore, false},
        {"title with U", Name, "Unix ", kEnglish, Chooser::Ignore, false},
        {"title with S, U and P of a pass course", Name, "SUP ", kSports, Chooser::Ignore, false},
        {"title in small letters", Name, "spice up ", kEnglish, Chooser::Ignore, false},
        {"전선", Att, "전선", row("2010-1학기", "전선", "3", "B-"), Chooser::Category, false},
        {"일선", Att, "일선", row("2010-1학기", "일선", "3", "B-"), Chooser::Category, false},
        {"전필", Att, "전필", kCircuits, Chooser::None, false},
        {"교양", Att, "교양", kEnglish, Chooser::None, false},
        {"course number", Fullnum, "300.201", kCircuits, Chooser::None, false},
        {"virtual grade", Hak2, "", virtualRow, Chooser::None, true},
        {"virtual title", Name, "가상추가 전공 강의", virtualRow, Chooser::None, true},
        {"virtual category", Att, "전공", virtualRow, Chooser::None, true},
    };
    for (const auto &c : cases) {
        const ChooserOpening o = chooserFor(c.column, QString::fromUtf8(c.text), c.row);
        EXPECT_EQ(o.chooser, c.chooser) << c.name;
        EXPECT_EQ(o.cancel, c.cancel) << c.name;
    }
}

TEST(WhatIfSums, GradeChangeMovesThePointsOnly)
{
    GradeStats s = worked();
    ASSERT_TRUE(changeGrade(s, kCircuits, QStringLiteral("A0")));
    GradeStats expected = worked();
    expected.vtotalpoints = 29;
    expected.vmajorpoints = 21;
    EXPECT_EQ(s, expected);
    const VirtualLabels l = virtualLabels(s, kAfterGrade);
    EXPECT_EQ(l.v1, std::nullopt);
    EXPECT_EQ(l.v2, QStringLiteral("3.62"));
    EXPECT_EQ(l.v3, std::nullopt);
    EXPECT_EQ(l.v4, QStringLiteral("3.5"));

    // The row as the sheet now shows it may change again, from its new points.
    SheetRow changed = with(kCircuits, platform::DefaultColour, kChangeText);
    changed.hak2 = QStringLiteral("A0");
    changed.hak3 = QStringLiteral("4.0");
    ASSERT_TRUE(changeGrade(s, changed, QStringLiteral("C0")));
    EXPECT_DOUBLE_EQ(s.vtotalpoints, 23);

    // Refused: a virtual row, a course that may not be retaken, an ignored course.
    for (const SheetRow &refused : {row("가상추가강의", "전공", "3", ""), kFields, with(kCircuits, kIgnoreMark)}) {
        GradeStats t = worked();
        EXPECT_FALSE(changeGrade(t, refused, QStringLiteral("A+"))) << refused.when.toStdString();
        EXPECT_EQ(t, worked());
    }
}

TEST(WhatIfSums, IgnoreAndRestoreEachWorkedRow)
{
    const struct {
        const char *name;
        SheetRow row;
        qint32 totalCredits, gpaCredits, majorCredits, majorGpaCredits;
        double totalPoints, majorPoints;
    } cases[] = {
        {"A0", kEnglish, 7, 6, 6, 6, 9, 9},
        {"S: credits only", kSports, 8, 8, 6, 6, 17, 9},
        {"F major", kCircuits, 6, 5, 3, 3, 17, 9},
        {"B0 major", kFields, 6, 5, 3, 3, 8, 0},
        {"S major", row("2013-1학기", "전선", "2", "S"), 7, 8, 4, 6, 17, 9},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        GradeStats s = worked();
        ASSERT_EQ(ignoreOrRestore(s, c.row, kIgnoreItem), IgnoreResult::Ignored);
        EXPECT_EQ(s.vtotalcredits, c.totalCredits);
        EXPECT_EQ(s.vtotalgpacredits, c.gpaCredits);
        EXPECT_EQ(s.vmajorcredits, c.majorCredits);
        EXPECT_EQ(s.vmajorgpacredits, c.majorGpaCredits);
        EXPECT_DOUBLE_EQ(s.vtotalpoints, c.totalPoints);
        EXPECT_DOUBLE_EQ(s.vmajorpoints, c.majorPoints);
        const GradeStats ignored = s;
        // Once marked, a second ignore does nothing; restoring an unmarked row neither.
        EXPECT_EQ(ignoreOrRestore(s, with(c.row, kIgnoreMark), kIgnoreItem), IgnoreResult::Nothing);
        EXPECT_EQ(ignoreOrRestore(s, c.row, kRestoreItem), IgnoreResult::Nothing);
        EXPECT_EQ(ignoreOrRestore(s, with(c.row, kIgnoreMark), QStringLiteral("이 강의")), IgnoreResult::Nothing);
        EXPECT_EQ(s, ignored);
        ASSERT_EQ(ignoreOrRestore(s, with(c.row, kIgnoreMark), kRestoreItem), IgnoreResult::Restored);
        EXPECT_EQ(s, worked());
    }
    GradeStats s = worked();
    EXPECT_EQ(ignoreOrRestore(s, row("가상추가학기", "전공", "3", ""), kIgnoreItem), IgnoreResult::Nothing);
    EXPECT_EQ(s, worked());
}

TEST(WhatIfSums, CategoryChangeMovesTheMajorSums)
{
    const SheetRow elective = row("2010-1학기", "전선", "3", "B-");
    const SheetRow passed = row("2010-1학기", "전선", "2", "S");
    const SheetRow general = row("2010-1학기", "일선", "3", "A+");
    GradeStats s = worked();
    EXPECT_EQ(changeCategory(s, elective, QStringLiteral("일선")), (CategoryChange{"일선", true}));
    EXPECT_EQ(s.vmajorcredits, 3);
    EXPECT_EQ(s.vmajorgpacredits, 3);
    EXPECT_DOUBLE_EQ(s.vmajorpoints, 9 - 3 * 2.7);
    EXPECT_EQ(changeCategory(s, passed, QStringLiteral("일선")), (CategoryChange{"일선", true}));
    EXPECT_EQ(s.vmajorcredits, 1);
    EXPECT_EQ(s.vmajorgpacredits, 3);
    EXPECT_EQ(changeCategory(s, general, QStringLiteral("전선")), (CategoryChange{"전선", true}));
    EXPECT_EQ(s.vmajorcredits, 4);
    EXPECT_EQ(s.vmajorgpacredits, 6);
    // The totals never move.
    EXPECT_EQ(s.vtotalcredits, 9);
    EXPECT_EQ(s.vtotalgpacredits, 8);
    EXPECT_DOUBLE_EQ(s.vtotalpoints, 17);
    const VirtualLabels l = virtualLabels(s, kAfterCategory);
    EXPECT_EQ(l.v1, std::nullopt);
    EXPECT_EQ(l.v2, std::nullopt);
    EXPECT_EQ(l.v3, QStringLiteral("4"));
    EXPECT_EQ(l.v4, txt::numText(rounddown(s.vmajorpoints / 6)));

    // Refused: the same category, an ignored row, a virtual row, a required major course.
    const GradeStats before = s;
    EXPECT_EQ(changeCategory(s, elective, QStringLiteral("전선")), std::nullopt);
    EXPECT_EQ(changeCategory(s, with(elective, kIgnoreMark), QStringLiteral("일선")), std::nullopt);
    EXPECT_EQ(changeCategory(s, row("가상추가강의", "전선", "3", ""), QStringLiteral("일선")), std::nullopt);
    EXPECT_EQ(changeCategory(s, kCircuits, QStringLiteral("일선")), std::nullopt);
    EXPECT_EQ(s, before);
}

TEST(WhatIfSums, AveragesBelowOneCreditAreNotFormed)
{
    GradeStats s = worked();
    for (qint32 credits : {0, -1}) {
        s.vtotalgpacredits = credits;
        s.vmajorgpacredits = credits;
        const VirtualLabels l = virtualLabels(s, AllLabels);
        EXPECT_EQ(l.v1, QStringLiteral("9"));
        EXPECT_EQ(l.v2, std::nullopt) << credits;
        EXPECT_EQ(l.v4, std::nullopt) << credits;
    }
    // A remainder that repeated changes leave behind is no exponent text.
    s.vmajorpoints = 3.552713678800501e-15;
    s.vmajorgpacredits = 3;
    EXPECT_EQ(virtualLabels(s, MajorAverage).v4, QStringLiteral("0"));
}

TEST(WhatIfSums, ToneAgainstTheCurrentAverage)
{
    const struct {
        const char *current, *virtualText;
        Tone tone;
    } cases[] = {{"2.12", "3.62", Tone::Above}, {"2.12", "2.12", Tone::Equal}, {"2.12", "1.5", Tone::Below},
                 {"", "", Tone::Equal},         {"", "0.5", Tone::Above},      {"4", "4.0", Tone::Equal}};
    for (const auto &c : cases)
        EXPECT_EQ(averageTone(QString::fromUtf8(c.current), QString::fromUtf8(c.virtualText)), c.tone)
            << c.current << " / " << c.virtualText;
    EXPECT_EQ(kBelowColour, 0xC00000);
}

TEST(WhatIfSums, SemesterChecksInOrder)
{
    const QString limit = QStringLiteral("최대이수학점 초과"), wrong = QStringLiteral("잘못된 입력입니다.");
    const QString majorCredits = QStringLiteral("잘못된 전공이수학점을 입력하셨습니다. 다시 입력해 주세요.");
    const QString otherCredits = QStringLiteral("잘못된 전공 외 이수학점을 입력하셨습니다. 다시 입력해 주세요.");
    const QString majorAverage = QStringLiteral("잘못된 전공평균평점을 입력하셨습니다. 다시 입력해 주세요.");
    const QString otherAverage = QStringLiteral("잘못된 전공 외 평균평점을 입력하셨습니다. 다시 입력해 주세요.");
    const struct {
        int kind;
        std::array<const char *, 4> boxes;
        QString message, title;
    } cases[] = {
        {21, {"21", "0", "0", "0"}, {}, {}},
        {21, {"21", "0.5", "0", "0"}, QStringLiteral("21학점 이상 입력하실 수 없습니다."), limit},
        {9, {"9", "0", "4.3", "0"}, {}, {}},
        {9, {"5", "4.5", "0", "0"}, QStringLiteral("9학점 이상 입력하실 수 없습니다."), limit},
        {6, {"3", "3.5", "0", "0"}, QStringLiteral("6학점 이상 입력하실 수 없습니다."), limit},
        {21, {"18", "3", "4.3", "4.3"}, {}, {}},
        {21, {"18", "3", "4.31", "4.3"}, majorAverage, wrong},
        {21, {"18", "0", "3", "5"}, otherAverage, wrong},
        {21, {"-1", "3", "3", "3"}, majorCredits, wrong},
        {21, {"3", "-0.5", "3", "3"}, otherCredits, wrong},
        {21, {"3", "3", "-3", "3"}, majorAverage, wrong},
        {21, {"3", "3", "3", "-0.1"}, otherAverage, wrong},
        // The lower bounds of every box come before the upper bounds of the averages.
        {21, {"3", "3", "5", "-1"}, otherAverage, wrong},
        // Text that is not a number, whatever its leading number, is refused with its box.
        {21, {"3학점", "0", "3", "0"}, majorCredits, wrong},
        {21, {"3", "1 2", "3", "3"}, otherCredits, wrong},
        {21, {"3", "3", "abc", "3"}, majorAverage, wrong},
        {21, {"3", "3", "3", "inf"}, otherAverage, wrong},
        {21, {"3", "3", "", "3"}, majorAverage, wrong},
        // Blanks other than those a number is read past (a full-width or no-break space) would
        // leave the row's own reading at 0.
        {21, {"\u30003", "0", "3", "0"}, majorCredits, wrong},
        {21, {"3", "0", "\u00a04", "0"}, majorAverage, wrong},
        {21, {" 3 ", "3.", ".5", "1e0"}, {}, {}},
    };
    for (const auto &c : cases) {
        const std::array<QString, 4> boxes{QString::fromUtf8(c.boxes[0]), QString::fromUtf8(c.boxes[1]),
                                           QString::fromUtf8(c.boxes[2]), QString::fromUtf8(c.boxes[3])};
        const std::optional<Refusal> r = checkSemester(c.kind, boxes);
        const QString shown = r ? r->message : QString(), title = r ? r->title : QString();
        EXPECT_EQ(shown, c.message) << c.kind << " " << boxes.front().toStdString();
        EXPECT_EQ(title, c.title) << c.kind << " " << boxes.front().toStdString();
    }
}

TEST(WhatIfSums, SemesterRows)
{
    const auto texts = [](const std::vector<VirtualEntry> &parts) {
        QStringList out;
        for (const VirtualEntry &p : parts)
            out << QStringList{p.row.when, p.row.name, p.row.att, p.row.hak1, p.row.hak3}.join(QLatin1Char('/'));
        return out;
    };
    EXPECT_EQ(texts(semesterParts(21, {"0", "0", "0", "0"})), QStringList());
    EXPECT_EQ(texts(semesterParts(21, {"0.0", "0", "3.5", "0"})), QStringList{"가상추가학기/가상추가 전공수업들/전공/0/3.5"});
    EXPECT_EQ(texts(semesterParts(21, {"00", "-0", "0", "0"})),
              (QStringList{"가상추가학기/가상추가 전공수업들/전공/0/0", "가상추가학기/가상추가 전공 외 수업들/기타/0/0"}));
    EXPECT_EQ(texts(semesterParts(9, {"6", "2.5", "4.30", " 3.25"})),
              (QStringList{"가상추가계절/가상추가 전공수업들/전공/6/4.3", "가상추가계절/가상추가 전공 외 수업들/기타/2.5/3.25"}));
    EXPECT_EQ(texts(semesterParts(6, {"0", "6", "0", "2"})), QStringList{"가상추가계절/가상추가 전공 외 수업들/기타/6/2"});
    EXPECT_EQ(creditLimitNote(9), QStringLiteral("전공 수업의 학점과 그 외 수업의 학점을 합한 값은 9학점을 초과하실 수 없습니다."));
}

TEST(WhatIfSums, SingleCourse)
{
    const QString title = QStringLiteral("가상 강의 추가 오류");
    const struct {
        int choice, credits;
        const char *grade;
        const char *message;
    } refusals[] = {
        {NoChoice, 0, "", "전공인지 아닌지를 선택하지 않으셨습니다."},
        {NoChoice, 3, "A+", "전공인지 아닌지를 선택하지 않으셨습니다."},
        {Major, 0, "", "가상으로 입력할 강의의 수강 학점을 선택하지 않으셨습니다."},
        {NotMajor, 2, "", "가상으로 입력할 강의의 성적을 선택하지 않으셨습니다."},
    };
    for (const auto &r : refusals) {
        const std::optional<Refusal> refused = checkSingleCourse(r.choice, r.credits, QString::fromUtf8(r.grade));
        ASSERT_TRUE(refused) << r.message;
        EXPECT_EQ(refused->message, QString::fromUtf8(r.message));
        EXPECT_EQ(refused->title, title);
    }
    EXPECT_FALSE(checkSingleCourse(Major, 3, QStringLiteral("B+")));

    const VirtualEntry major = singleCourse(Major, 3, QStringLiteral("B+"));
    EXPECT_EQ((QStringList{major.row.when, major.row.name, major.row.att, major.row.hak1, major.row.hak3}),
              (QStringList{"가상추가강의", "가상추가 전공 강의", "전공", "3", "3.3"}));
    const VirtualEntry other = singleCourse(NotMajor, 1, QStringLiteral("F"));
    EXPECT_EQ((QStringList{other.row.when, other.row.name, other.row.att, other.row.hak1, other.row.hak3}),
              (QStringList{"가상추가강의", "가상추가 전공 외 강의", "기타", "1", "0"}));

    GradeStats s = worked();
    ASSERT_TRUE(addVirtual(s, major.credits, major.points, major.major, 1));
    EXPECT_DOUBLE_EQ(s.vtotalpoints, 17 + 9.9);
    EXPECT_DOUBLE_EQ(s.vmajorpoints, 9 + 9.9);
    EXPECT_EQ((std::array{s.vtotalcredits, s.vtotalgpacredits, s.vmajorcredits, s.vmajorgpacredits}),
              (std::array{12, 11, 9, 9}));
    const VirtualLabels l = virtualLabels(s, labelsAfterRow(true));
    EXPECT_EQ((std::array{*l.v1, *l.v2, *l.v3, *l.v4}), (std::array<QString, 4>{"12", "2.44", "9", "2.1"}));
}

TEST(WhatIfSums, FractionalCreditsAreRoundedOnAddAndRemove)
{
    GradeStats s;
    s.vtotalcredits = 19;
    s.vtotalgpacredits = 19;
    ASSERT_TRUE(addVirtual(s, 2.5, 3, false, 1));
    EXPECT_EQ(s.vtotalcredits, 22); // 21.5 to the even 22
    EXPECT_EQ(s.vmajorcredits, 0);
    const std::optional<Removal> r = removeVirtual(s, row("가상추가학기", "기타", "2.5", ""));
    ASSERT_TRUE(r);
    EXPECT_EQ(s.vtotalcredits, 20); // 19.5 to the even 20
    EXPECT_EQ(r->labels, kAfterOtherRow);

    // A count that would leave its range refuses the whole change.
    GradeStats t = worked();
    EXPECT_EQ(ignoreOrRestore(t, row("2010-1학기", "전선", "3000000000", "A0"), kIgnoreItem), IgnoreResult::Nothing);
    EXPECT_FALSE(removeVirtual(t, row("가상추가강의", "전공", "-3000000000", "")));
    EXPECT_EQ(t, worked());
}

TEST(WhatIfSums, EverySecondRemovedRegularSemesterRowTakesOneSemesterOff)
{
    GradeStats s = worked();
    const struct {
        const char *when, *att;
        bool lowers;
        qint16 vaddcount;
    } steps[] = {
        {"가상추가학기", "전공", false, 1}, {"가상추가계절", "전공", false, 1}, {"가상추가강의", "기타", false, 1},
        {"가상추가학기", "기타", true, 2},  {"가상추가학기", "전공", false, 3}, {"가상추가학기", "기타", true, 4},
    };
    for (const auto &step : steps) {
        const std::optional<Removal> r = removeVirtual(s, row(step.when, step.att, "3", ""));
        ASSERT_TRUE(r) << step.when;
        EXPECT_EQ(r->lowersSemesters, step.lowers) << step.when << int(step.vaddcount);
        EXPECT_EQ(s.vaddcount, step.vaddcount);
        EXPECT_EQ(r->labels, labelsAfterRow(QString::fromUtf8(step.att) == QStringLiteral("전공")));
    }
    const GradeStats before = s;
    EXPECT_FALSE(removeVirtual(s, kCircuits));
    EXPECT_EQ(s, before);
    EXPECT_EQ(semesterCountText(QStringLiteral("2"), 1), QStringLiteral("3"));
    EXPECT_EQ(semesterCountText(QStringLiteral("3"), -1), QStringLiteral("2"));
}

namespace {

// The statistics of a short page: a course in the major and one out of it, and the given lines,
// each read whole.
GradeStats pageStats(const QStringList &courses)
{
    QStringList lines{pages::semester("2013-1학기"), pages::tableHeader(), QStringLiteral("033.001 글쓰기 교양 3 A0 - - "),
                      QStringLiteral("300.001 회로 전필 전기공학부 3 B0 - - ")};
    lines << courses;
    const TranscriptResult r = parseTranscript(pages::page(lines));
    EXPECT_TRUE(r.ok()) << r.refusal.toStdString();
    EXPECT_EQ(r.transcript.rows.size(), size_t(lines.size() - 2));
    EXPECT_TRUE(r.transcript.leftOut.empty());
    return r.transcript.stats;
}

void expectSameVirtualSums(const GradeStats &s, const GradeStats &page)
{
    EXPECT_EQ(s.vtotalcredits, page.vtotalcredits);
    EXPECT_EQ(s.vtotalgpacredits, page.vtotalgpacredits);
    EXPECT_DOUBLE_EQ(s.vtotalpoints, page.vtotalpoints);
    EXPECT_EQ(s.vmajorcredits, page.vmajorcredits);
    EXPECT_EQ(s.vmajorgpacredits, page.vmajorgpacredits);
    EXPECT_DOUBLE_EQ(s.vmajorpoints, page.vmajorpoints);
}

SheetRow named(SheetRow r, const char *major)
{
    r.att2 = QString::fromUtf8(major);
    return r;
}

// Course lines and their rows as the sheet shows them: pass and fail courses in and out of the
// major, and courses counted in the major by the major they name, whatever their category (a
// 교직 or 일선 course that names one), or out of it when they name none.
const struct {
    const char *line;
    SheetRow row;
} kPageCourses[] = {
    {"041.001 체육 교양 1 S", row("2013-1학기", "교양", "1", "S")},
    {"041.071 BASIC 교양 2 U", row("2013-1학기", "교양", "2", "U")},
    {"400.290 CAD 전선 전기공학부 2 U", row("2013-1학기", "전선", "2", "U")},
    {"041.002 영어 교양 2 F - - ", row("2013-1학기", "교양", "2", "F")},
    {"300.201 교직실무 교직 사범대학 2 A0 - - ", named(row("2013-1학기", "교직", "2", "A0"), "사범대학")},
    {"300.202 교육학 교직 2 B0 - - ", row("2013-1학기", "교직", "2", "B0")},
    {"300.203 선형대수 일선 전기공학부 3 C+ - - ", named(row("2013-1학기", "일선", "3", "C+"), "전기공학부")},
    {"300.204 대학원 세미나 대학원 전기공학부 1 S - - - ", named(row("2013-1학기", "대학원", "1", "S"), "전기공학부")},
    {"300.205 전자 실습 전탐 1 S ", row("2013-1학기", "전탐", "1", "S")},
};

} // namespace

// Leaving a course out of the what-if sums gives the sums of the same page pasted without that
// course's line, whatever its grade: a failed pass course's credits were taken out of the earned
// credits when it was read, so leaving it out gives them back rather than taking them out twice.
// Taken back in, the sums are the page's again. The what-if counts a course in the major as the
// page's reading does, by the major the course names.
TEST(WhatIfSums, LeavingACourseOutGivesTheSumsOfThePageWithoutIt)
{
    for (const auto &c : kPageCourses) {
        SCOPED_TRACE(c.line);
        GradeStats s = pageStats({QString::fromUtf8(c.line)});
        ASSERT_EQ(ignoreOrRestore(s, c.row, kIgnoreItem), IgnoreResult::Ignored);
        expectSameVirtualSums(s, pageStats({}));
        ASSERT_EQ(ignoreOrRestore(s, with(c.row, kIgnoreMark), kRestoreItem), IgnoreResult::Restored);
        expectSameVirtualSums(s, pageStats({QString::fromUtf8(c.line)}));
    }
}

// A saved sheet's row may hold a credits cell that is no whole number. The import counted it to
// the nearest whole number, a half to the even one: a what-if move of the row takes out and puts
// back what was counted, so leaving it out and taking it back gives the sheet's figures again.
TEST(WhatIfSums, ARowOfHalfCreditsMovesWhatTheImportCounted)
{
    const struct {
        const char *credits;
        qint32 counted;
    } cases[] = {{"0.5", 0}, {"2.5", 2}, {"3.5", 4}, {"1.4", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.credits);
        GradeStats page = worked();
        page.vtotalcredits += c.counted;
        page.vtotalgpacredits += c.counted;
        page.vtotalpoints += 4.0 * c.counted;
        const SheetRow r = row("2013-1학기", "교양", c.credits, "A0");
        GradeStats s = page;
        ASSERT_EQ(ignoreOrRestore(s, r, kIgnoreItem), IgnoreResult::Ignored);
        expectSameVirtualSums(s, worked());
        ASSERT_EQ(ignoreOrRestore(s, with(r, kIgnoreMark), kRestoreItem), IgnoreResult::Restored);
        expectSameVirtualSums(s, page);
        // A+ is 0.3 above A0 on each counted credit.
        SheetRow older = r;
        older.when = QStringLiteral("2005-2학기");
        ASSERT_TRUE(changeGrade(s, older, QStringLiteral("A+")));
        EXPECT_DOUBLE_EQ(s.vtotalpoints, page.vtotalpoints + 0.3 * c.counted);
    }
}

// A new grade gives the sums of the page with that grade, in the major as the page counts it.
TEST(WhatIfSums, ANewGradeGivesTheSumsOfThePageWithIt)
{
    for (const auto &c : kPageCourses) {
        if (isPassFail(c.row.hak2))
            continue;
        SCOPED_TRACE(c.line);
        GradeStats s = pageStats({QString::fromUtf8(c.line)});
        // A course of 2005, whatever its grade, may take another.
        SheetRow older = c.row;
        older.when = QStringLiteral("2005-2학기");
        ASSERT_TRUE(changeGrade(s, older, QStringLiteral("A+")));
        expectSameVirtualSums(
            s, pageStats({QString::fromUtf8(c.line).replace(c.row.hak2 + QLatin1Char(' '), QStringLiteral("A+ "))}));
    }
}

// A move between 전선 and 일선 gives the sums of the page with the course written in the other
// category (a 전선 course naming its major, an 일선 course naming none), and the move back gives
// the page's own again, whatever the grade: a failed pass course (U) earned no credits in the
// major or out of it, and moves none. The change mark stands while the category is moved.
TEST(WhatIfSums, ACategoryMovedAndMovedBackGivesThePagesSums)
{
    const struct {
        const char *line, *moved; // the course as the page has it and as the move makes it
        SheetRow row;
    } cases[] = {
        {"300.101 신호 전선 전기공학부 3 B- - - ", "300.101 신호 일선 3 B- - - ", row("2013-1학기", "전선", "3", "B-")},
        {"300.102 회로 전선 전기공학부 3 F - - ", "300.102 회로 일선 3 F - - ", row("2013-1학기", "전선", "3", "F")},
        {"400.290 CAD 전선 전기공학부 2 S ", "400.290 CAD 일선 2 S ", row("2013-1학기", "전선", "2", "S")},
        {"400.291 CAD 전선 전기공학부 3 U ", "400.291 CAD 일선 3 U ", row("2013-1학기", "전선", "3", "U")},
        {"033.101 글쓰기 일선 3 A0 - - ", "033.101 글쓰기 전선 전기공학부 3 A0 - - ", row("2013-1학기", "일선", "3", "A0")},
        {"041.101 봉사 일선 2 U ", "041.101 봉사 전선 전기공학부 2 U ", row("2013-1학기", "일선", "2", "U")},
        {"041.102 봉사 일선 2 S ", "041.102 봉사 전선 전기공학부 2 S ", row("2013-1학기", "일선", "2", "S")},
        // An 일선 course that names its major counts in it on the page and as 전선 alike.
        {"300.103 선형대수 일선 전기공학부 3 A- - - ", "300.103 선형대수 전선 전기공학부 3 A- - - ",
         named(row("2013-1학기", "일선", "3", "A-"), "전기공학부")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        const GradeStats page = pageStats({QString::fromUtf8(c.line)});
        GradeStats s = page;
        const QString other = c.row.att == QStringLiteral("전선") ? QStringLiteral("일선") : QStringLiteral("전선");
        const std::optional<CategoryChange> there = changeCategory(s, c.row, other);
        ASSERT_EQ(there, (CategoryChange{other, true}));
        expectSameVirtualSums(s, pageStats({QString::fromUtf8(c.moved)}));
        SheetRow moved = c.row;
        moved.att = other;
        moved.attBack = kChangeMark;
        const std::optional<CategoryChange> back = changeCategory(s, moved, c.row.att);
        ASSERT_EQ(back, (CategoryChange{c.row.att, false}));
        EXPECT_EQ(s, page);
    }
}
