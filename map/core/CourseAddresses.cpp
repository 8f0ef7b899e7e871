/*
 * Turns the course, the term and menu choices into web addresses and search words, which
 * CourseLinks then opens or hands to the launcher. The functions keep no state and answer an
 * unknown choice with an empty or default result. Two pairs must change together:
 * communitySearch() writes the captions that chosenSearch() later reads back, and linkItems()
 * numbers the entries that linkAddress() resolves.
 */
#include "map/core/CourseAddresses.h"

#include "common/core/Hosts.h"

namespace map {

QString coursePagePath(CoursePage page)
{
    return page == CoursePage::Information ? QStringLiteral("/sugang/cc/cc101.action")
                                           : QStringLiteral("/sugang/cc/cc103.action");
}

QString termFlags(const QString &catterm)
{
    // The server's term group (first or second half of the year) and its detail (the regular
    // term or the vacation term after it).
    if (catterm == QLatin1String("1"))
        return QStringLiteral("&openShtmFg=U000200001&openDetaShtmFg=U000300001");
    if (catterm == QLatin1String("S"))
        return QStringLiteral("&openShtmFg=U000200001&openDetaShtmFg=U000300002");
    if (catterm == QLatin1String("2"))
        return QStringLiteral("&openShtmFg=U000200002&openDetaShtmFg=U000300001");
    if (catterm == QLatin1String("W"))
        return QStringLiteral("&openShtmFg=U000200002&openDetaShtmFg=U000300002");
    // An unknown term adds nothing, so the address goes out without either field.
    return {};
}

// For the syllabus in term "S" the server is followed by /sugang/cc/cc103.action?openSchyy= and
// the year, then &openShtmFg=U000200001&openDetaShtmFg=U000300002, then course and section. The
// term flags bring their own leading "&" and are appended as they are, not through queryValue().
QString coursePageAddress(const QString &server, CoursePage page, const QString &catyear,
                          const QString &catterm, const QString &labelnum, const QString &labelsubnum)
{
    QString section = labelsubnum;
    // A blank section label " " becomes an empty ltNo, and "0 1" becomes "01".
    section.remove(QLatin1Char(' '));
    return server + coursePagePath(page) + QStringLiteral("?openSchyy=") + common::queryValue(catyear)
           + termFlags(catterm) + QStringLiteral("&sbjtCd=") + common::queryValue(labelnum)
           + QStringLiteral("&ltNo=") + common::queryValue(section);
}

QString communitySiteName() { return QStringLiteral("비르라이프"); }
QString evaluationSiteName() { return QStringLiteral("강의평가"); }

// The caption is data as well as text: chosenSearch() goes by its first four characters and the
// words 강좌명 and 교수명, so a new wording must keep them. Numbers outside 1 to 4 give an empty
// caption, which ButtonPlus6_Click() takes as no choice.
CommunitySearch communitySearch(int item)
{
    const QString community = communitySiteName();
    const QString evaluation = evaluationSiteName();
    switch (item) {
    case 1:
        return {community + QStringLiteral(" 검색 (강좌명)"),
                QStringLiteral("비르라이프에서 이 교과목에 관한 글을 검색합니다."),
                community + QStringLiteral(" 검색")};
    case 2:
        return {community + QStringLiteral(" 검색 (교수명)"),
                QStringLiteral("비르라이프에서 이 담당교수에 관한 글을 검색합니다."),
                community + QStringLiteral(" 검색")};
    case 3:
        return {evaluation + QStringLiteral(" 검색 (강좌명)"),
                evaluation + QStringLiteral("에서 이 교과목에 관해 검색합니다."),
                evaluation + QStringLiteral(" 검색")};
    case 4:
        return {evaluation + QStringLiteral(" 검색 (교수명)"),
                evaluation + QStringLiteral("에서 이 담당교수에 관해 검색합니다."),
                evaluation + QStringLiteral(" 검색")};
    default:
        return {};
    }
}

// The entry at position i belongs to item i + 1, the number communitySearch() expects.
QStringList communityEntries()
{
    QStringList entries;
    for (int item = 1; item <= 4; ++item)
        entries << communitySearch(item).caption;
    return entries;
}

// "강의평가 검색 (교수명)" has the evaluation site's head and 교수명 but not 강좌명, so byProfessor is true and
// the word is "vyrevp". A known site with neither word in the caption gets no search word, and
// ButtonPlus6_MouseUp() then starts nothing.
ChosenSearch chosenSearch(const QString &caption)
{
    const QString head = caption.left(4);
    ChosenSearch chosen;
    if (head == communitySiteName().left(4))
        chosen.site = Site::Community;
    else if (head == evaluationSiteName().left(4))
        chosen.site = Site::Evaluation;
    else
        return chosen;
    const bool byName = caption.contains(QStringLiteral("강좌명"));
    chosen.byProfessor = !byName && caption.contains(QStringLiteral("교수명"));
    if (chosen.site == Site::Community && (byName || chosen.byProfessor))
        chosen.word = QStringLiteral("divizuv"); // one word for both kinds: the text tells them apart
    else if (byName)
        chosen.word = QStringLiteral("vyrev");
    else if (chosen.byProfessor)
        chosen.word = QStringLiteral("vyrevp");
    return chosen;
}

// The values are matched to the fields of LinkHosts by position alone, so a change of order there
// must be made here too.
LinkHosts configuredLinkHosts()
{
    return {common::registrationServer(), common::universityHome(), common::universityPortal(),
            common::webMapService(),      common::makerBlog(),      common::communitySite(),
            common::evaluationSite()};
}

// linkAddress() switches on these numbers, so renumbering an entry here needs the same change
// there.
QList<LinkItem> linkItems()
{
    const QString sep = QStringLiteral("-");
    return {{1, QStringLiteral("수강신청 사이트"), QStringLiteral("Ctrl+G")},
            {2, QStringLiteral("온새미대학교"), {}},
            {3, QStringLiteral("온새미대포털 마이비르"), {}},
            {4, sep, {}},
            {5, QStringLiteral("캠퍼스 지도 보기 (네이버)"), QStringLiteral("Ctrl+M")},
            {6, sep, {}},
            {7, QStringLiteral("Tavolin 홈페이지"), {}},
            {8, communitySiteName(), {}},
            {9, evaluationSiteName(), {}}};
}

namespace {

// The campus's centre for the web map, given as the map's "b64" encoding asks: the decimal
// degrees as text, base64-encoded ("37.589400" and "127.03230"), nine characters each so that
// no padding "=" stands in the query.
constexpr char campusLatitude[] = "MzcuNTg5NDAw";
constexpr char campusLongitude[] = "MTI3LjAzMjMw";

} // namespace

QString linkAddress(int index, const LinkHosts &hosts)
{
    switch (index) {
    case 1:
        return hosts.registration;
    case 2:
        return hosts.university;
    case 3:
        return hosts.portal;
    case 5:
        return hosts.webMap + QStringLiteral("/?menu=location&mapMode=0&lat=") + QLatin1String(campusLatitude)
               + QStringLiteral("&lng=") + QLatin1String(campusLongitude) + QStringLiteral("&dlevel=11&enc=b64");
    case 7:
        return hosts.blog + QStringLiteral("/tag/Tavolin");
    case 8:
        return hosts.community;
    case 9:
        return hosts.evaluation;
    // The separators 4 and 6 end here along with unknown numbers; mnuNET_Click() opens nothing for
    // an empty address.
    default:
        return {};
    }
}

} // namespace map
