/*
 * Looks addresses up afresh on every call, so a changed variable or hosts file counts from the
 * next call on. The public getters differ only in the variable, key and default they hand to
 * address(), which treats an empty result from one source as a reason to ask the next. Ports take
 * the same path as text and are then checked as numbers. The remaining functions only build texts
 * from what they are given.
 */
#include "common/core/Hosts.h"

#include "common/core/DataFolder.h"
#include "platform/core/KoreanText.h"

#include <QFile>
#include <QUrl>

namespace common {
namespace {

// No real addresses are known for either server. These defaults are placeholders under the
// reserved ".invalid" domain: a name that never resolves, so an unconfigured program fails
// its checks quickly and politely instead of talking to a stranger's host.
constexpr char defaultRegistrationServer[] = "http://sugang.registration.invalid";
constexpr char defaultWebSpace[] = "http://tavolin.webspace.invalid/tavolin";
constexpr char defaultUniversityHome[] = "http://www.university.invalid";
constexpr char defaultUniversityPortal[] = "http://portal.university.invalid";
constexpr char defaultWebMap[] = "http://map.service.invalid";
constexpr char defaultMakerBlog[] = "http://maker.blog.invalid";
// The same sites the launcher searches by default.
constexpr char defaultCommunitySite[] = "http://community.site.invalid";
constexpr char defaultEvaluationSite[] = "http://evaluation.site.invalid";
constexpr char defaultCourseGuideServer[] = "http://courseguide.invalid";
constexpr char defaultAcademicServer[] = "academic.invalid";

QString withoutTrailingSlash(QString address)
{
    address = address.trimmed();
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

// The first line with the key decides, even when its value is empty; later lines with the same key
// are not reached. A file that cannot be opened gives the same empty text as a missing key.
QString fromHostsFile(const QString &key)
{
    QFile file(dataFile(QStringLiteral("hosts.ini")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Edited by hand, so perhaps saved by a Korean Windows: read as the settings files are.
    const QString text = platform::decodeUtf8OrCp949(file.readAll());
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        // A byte order mark left in front of the first line would become part of its key and keep
        // that key from matching.
        if (line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines without "=" or with nothing before it are skipped. Only the first "=" separates,
        // so a value may contain more of them, and blanks around the key do not matter.
        if (eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return withoutTrailingSlash(line.mid(eq + 1));
    }
    return {};
}

QString address(const char *variable, const QString &key, const char *fallback)
{
    // A variable that is set but empty does not override the file; it falls through like one that
    // is missing.
    QString value = withoutTrailingSlash(qEnvironmentVariable(variable));
    if (value.isEmpty())
        value = fromHostsFile(key);
    if (value.isEmpty())
        value = QString::fromLatin1(fallback);
    return value;
}

} // namespace

QString registrationServer()
{
    return address("TAVOLIN_REGISTRATION_SERVER", QStringLiteral("registration_server"),
                   defaultRegistrationServer);
}

QString webSpace()
{
    return address("TAVOLIN_WEB_SPACE", QStringLiteral("web_space"), defaultWebSpace);
}

QString courseGuideServer()
{
    return address("TAVOLIN_COURSE_GUIDE_SERVER", QStringLiteral("course_guide_server"),
                   defaultCourseGuideServer);
}

QString academicServerHost()
{
    return address("TAVOLIN_ACADEMIC_SERVER", QStringLiteral("academic_server"), defaultAcademicServer);
}

namespace {

quint16 port(const char *variable, const QString &key, quint16 fallback)
{
    bool ok = false;
    // The empty fallback makes an unset port fail the conversion, which selects the numeric
    // default. The range is tested before narrowing, because 70000 cast to quint16 would become
    // 4464; 70000, 0 and "abc" all give the default.
    const uint value = address(variable, key, "").toUInt(&ok);
    return ok && value > 0 && value <= 65535 ? quint16(value) : fallback;
}

} // namespace

quint16 academicProbePort()
{
    return port("TAVOLIN_ACADEMIC_PORT", QStringLiteral("academic_port"), 8000);
}

quint16 academicSecondProbePort()
{
    return port("TAVOLIN_ACADEMIC_PORT2", QStringLiteral("academic_port2"), 8001);
}

QString universityHome()
{
    return address("TAVOLIN_UNIVERSITY_HOME", QStringLiteral("university_home"), defaultUniversityHome);
}

QString universityPortal()
{
    return address("TAVOLIN_UNIVERSITY_PORTAL", QStringLiteral("university_portal"), defaultUniversityPortal);
}

QString webMapService() { return address("TAVOLIN_WEB_MAP", QStringLiteral("web_map"), defaultWebMap); }

QString makerBlog() { return address("TAVOLIN_MAKER_BLOG", QStringLiteral("maker_blog"), defaultMakerBlog); }

QString communitySite()
{
    return address("TAVOLIN_COMMUNITY_SITE", QStringLiteral("community_site"), defaultCommunitySite);
}

QString evaluationSite()
{
    return address("TAVOLIN_EVALUATION_SITE", QStringLiteral("evaluation_site"), defaultEvaluationSite);
}

QString webSpaceFile(const QString &name)
{
    QString n = name;
    // Separators of either style are dropped so that the join below adds exactly one:
    // "\version.html" and "version.html" give the same address.
    while (n.startsWith(QLatin1Char('/')) || n.startsWith(QLatin1Char('\\')))
        n.remove(0, 1);
    return webSpace() + QLatin1Char('/') + n;
}

QString withWebReason(const QString &message, const QString &reason)
{
    return reason.isEmpty() ? message : message + QStringLiteral("\r\n") + reason;
}

// Percent-encoded text is plain ASCII, so reading it as Latin-1 loses nothing: "a&b" becomes
// "a%26b".
QString queryValue(const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

} // namespace common
