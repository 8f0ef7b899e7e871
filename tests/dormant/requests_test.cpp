// The course-guide requests of the older runs: the texts, their gates and their bytes on the wire.
#include "dormant/core/Requests.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace dormant;

// The label is split at " - ": the part before it becomes sangwi_yungyuk_name and the part after
// it yungyuk_code_name. The term "2" goes out twice, as the bare value and as "2학기". The last two
// arguments are the upper code (10) and the area code (19), in that order.
TEST(GuideRequests, AreaRequestIsTheTextOfTheExample)
{
    EXPECT_EQ(areaQuery(QStringLiteral("2013"), QStringLiteral("2"), QStringLiteral("학문의 기초 - 기초교육 특별프로그램"),
                        QStringLiteral("10"), QStringLiteral("19")),
              QStringLiteral("/ssg/Ssg02102.jsp?job_gubun=1&gaesul_year=2013&gaesul_hakgi=2&sangwi_yungyuk=10"
                             "&yungyuk_code=19&gyo_name=&gaesul_hakgi_name=2학기&sangwi_yungyuk_name=학문의+기초"
                             "&yungyuk_code_name=기초교육+특별프로그램"));
}

// Each builder is compared as plain query text, before wireText turns the Korean into bytes, so a
// wrong key or order can be read straight from the failure message.
TEST(GuideRequests, EveryFetcherAsksForItsPageAndKeys)
{
    const QString y = QStringLiteral("2014");
    struct Case {
        const char *what;
        QString query;
        QString expected;
    };
    // The first argument of collegeQuery becomes job_gubun (2 or 5), and 여름 and 겨울 are sent as S
    // and W with "학기" added to the name. Only a hyphen with blanks around it splits a label, so
    // "뇌-마음-행동" stays whole. The remarks query puts a college's code in condition2, but 자유전공학부
    // with 990 moves to condition3 and leaves condition2 empty with the name 전체.
    const Case cases[] = {
        {"college, inner hyphens kept", collegeQuery(QStringLiteral("2"), y, QStringLiteral("여름"),
                                                     QStringLiteral("사회과학대학 - 연계전공 뇌-마음-행동"), QStringLiteral("520A")),
         QStringLiteral("/ssg/Ssg02102.jsp?job_gubun=2&gaesul_year=2014&gaesul_hakgi=S&hakgwa_code=520A&gyo_name="
                        "&gaesul_hakgi_name=여름학기&hakgwa_name=연계전공+뇌-마음-행동")},
        {"graduate college, brackets unchanged", collegeQuery(QStringLiteral("5"), y, QStringLiteral("겨울"),
                                      QStringLiteral("농업생명과학대학 - 농경제사회학부(농경제학전공)"), QStringLiteral("810")),
         QStringLiteral("/ssg/Ssg02102.jsp?job_gubun=5&gaesul_year=2014&gaesul_hakgi=W&hakgwa_code=810&gyo_name="
                        "&gaesul_hakgi_name=겨울학기&hakgwa_name=농경제사회학부(농경제학전공)")},
        {"teaching", teachingQuery(y, QStringLiteral("1"), QStringLiteral("교직과목 - 교직 이론"), QStringLiteral("21")),
         QStringLiteral("/ssg/Ssg02102.jsp?job_gubun=3&gaesul_year=2014&gaesul_hakgi=1&yungyuk_code=21&gyo_name="
                        "&gaesul_hakgi_name=1학기&yungyuk_name=교직+이론")},
        {"elective", electiveQuery(y, QStringLiteral("2")),
         QStringLiteral("/ssg/Ssg02102.jsp?job_gubun=4&gaesul_year=2014&gaesul_hakgi=2&gaesul_hakgi_name=2학기")},
        {"area remarks", areaRemarksQuery(y, QStringLiteral("2"), QStringLiteral("핵심교양 - 문학과 예술"),
                                          QStringLiteral("20"), QStringLiteral("13")),
         QStringLiteral("/ssg/Ssg02601.jsp?job_gubun=8&gaesul_year=2014&gaesul_hakgi=2&gyo_name=&gaesul_hakgi_name=2학기"
                        "&condition1=1&condition2=20&condition3=13&condition4=&cond_gubun=1&cond_val="
                        "&condition1_name=기초&condition2_name=핵심교양&condition3_name=문학과+예술"
                        "&condition4_name=전학년&cond_gubun_name=교과목번호")},
        {"college remarks", collegeRemarksQuery(y, QStringLiteral("2"), QStringLiteral("인문대학"), QStringLiteral("100")),
         QStringLiteral("/ssg/Ssg02601.jsp?job_gubun=9&gaesul_year=2014&gaesul_hakgi=2&gyo_name=&gaesul_hakgi_name=2학기"
                        "&condition1=2&condition2=100&condition3=&condition4=&cond_gubun=1&cond_val="
                        "&condition1_name=전공&condition2_name=인문대학&condition3_name=전체"
                        "&condition4_name=전학년&cond_gubun_name=교과목번호")},
        {"free-major remarks", collegeRemarksQuery(y, QStringLiteral("2"), QStringLiteral("자유전공학부"), QStringLiteral("990")),
         QStringLiteral("/ssg/Ssg02601.jsp?job_gubun=9&gaesul_year=2014&gaesul_hakgi=2&gyo_name=&gaesul_hakgi_name=2학기"
                        "&condition1=2&condition2=&condition3=990&condition4=&cond_gubun=1&cond_val="
                        "&condition1_name=전공&condition2_name=전체&condition3_name=자유전공학부"
                        "&condition4_name=전학년&cond_gubun_name=교과목번호")},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch; the case's text
    // says which one failed.
    for (const Case &c : cases)
        EXPECT_EQ(c.query, c.expected) << c.what;
}

// A term is matched as a whole text, so "1 " with its trailing blank is as unknown as "3". Both
// term keys are still sent, with nothing after the equals sign. The blank inside the year "20 1x"
// stays a blank, unlike the blanks of a label.
TEST(GuideRequests, OtherTermTextsSendBothTermValuesEmptyAndTheYearAsTyped)
{
    for (const char *term : {"1학기", "3", "1 ", ""}) {
        const QString q = electiveQuery(QStringLiteral("20 1x"), QString::fromUtf8(term));
        EXPECT_EQ(q, QStringLiteral("/ssg/Ssg02102.jsp?job_gubun=4&gaesul_year=20 1x&gaesul_hakgi=&gaesul_hakgi_name="))
            << term;
    }
}

// Since "&", "=" and "+" pass through unchanged, wireText can run over a finished query without
// breaking its structure. It also means that it cannot protect a value; that has to happen
// earlier, in guideValue.
TEST(GuideRequests, OnlyCharactersBeyondAsciiAreEscapedAndInTheServersCodePage)
{
    // Each Korean character becomes two escaped bytes: 학 is C7 D0 and 기 is B1 E2, while the "2"
    // before them is left as it is.
    EXPECT_EQ(wireText(QStringLiteral("name=2학기&x=a+b(c).-d")), QStringLiteral("name=2%C7%D0%B1%E2&x=a+b(c).-d"));
    EXPECT_EQ(wireText(QStringLiteral("여름")), QStringLiteral("%BF%A9%B8%A7"));
    // CP949 has no character for this one: its UTF-8 bytes go instead, escaped the same way.
    EXPECT_EQ(wireText(QStringLiteral("\U0001F600")), QStringLiteral("%F0%9F%98%80"));
}

TEST(GuideRequests, GatesCloseOnAnUntickedBoxOfTheirOwnListOnly)
{
    std::map<int, int> boxes;
    // A box missing from the map reads as ticked. The loop below fills 0 to 28 before each
    // gateCloses, so this fallback only answers for a number outside that range, such as -1.
    auto value = [&boxes](int box) { return boxes.count(box) ? boxes.at(box) : 1; };
    struct Case {
        GateList list;
        const char *group;
        int box; // the box that gates it, -1 none
    };
    // The same group can have a gate in one list and none in another: 법학전문대학원 has none in
    // CollegesA but box 21 in CollegesB and CollegesC, and 자유전공학부 has box 27 in CollegesA only.
    // The last case ends in a blank and so matches no group.
    const Case cases[] = {
        {GateList::LiberalArts, "학문의 기초", 22}, {GateList::LiberalArts, "일반선택과목", 26},
        {GateList::LiberalArts, "인문대학", -1},   {GateList::CollegesA, "치의학대학원", 19},
        {GateList::CollegesA, "의학대학원", 19},   {GateList::CollegesA, "자유전공학부", 27},
        {GateList::CollegesA, "법학전문대학원", -1}, {GateList::CollegesA, "융합과학기술대학원", 28},
        {GateList::CollegesB, "법학전문대학원", 21}, {GateList::CollegesB, "자유전공학부", -1},
        {GateList::CollegesB, "융합과학기술대학원", 28}, {GateList::CollegesC, "융합과학기술대학원", -1},
        {GateList::CollegesC, "법학전문대학원", 21}, {GateList::CollegesA, "대학원 ", -1},
    };
    for (const Case &c : cases) {
        const QString group = QString::fromUtf8(c.group);
        EXPECT_EQ(gateBox(c.list, group), c.box) << c.group;
        // With every box at 0, a group without a gate must still be let through, so the expected
        // answer is simply whether the case has a box.
        for (int box = 0; box < 29; ++box)
            boxes[box] = 0;
        EXPECT_EQ(gateCloses(c.list, group, value), c.box >= 0) << c.group;
        if (c.box >= 0) {
            // Only the group's own box changes here and the others stay at 0, so an open gate
            // shows that no other box is consulted.
            boxes[c.box] = 2; // greyed lets it through
            EXPECT_FALSE(gateCloses(c.list, group, value)) << c.group;
        }
    }
}

// The marker has to start at index 5 or later: behind "12345" it passes, behind "1234" it does
// not. In the third text the first marker starts at 0 and the second at 9, so an early occurrence
// must not end the search.
TEST(GuideRequests, CheckPageMarkerMustStandAfterTheFifthCharacter)
{
    const QString marker = QStringLiteral("교양과목수강편람");
    EXPECT_TRUE(checkPagePasses(QStringLiteral("12345") + marker));
    EXPECT_FALSE(checkPagePasses(QStringLiteral("1234") + marker));
    EXPECT_TRUE(checkPagePasses(marker + QStringLiteral("x") + marker));
    EXPECT_FALSE(checkPagePasses(QString()));
}

} // namespace

// Every value goes in as one query value: a typed year, a code or a label part holding "&", "=",
// "#", "%" or "+" cannot add or override a key; the label's blanks still become "+", Korean text
// and the characters of department names stay for wireText.
TEST(GuideRequests, ValuesCannotAddOrOverrideKeys)
{
    // "%" is escaped as well, so typed text that already looks like an escape is sent literally
    // and not decoded into a separator.
    EXPECT_EQ(guideValue(QStringLiteral("2014&gaesul_hakgi=1#x%+?/")), QStringLiteral("2014%26gaesul_hakgi%3D1%23x%25%2B%3F%2F"));
    EXPECT_EQ(guideValue(QStringLiteral("농경제사회학부(농경제학전공) 뇌-마음.행동_~!*',")),
              QStringLiteral("농경제사회학부(농경제학전공) 뇌-마음.행동_~!*',"));
    EXPECT_EQ(guideValue(QStringLiteral("a\tb\r\n")), QStringLiteral("a%09b%0D%0A"));
    // Both halves of the label are escaped before their blanks become "+". A typed "+" is
    // therefore %2B and stays distinct from the one standing for a blank; in the opposite order
    // the blank's "+" would be escaped too.
    EXPECT_EQ(areaQuery(QStringLiteral("2013&job_gubun=9"), QStringLiteral("2"), QStringLiteral("C&C - R+D 실험=1"),
                        QStringLiteral("10"), QStringLiteral("19#")),
              QStringLiteral("/ssg/Ssg02102.jsp?job_gubun=1&gaesul_year=2013%26job_gubun%3D9&gaesul_hakgi=2"
                             "&sangwi_yungyuk=10&yungyuk_code=19%23&gyo_name=&gaesul_hakgi_name=2학기"
                             "&sangwi_yungyuk_name=C%26C&yungyuk_code_name=R%2BD+실험%3D1"));
    EXPECT_EQ(collegeQuery(QStringLiteral("2"), QStringLiteral("2014"), QStringLiteral("1"), QStringLiteral("공과대학 - A&B"),
                           QStringLiteral("520&hakgwa_code=1")),
              QStringLiteral("/ssg/Ssg02102.jsp?job_gubun=2&gaesul_year=2014&gaesul_hakgi=1&hakgwa_code=520%26hakgwa_code%3D1"
                             "&gyo_name=&gaesul_hakgi_name=1학기&hakgwa_name=A%26B"));
    // The request has 16 keys and so 15 separators. The "&" in the label must arrive as %26, which
    // wireText leaves alone; a raw one would raise the count to 16.
    EXPECT_EQ(wireText(collegeRemarksQuery(QStringLiteral("2014"), QStringLiteral("2"), QStringLiteral("인문 & 대학"),
                                           QStringLiteral("1=0")))
                  .count(QLatin1Char('&')),
              15);
}
