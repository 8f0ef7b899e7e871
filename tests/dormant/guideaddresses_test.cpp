// The course-guide pages of the all-majors reader, the enrolment readers and the oldest
// catalogue run: their queries as the server reads them, and the run's page table.
#include "dormant/core/GuideAddresses.h"

#include "dormant/core/Requests.h"
#include "support/QStringPrinting.h"

#include <QByteArray>

#include <gtest/gtest.h>

using dormant::CourseGroup;

namespace {

// Puts together the expected address from the parts that differ between groups and terms; the year
// is fixed at 2009. The term goes in twice, as the code the server reads and as its Korean name.
QString groupQuery(const char *kind, const char *condition, const QString &conditionName, const QString &term,
                   const QString &termName)
{
    return QStringLiteral("/ssg/Ssg02601.jsp?job_gubun=") + QLatin1String(kind) + QStringLiteral("&gaesul_year=2009&gaesul_hakgi=")
        + term + QStringLiteral("&gyo_name=&gaesul_hakgi_name=") + termName + QStringLiteral("&condition1=")
        + QLatin1String(condition)
        + QStringLiteral("&condition2=&condition3=&condition4=&cond_gubun=1&cond_val=&condition1_name=") + conditionName
        + QStringLiteral("&condition2_name=전체&condition3_name=전체&condition4_name=전학년&cond_gubun_name=교과목번호");
}

} // namespace

// Each group has its own pair of kind and condition: majors 9 and 2, liberal arts 8 and 1,
// graduate 10 and 3. One address is written out in full so that the test does not rest on
// groupQuery() alone.
TEST(GuideAddresses, GroupListsCarryTheirKindConditionAndTerm)
{
    // The graduate address in full, as one text.
    EXPECT_EQ(dormant::groupListQuery(CourseGroup::Graduate, QStringLiteral("2009"), QStringLiteral("1")),
              QStringLiteral("/ssg/Ssg02601.jsp?job_gubun=10&gaesul_year=2009&gaesul_hakgi=1&gyo_name=&gaesul_hakgi_name="
                             "1학기&condition1=3&condition2=&condition3=&condition4=&cond_gubun=1&cond_val=&condition1_"
                             "name=대학원&condition2_name=전체&condition3_name=전체&condition4_name=전학년&cond_gubun_"
                             "name=교과목번호"));
    // The term box holds what the person sees, and the query needs a code and a name: "2" gives 2
    // and 2학기, 여름 gives S and 여름학기, 겨울 gives W and 겨울학기.
    struct Case {
        CourseGroup group;
        QString termBox;
        QString expected;
    } cases[] = {
        {CourseGroup::Majors, QStringLiteral("2"), groupQuery("9", "2", QStringLiteral("전공"), QStringLiteral("2"), QStringLiteral("2학기"))},
        {CourseGroup::LiberalArts, QStringLiteral("여름"), groupQuery("8", "1", QStringLiteral("기초"), QStringLiteral("S"), QStringLiteral("여름학기"))},
        {CourseGroup::Graduate, QStringLiteral("겨울"), groupQuery("10", "3", QStringLiteral("대학원"), QStringLiteral("W"), QStringLiteral("겨울학기"))},
        // A term the table does not know leaves both term keys empty.
        {CourseGroup::Majors, QStringLiteral("봄"), groupQuery("9", "2", QStringLiteral("전공"), QString(), QString())},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dormant::groupListQuery(c.group, QStringLiteral("2009"), c.termBox), c.expected) << c.termBox.toStdString();
}

// Order matters here, because files, labels and queries are compared as lists: three liberal-arts
// pages, the majors, three teacher-training pages and the general electives.
TEST(GuideAddresses, RunPagesInFetchOrderWithTheirQueries)
{
    // The two beginnings stop at different keys. A liberal-arts page is chosen by its upper area
    // (10, 20, 30) with an empty yungyuk_code, a teacher-training page by yungyuk_code itself (21
    // to 23).
    const QString lib = QStringLiteral("/ssg/Ssg02102.jsp?job_gubun=1&gaesul_year=2009&gaesul_hakgi=1&sangwi_yungyuk=");
    const QString teach = QStringLiteral("/ssg/Ssg02102.jsp?job_gubun=3&gaesul_year=2009&gaesul_hakgi=1&yungyuk_code=");
    const QStringList expected{
        lib + QStringLiteral("10&yungyuk_code=&gyo_name=&gaesul_hakgi_name=1학기&sangwi_yungyuk_name=학문의+기초&yungyuk_code_name=전체"),
        lib + QStringLiteral("20&yungyuk_code=&gyo_name=&gaesul_hakgi_name=1학기&sangwi_yungyuk_name=핵심교양&yungyuk_code_name=전체"),
        lib + QStringLiteral("30&yungyuk_code=&gyo_name=&gaesul_hakgi_name=1학기&sangwi_yungyuk_name=일반교양&yungyuk_code_name=전체"),
        groupQuery("9", "2", QStringLiteral("전공"), QStringLiteral("1"), QStringLiteral("1학기")),
        groupQuery("10", "3", QStringLiteral("대학원"), QStringLiteral("1"), QStringLiteral("1학기")),
        teach + QStringLiteral("21&gaesul_hakgi_name=1학기&yungyuk_name=교직이론"),
        teach + QStringLiteral("22&gaesul_hakgi_name=1학기&yungyuk_name=교과교육"),
        teach + QStringLiteral("23&gaesul_hakgi_name=1학기&yungyuk_name=교육실습"),
        QStringLiteral("/ssg/Ssg02102.jsp?job_gubun=4&gaesul_year=2009&gaesul_hakgi=1&gaesul_hakgi_name=1학기"),
    };
    // true asks for the graduate majors as well, which makes nine pages; the flag p.majors marks
    // both the undergraduate and the graduate page.
    const QList<dormant::RunPage> graduate = dormant::runPages(QStringLiteral("2009"), QStringLiteral("1"), true);
    QStringList files, labels, queries, majors;
    for (const dormant::RunPage &p : graduate) {
        files << p.file;
        labels << p.label;
        queries << p.query;
        if (p.majors)
            majors << p.file;
    }
    EXPECT_EQ(files, (QStringList{"temp_hg1.txt", "temp_hg2.txt", "temp_hg3.txt", "temp_hg4.txt", "temp_hgd.txt",
                                  "temp_hg5.txt", "temp_hg6.txt", "temp_hg7.txt", "temp_hg8.txt"}));
    EXPECT_EQ(labels, (QStringList{"학문의 기초", "핵심교양", "일반교양", "전공과목(학부)", "전공과목(대학원)", "교직과목",
                                   "교직과목", "교직과목", "일반선택과목"}));
    EXPECT_EQ(queries, expected);
    EXPECT_EQ(majors, (QStringList{"temp_hg4.txt", "temp_hgd.txt"}));

    // The plain path: the same pages without the graduate majors, the undergraduate majors under
    // their plain name.
    const QList<dormant::RunPage> plain = dormant::runPages(QStringLiteral("2009"), QStringLiteral("1"), false);
    // Stops the test before at(3) and at(4) could reach past a shorter list. Without the graduate
    // page the later ones move up one place: index 4 is now temp_hg5.txt, whose query was at index
    // 5 of the longer list.
    ASSERT_EQ(plain.size(), 8);
    EXPECT_EQ(plain.at(3).label, QStringLiteral("전공과목"));
    EXPECT_EQ(plain.at(4).file, QStringLiteral("temp_hg5.txt"));
    EXPECT_EQ(plain.at(4).query, expected.at(5));
}

// groupListQuery() leaves Korean letters in its text; wireText() turns them into percent escapes
// and must not touch the rest, since an escaped '&' or '=' would no longer part the keys.
TEST(GuideAddresses, KoreanGoesOnTheWireAsEscapedBytesOnly)
{
    const QString query = dormant::groupListQuery(CourseGroup::LiberalArts, QStringLiteral("2009"), QStringLiteral("1"));
    const QString wire = dormant::wireText(query);
    // Nothing beyond ASCII is left, the keys and separators stand as they were, and the
    // escapes are the server's own code page.
    for (const QChar c : wire)
        EXPECT_LT(c.unicode(), 0x80);
    // Each syllable becomes two bytes: 1학기 turns into 1%C7%D0%B1%E2, the digit staying as it is.
    // UTF-8 would give three bytes a syllable, so these checks also settle the encoding.
    EXPECT_TRUE(wire.startsWith(QStringLiteral("/ssg/Ssg02601.jsp?job_gubun=8&gaesul_year=2009&gaesul_hakgi=1&gyo_name=&gaesul_hakgi_name=1%C7%D0%B1%E2&")));
    EXPECT_TRUE(wire.contains(QStringLiteral("&condition1_name=%B1%E2%C3%CA&")));
}
