// The outside servers the program talks to, configured in one place.
//
// Each address is looked up in this order: the environment variable, then a line of the file
// "hosts.ini" in the data folder, then the built-in default. The file holds lines key=value:
//   registration_server=http://127.0.0.1:8080
//   web_space=http://127.0.0.1:8080/tavolin
// Tests and the demo point both at a server on this machine.
#pragma once

#include <QString>

namespace common {

// The registration server's scheme and host (and port), no trailing "/": request paths such
// as "/sugang/cc/cc100.action" are put right after it. Environment: TAVOLIN_REGISTRATION_SERVER.
QString registrationServer();

// The folder of the maker's web space, no trailing "/". Environment: TAVOLIN_WEB_SPACE.
QString webSpace();
// A file of that folder: webSpaceFile("version.html").
QString webSpaceFile(const QString &name);

// A message about a web request that failed, followed on a line of its own by the web layer's
// reason for the failure; the message as it is when the layer told none.
QString withWebReason(const QString &message, const QString &reason);

// A text as one value of an address's query, percent-encoded (UTF-8): a "&", "=", "#", "%" or
// blank in a course number or a typed year can then neither add keys nor end the query.
QString queryValue(const QString &text);

// The hosts of the link menu's fixed pages, scheme and host without a trailing "/", keys in
// "hosts.ini" and environment variables in brackets: the university's home page
// (university_home, TAVOLIN_UNIVERSITY_HOME) and portal (university_portal,
// TAVOLIN_UNIVERSITY_PORTAL), the web map service (web_map, TAVOLIN_WEB_MAP), the maker's blog
// (maker_blog, TAVOLIN_MAKER_BLOG) and the two community sites (community_site,
// TAVOLIN_COMMUNITY_SITE; evaluation_site, TAVOLIN_EVALUATION_SITE). The launcher searches the
// two community sites as set here: it is built with this lookup.
QString universityHome();
QString universityPortal();
QString webMapService();
QString makerBlog();
QString communitySite();
QString evaluationSite();

// The course-guide server's scheme and host (and port), no trailing "/": the older catalogue
// runs put "/ssg/..." right after it. Environment: TAVOLIN_COURSE_GUIDE_SERVER, key
// course_guide_server.
QString courseGuideServer();

// The academic-affairs server: the host name alone (no scheme), which the older runs only test
// for an open TCP connection. Environment: TAVOLIN_ACADEMIC_SERVER, key academic_server.
QString academicServerHost();
// Its two probe ports, 8000 and 8001 unless set otherwise (tests use ports of their own).
// Environment: TAVOLIN_ACADEMIC_PORT and TAVOLIN_ACADEMIC_PORT2, keys academic_port and
// academic_port2.
quint16 academicProbePort();
quint16 academicSecondProbePort();

} // namespace common
