// The addresses and texts of the course links: the registration server's course pages, the
// community searches' captions and launcher words, and the link menu's items and addresses.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace map {

// ---- the course-information and syllabus pages ----

enum class CoursePage { Information, Syllabus };

// "/sugang/cc/cc101.action" or "/sugang/cc/cc103.action".
QString coursePagePath(CoursePage page);

// The term group and detail keys for a term code "1", "S", "2" or "W"; nothing for any other.
QString termFlags(const QString &catterm);

// server + path + "?openSchyy=" + year + term flags + "&sbjtCd=" + the course number
// + "&ltNo=" + the section without any blank. The year, the course number and the section come
// from the catalogue and go in percent-encoded (common::queryValue), so that a "&" or "=" in
// them stays inside its own value.
QString coursePageAddress(const QString &server, CoursePage page, const QString &catyear,
                          const QString &catterm, const QString &labelnum, const QString &labelsubnum);

// ---- the community searches ----

// The two sites' display names. They differ within their first four characters, which is how a
// caption names its site, and neither holds "강좌명" or "교수명".
QString communitySiteName();
QString evaluationSiteName();

// Item 1 to 4 of the community button's drop-down: what the button and item 5 of the list menus
// show once it is chosen.
struct CommunitySearch {
    QString caption;     // the button's caption
    QString tooltip;     // the button's tooltip
    QString menuCaption; // item 5 of the three list menus
};
// Items outside 1 to 4 give empty texts.
CommunitySearch communitySearch(int item);
// The four button captions, in the drop-down's order.
QStringList communityEntries();

enum class Site { None, Community, Evaluation };

// The search a button caption names: the site by the caption's first four characters, the kind
// by "강좌명" (course name) or "교수명" (professor). word is empty when the caption names a site
// but neither kind: such a caption starts nothing.
struct ChosenSearch {
    Site site = Site::None;
    QString word;         // "divizuv", "vyrev" or "vyrevp"
    bool byProfessor = false;
};
ChosenSearch chosenSearch(const QString &caption);

// ---- the link menu ----

// The hosts the link menu opens, each scheme and host without a trailing "/".
struct LinkHosts {
    QString registration, university, portal, webMap, blog, community, evaluation;
};
// The hosts as configured (environment, then "hosts.ini", then the placeholders).
LinkHosts configuredLinkHosts();

// Items 1 to 9 of the menu: caption ("-" a separator) and shortcut in portable text.
struct LinkItem {
    int index;
    QString caption;
    QString shortcut; // "Ctrl+G", or empty
};
QList<LinkItem> linkItems();

// The address of item index; empty for the separators and any number outside 1 to 9.
QString linkAddress(int index, const LinkHosts &hosts);

} // namespace map
