/*
 * Builds the path-and-query texts of course-guide list pages and the ordered page list of a whole
 * catalogue run. The group and teacher-training queries take the term's code and name from termOf
 * and pass the caller's other texts through guideValue. The run list combines these queries with
 * the area and elective ones, and adds each page's file, label and bar positions. Nothing is
 * fetched here, so the caller must walk the list in its order.
 */
#include "dormant/core/GuideAddresses.h"

#include "dormant/core/PageLines.h"
#include "dormant/core/Requests.h"

namespace dormant {

QString groupListQuery(CourseGroup group, const QString &year, const QString &termBox)
{
    QString kind, condition, conditionName;
    // Each case must set all three texts. A group added to the enum without a case would send an
    // empty kind, condition and condition name.
    switch (group) {
    case CourseGroup::Graduate:
        kind = QStringLiteral("10"), condition = QStringLiteral("3"), conditionName = QStringLiteral("대학원");
        break;
    case CourseGroup::Majors:
        kind = QStringLiteral("9"), condition = QStringLiteral("2"), conditionName = QStringLiteral("전공");
        break;
    case CourseGroup::LiberalArts:
        kind = QStringLiteral("8"), condition = QStringLiteral("1"), conditionName = QStringLiteral("기초");
        break;
    }
    const Term t = termOf(termBox);
    return QLatin1String(remarksPage) + QStringLiteral("?job_gubun=") + kind + QStringLiteral("&gaesul_year=")
        + guideValue(year)
        + QStringLiteral("&gaesul_hakgi=") + t.code + QStringLiteral("&gyo_name=&gaesul_hakgi_name=") + t.name
        + QStringLiteral("&condition1=") + condition
        + QStringLiteral("&condition2=&condition3=&condition4=&cond_gubun=1&cond_val=&condition1_name=")
        + conditionName
        + QStringLiteral("&condition2_name=전체&condition3_name=전체&condition4_name=전학년&cond_gubun_name=교과목번호");
}

QString teachingListQuery(const QString &year, const QString &termBox, const QString &areaCode,
                          const QString &areaName)
{
    const Term t = termOf(termBox);
    return QLatin1String(listingPage) + QStringLiteral("?job_gubun=3&gaesul_year=") + guideValue(year)
        + QStringLiteral("&gaesul_hakgi=") + t.code + QStringLiteral("&yungyuk_code=") + guideValue(areaCode)
        + QStringLiteral("&gaesul_hakgi_name=") + t.name + QStringLiteral("&yungyuk_name=") + guideValue(areaName);
}

QList<RunPage> runPages(const QString &year, const QString &termBox, bool graduate)
{
    // The liberal-arts groups are asked for whole: every area of the group.
    auto liberal = [&](const char16_t *group, const char16_t *code) {
        // The group is asked for under a label such as "학문의 기초 - 전체", with its code and an empty
        // last argument.
        return areaQuery(year, termBox, QString::fromUtf16(group) + QStringLiteral(" - 전체"),
                         QString::fromUtf16(code), QString());
    };
    auto teaching = [&](const char *file, const char16_t *code, const char16_t *name) {
        // Only the first three fields are given, so majors stays false and the bar positions stay
        // 0 until they are set below.
        return RunPage{QString::fromLatin1(file), QStringLiteral("교직과목"),
                       teachingListQuery(year, termBox, QString::fromUtf16(code), QString::fromUtf16(name))};
    };
    // The bar moves by the table of each path; the graduate path has one page more to share it.
    const bool g = graduate;
    // The last three numbers are the bar before the fetch, after it and after the import. Without
    // graduates the fetches go 20, 25, 30, 32, 34, 35 and the imports 50, 60, 72, 90, 92, so the
    // bar only rises if all pages are fetched before the first import.
    QList<RunPage> pages{
        {QStringLiteral("temp_hg1.txt"), QStringLiteral("학문의 기초"), liberal(u"학문의 기초", u"10"), false, 0, 20,
         g ? 43 : 50},
        {QStringLiteral("temp_hg2.txt"), QStringLiteral("핵심교양"), liberal(u"핵심교양", u"20"), false, 0, g ? 22 : 25,
         g ? 47 : 60},
        {QStringLiteral("temp_hg3.txt"), QStringLiteral("일반교양"), liberal(u"일반교양", u"30"), false, 0, 0,
         g ? 60 : 72},
        {QStringLiteral("temp_hg4.txt"), g ? QStringLiteral("전공과목(학부)") : QStringLiteral("전공과목"),
         groupListQuery(CourseGroup::Majors, year, termBox), true, g ? 25 : 30, 0, g ? 80 : 90},
    };
    // Appended at this point to follow the undergraduate majors. Its 30 before the fetch lies
    // between their 25 and the 35 of the next page.
    if (g)
        pages.append({QStringLiteral("temp_hgd.txt"), QStringLiteral("전공과목(대학원)"),
                      groupListQuery(CourseGroup::Graduate, year, termBox), true, 30, 0, 97});
    RunPage theory = teaching("temp_hg5.txt", u"21", u"교직이론");
    theory.barAfterFetch = g ? 35 : 32;
    // This page keeps its zeros, so the bar rests where the theory page left it.
    RunPage subject = teaching("temp_hg6.txt", u"22", u"교과교육");
    RunPage practice = teaching("temp_hg7.txt", u"23", u"교육실습");
    practice.barAfterFetch = g ? 37 : 34;
    practice.barAfterImport = g ? 98 : 92;
    RunPage electives{QStringLiteral("temp_hg8.txt"), QStringLiteral("일반선택과목"), electiveQuery(year, termBox)};
    electives.barAfterFetch = g ? 38 : 35;
    pages << theory << subject << practice << electives;
    return pages;
}

} // namespace dormant
