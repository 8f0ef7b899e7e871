/*
 * Pins down how a course's classification, department and year level become a "college -
 * department" label. The first test checks the lookup tables themselves: sizes, uniqueness and
 * clean spelling. The other two run rows of literals through `sections`, which builds the whole
 * label, and `dandae`, which yields the college alone. Both expect exact matching, with 전공 as the
 * college when a department is not found.
 */
#include "catalogue/core/Sections.h"

#include <QSet>
#include <QStringView>
#include <gtest/gtest.h>

using namespace catalogue;

namespace {

// Decodes the literal as UTF-8, so both the Korean text and the `\x` byte escapes in the rows
// below become proper QString characters.
QString q(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

TEST(Sections, DepartmentTableIsCompleteAndUnambiguous)
{
    const auto table = departmentTable();
    const auto keyed = yearKeyedDepartments();
    EXPECT_EQ(table.size(), 228u);
    EXPECT_EQ(keyed.size(), 2u);

    // Sets drop repeats, so 228 plain plus 2 year-keyed entries reach 230 only if no name recurs
    // within or across the tables.
    QSet<QString> departments, colleges;
    for (const DepartmentEntry &e : table) {
        departments.insert(QStringView(e.department).toString());
        colleges.insert(QStringView(e.college).toString());
    }
    // Colleges of the year-keyed entries are left out, so the 24 below counts the plain table
    // alone.
    for (const YearKeyedDepartmentEntry &e : keyed)
        departments.insert(QStringView(e.department).toString());
    EXPECT_EQ(departments.size(), 230) << "a department occurs twice";
    EXPECT_EQ(colleges.size(), 24);

    // The texts the server writes, character for character.
    EXPECT_TRUE(departments.contains(QStringLiteral("물리\u00B7천문학부")));
    EXPECT_TRUE(departments.contains(QStringLiteral("협동과정 기술경영\u00B7경제\u00B7정책전공")));
    EXPECT_TRUE(departments.contains(q("의류.식품영양학과군")));
    EXPECT_TRUE(departments.contains(q("건축학과(건축학과 건축학전공(5년제))")));
    EXPECT_TRUE(departments.contains(q("약학과(2+4년제)")));
    EXPECT_TRUE(departments.contains(q("분자의학 및 바이오제약학과")));
    for (const QString &d : departments) {
        EXPECT_FALSE(d.contains(QStringLiteral("  "))) << qPrintable(d);
        // U+318D and U+2027 look much like the middle dot U+00B7; an entry spelled with either
        // would never equal a name written with U+00B7.
        EXPECT_FALSE(d.contains(QChar(0x318D)) || d.contains(QChar(0x2027))) << qPrintable(d);
        EXPECT_EQ(d, d.trimmed()) << qPrintable(d);
    }
}

TEST(Sections, LabelsOfAllCoursesRows)
{
    struct Case
    {
        const char *classification, *department, *yearLevel, *label;
    };
    // Only 전선, 전필 and an empty classification give way to the college; 교직 and 일선 are expanded, and
    // others such as 교양 or " 전선" pass through unchanged. Double spaces in the department are
    // halved in one pass: two become one and match, while three or four leave two and fall back to
    // 전공. The label shows the department after that step. 의학과 goes to 의학대학원 only for exactly 석사,
    // so "석사 " gives 의과대학.
    const Case cases[] = {
        {"전선", "컴퓨터공학부", "3", "공과대학 - 컴퓨터공학부"},
        {"", "컴퓨터공학부", "3", "공과대학 - 컴퓨터공학부"},
        {"전필", "경영대학", "", "경영대학 - 경영대학"},
        {"전선", "의학과", "석사", "의학대학원 - 의학과"},
        {"전선", "의학과", "박사", "의과대학 - 의학과"},
        {"전선", "의학과", "", "의과대학 - 의학과"},
        {"전선", "의학과", "석사 ", "의과대학 - 의학과"},
        {"전필", "치의학과", "석사", "치의학대학원 - 치의학과"},
        {"전필", "치의학과", "4", "치과대학 - 치의학과"},
        {"전선", "협동과정  비교문학전공", "석사", "인문대학 - 협동과정 비교문학전공"},
        {"전선", "협동과정   비교문학전공", "", "전공 - 협동과정  비교문학전공"},
        {"전선", "협동과정    비교문학전공", "", "전공 - 협동과정  비교문학전공"},
        {"전선", " 컴퓨터공학부", "", "전공 -  컴퓨터공학부"},
        {"전선", "물리\xC2\xB7천문학부", "", "자연과학대학 - 물리\xC2\xB7천문학부"},
        {"전선", "물리.천문학부", "", "전공 - 물리.천문학부"},
        {"전선", "물리\xE3\x86\x8D천문학부", "", "전공 - 물리\xE3\x86\x8D천문학부"},
        {"전선", "의류.식품영양학과군", "", "생활과학대학 - 의류.식품영양학과군"},
        {"전선", "건축학과(건축학과 건축학전공(5년제))", "", "공과대학 - 건축학과(건축학과 건축학전공(5년제))"},
        {"전선", "산림과학부(연합전공 글로벌환경경영학)", "", "농업생명과학대학 - 산림과학부(연합전공 글로벌환경경영학)"},
        {"전선", "지능형융합시스템학과", "석사", "융합과학기술대학원 - 지능형융합시스템학과"},
        {"전선", "환경조경학과", "", "환경대학원 - 환경조경학과"},
        {"전선", "천문학과", "", "전공 - 천문학과"},
        {"전선", "", "", "전공 - "},
        {"교직", "컴퓨터공학부", "", "교직과목 - 컴퓨터공학부"},
        {"교직과목", "수학교육과", "", "교직과목 - 수학교육과"},
        {"일선", "경영학과", "", "일반선택과목 - 경영학과"},
        {"교양", "국어국문학과", "", "교양 - 국어국문학과"},
        {"교양선택", "", "", "교양선택 - "},
        {"일", "경영학과", "", "일 - 경영학과"},
        {" 전선", "경영학과", "", " 전선 - 경영학과"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sections(q(c.classification), q(c.department), q(c.yearLevel)), q(c.label))
            << c.classification << " | " << c.department << " | " << c.yearLevel;
}

TEST(Sections, DepartmentLookupIsWholeAndExact)
{
    struct Case
    {
        const char *department, *yearLevel, *college;
    };
    // Near misses guard against prefix matching or trimming: 화학 and "화학부 " both yield 전공 although
    // 화학부 is known. The year level is compared whole too, so 석사과정 does not count as 석사.
    const Case cases[] = {
        {"화학부", "", "자연과학대학"},
        {"화학", "", "전공"},
        {"화학부 ", "", "전공"},
        {"컴퓨터공학부(컴퓨터공학전공)", "", "전공"},
        {"음대(통합학과)", "", "음악대학"},
        // one department of each college not met above, odd spellings first
        {"간호학과", "", "간호대학"},
        {"자유전공학부", "", "자유전공학부"},
        {"심리학과(연계전공 뇌-마음-행동)", "", "사회과학대학"},
        {"조소과(연합전공 영상매체예술)", "", "미술대학"},
        {"법학과", "", "법과대학"},
        {"협동과정 글로벌교육협력전공", "", "사범대학"},
        {"수의학과", "", "수의과대학"},
        {"약학기본과정(2+4년제)", "", "약학대학"},
        {"협동과정 방사선응용생명과학전공", "", "의과대학"},
        {"치의과학과", "", "치과대학"},
        {"환경보건학과", "", "보건대학원"},
        {"공기업정책학과", "", "행정대학원"},
        {"국제개발정책학과", "", "국제대학원"},
        {"법학전문대학원", "", "법학전문대학원"},
        {"협동과정 조경학", "", "환경대학원"},
        {"협동과정 조경학전공", "", "전공"},
        {"치의학대학원", "석사", "치의학대학원"},
        {"의학과", "석사", "의학대학원"},
        {"의학과", "석사과정", "의과대학"},
        {"", "", "전공"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dandae(q(c.department), q(c.yearLevel)), q(c.college)) << c.department;
}
