#include "dormant/core/CourseGuidePage.h"

#include "support/CourseGuidePages.h"

#include <gtest/gtest.h>

namespace {

using dormant::remarksCaption;

TEST(CourseGuidePage, AddressCarriesTheNumbersAsQueryValues)
{
    EXPECT_EQ(dormant::bigoPageTarget(QStringLiteral("2009"), QStringLiteral("S"), QStringLiteral("L0440.000100"),
                                      QStringLiteral("001")),
              QStringLiteral("/ssg/Ssg02103.jsp?gaesul_year=2009&gaesul_hakgi=S&gyo_code=L0440.000100&gangjwa_code=001"));
    // A term code of another shape goes along as it is.
    EXPECT_EQ(dormant::bigoPageTarget(QString(), QStringLiteral("여름"), QStringLiteral("a b"), QString()),
              QStringLiteral("/ssg/Ssg02103.jsp?gaesul_year=&gaesul_hakgi=여름&gyo_code=a b&gangjwa_code="));
    // A number from the catalogue that holds "&" and "=" stays inside its own value.
    EXPECT_EQ(dormant::bigoPageTarget(QStringLiteral("2009"), QStringLiteral("1"), QStringLiteral("0001.001&gaesul_year=1999"),
                                      QStringLiteral("1=2")),
              QStringLiteral("/ssg/Ssg02103.jsp?gaesul_year=2009&gaesul_hakgi=1&gyo_code=0001.001%26gaesul_year%3D1999"
                             "&gangjwa_code=1%3D2"));
}

TEST(CourseGuidePage, CaptionOfAWholePage)
{
    struct Case {
        const char *language, *grading, *substitute, *caption;
    };
    const Case cases[] = {
        {"영어", "S/U", "", "영어 S/U "},
        {"영어", "A~F", "영어회화1", "영어 영어회화1"},
        {"영어", "Pass/f", "", "영어 "},
        {"한국어", "A~F", "", "한국어 "},
        // The substitute keeps its inner blanks; language and grading lose every blank.
        {"영 어", " S / U ", "대학 영어 2", "영어 S/U 대학 영어 2"},
        // A language of one character or none: the grading with its blank, then the substitute.
        {"", "S/U", "고급 영어", "S/U 고급 영어"},
        {"X", "S/U", "", "S/U "},
        {"", "A~F", "", ""},
        // A grading of one character gets no blank.
        {"영어", "P", "", "영어 P"},
    };
    for (const Case &c : cases) {
        const QString page = courseGuidePage(QString::fromUtf8(c.language), QString::fromUtf8(c.grading),
                                             QString::fromUtf8(c.substitute));
        ASSERT_FALSE(page.isEmpty());
        EXPECT_EQ(remarksCaption(page), std::optional<QString>(QString::fromUtf8(c.caption))) << c.caption;
    }
}

TEST(CourseGuidePage, PagesThatCannotBeCutGiveNothing)
{
    const QString good = courseGuidePage(QStringLiteral("영어"), QStringLiteral("S/U"), QString());
    ASSERT_TRUE(remarksCaption(good));
    QString noSubstitute = good;
    noSubstitute.replace(QStringLiteral("외국어대체<br>교과목</TD>"), QStringLiteral("외국어대체 교과목</TD>"));
    QString noLanguage = good;
    noLanguage.replace(QStringLiteral("수업진행언어"), QStringLiteral("강의언어"));
    QString noGrading = good;
    noGrading.replace(QStringLiteral("성적부여구분"), QStringLiteral("성적구분"));
    // The substitute's "</TR>" beyond its 300-character window.
    QString farRowEnd = good;
    farRowEnd.replace(QStringLiteral("&nbsp;</TD></TR>"), QStringLiteral("&nbsp;</TD>") + QString(300, QLatin1Char(' ')) + QStringLiteral("</TR>"));
    // The language cell's end before its start.
    QString endFirst = good;
    endFirst.replace(QStringLiteral("수업진행언어</TD>\n  <TD width=\"35%\" bgcolor=\"#FFFFFF\">"),
                     QStringLiteral("수업진행언어</TD></TD>FFFFFF"));
    for (const QString &page : {noSubstitute, noLanguage, noGrading, farRowEnd, endFirst, QString()})
        EXPECT_FALSE(remarksCaption(page));
}

TEST(CourseGuidePage, TheGradingCellAlone)
{
    const auto grading = [](const QString &cell) {
        return dormant::cutCell(courseGuidePage(QStringLiteral("영어"), cell, QString()), dormant::gradingRule());
    };
    EXPECT_EQ(grading(QStringLiteral("S/U")), std::optional<QString>(QStringLiteral("S/U")));
    EXPECT_EQ(grading(QStringLiteral(" S/U&nbsp;")), std::optional<QString>(QStringLiteral("S/U")));
    EXPECT_TRUE(dormant::isPassFail(*grading(QStringLiteral("&nbsp;S/U "))));
    for (const char *other : {"A~F", "s/u", "", "S/U/F"})
        EXPECT_FALSE(dormant::isPassFail(*grading(QString::fromUtf8(other)))) << other;
}

} // namespace
