// The desktop's own proxy setting, read as that desktop's programs read it. GNOME's programs ask
// GIO, whose resolver for GNOME (glib-networking's) reads org.gnome.system.proxy from the
// desktop's settings store; KDE's programs read the [Proxy Settings] of kioslaverc in their
// configuration folders. A script either names is not run by them here: its address is handed
// back, and the request fetches and runs it as it does the environment's.
#include "platform/core/WebProxy.h"

#include "platform/core/GioLibrary.h"

#include <QFile>
#include <QHostAddress>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <memory>
#include <optional>

namespace platform::web {
namespace {

// Held only where GIO was loaded: the objects are its own.
struct ObjectRelease {
    void operator()(gpointer object) const { gioCalls()->object_unref(object); }
};
template <typename T> using Held = std::unique_ptr<T, ObjectRelease>;

QString takeText(const GioCalls &gio, gchar *text)
{
    const QString value = QString::fromUtf8(text);
    gio.free(text);
    return value;
}

// A proxy's address as the desktops give it ("http://user:password@host:port", "socks://host:port",
// "direct://") in curl's form; nothing for a kind curl cannot speak.
std::optional<ProxyChoice> choiceFor(const QString &address)
{
    if (address.compare(QLatin1String("direct://"), Qt::CaseInsensitive) == 0)
        return ProxyChoice();
    const QUrl given(address.contains(QLatin1String("://")) ? address : QStringLiteral("http://") + address);
    const QString scheme = given.scheme().toLower();
    QString curlScheme;
    int port = 1080;
    if (scheme == QLatin1String("http")) {
        curlScheme = scheme;
        port = 80;
    } else if (scheme == QLatin1String("https")) {
        curlScheme = scheme;
        port = 443;
    } else if (scheme == QLatin1String("socks") || scheme == QLatin1String("socks5")) {
        curlScheme = QStringLiteral("socks5h"); // names resolved by the proxy, as the desktops do
    } else if (scheme == QLatin1String("socks4a") || scheme == QLatin1String("socks4")) {
        curlScheme = scheme;
    } else {
        return std::nullopt;
    }
    if (!given.isValid() || given.host().isEmpty())
        return std::nullopt;
    ProxyChoice choice;
    choice.kind = ProxyChoice::Kind::Given;
    QUrl proxy;
    proxy.setScheme(curlScheme);
    proxy.setHost(given.host());
    proxy.setPort(given.port(port));
    choice.url = proxy.toEncoded();
    choice.host = given.host();
    choice.user = given.userName(QUrl::FullyDecoded).toUtf8();
    choice.password = given.password(QUrl::FullyDecoded).toUtf8();
    return choice;
}

DesktopSetting waysFrom(const QStringList &addresses)
{
    DesktopSetting setting;
    setting.kind = DesktopSetting::Kind::Ways;
    for (const QString &address : addresses) {
        if (const std::optional<ProxyChoice> choice = choiceFor(address))
            setting.ways.append(*choice);
    }
    if (setting.ways.isEmpty())
        setting.ways.append(ProxyChoice());
    return setting;
}

DesktopSetting directly() { return waysFrom({QStringLiteral("direct://")}); }

// GNOME, where GIO's own choice of resolver is GNOME's (the session names GNOME among its
// desktops): "manual" as that resolver answers for url (the proxy for the scheme, its login, the
// hosts it is not for); "auto" the script it names, except for those hosts; "none" nothing.
std::optional<DesktopSetting> gnomeSetting(const QUrl &url)
{
    // Without GIO there is no setting to read, as without its schema.
    const GioCalls *const calls = gioCalls();
    if (!calls)
        return std::nullopt;
    const GioCalls &gio = *calls;
    // The schema first: GIO ends the process (a trap) where a setting is asked for without one,
    // and GNOME's resolver asks for it as soon as it is made, GIO's default among them. A session
    // whose data folders leave the system's out has no schemas at all (no source either).
    GSettingsSchemaSource *schemas = gio.settings_schema_source_get_default();
    GSettingsSchema *schema =
        schemas ? gio.settings_schema_source_lookup(schemas, "org.gnome.system.proxy", TRUE) : nullptr;
    if (!schema)
        return std::nullopt;
    gio.settings_schema_unref(schema);
    gio.proxy_resolver_get_default(); // loads GIO's modules, glib-networking's among them
    GIOExtensionPoint *point = gio.io_extension_point_lookup(G_PROXY_RESOLVER_EXTENSION_POINT_NAME);
    GIOExtension *gnome = point ? gio.io_extension_point_get_extension_by_name(point, "gnome") : nullptr;
    if (!gnome)
        return std::nullopt;
    // A resolver of its own for each reading: GIO's default is chosen once for the process.
    const Held<GProxyResolver> resolver(
        static_cast<GProxyResolver *>(gio.object_new(gio.io_extension_get_type(gnome), nullptr)));
    if (!gio.proxy_resolver_is_supported(resolver.get()))
        return std::nullopt;
    const Held<GSettings> settings(gio.settings_new("org.gnome.system.proxy"));
    const QString mode = takeText(gio, gio.settings_get_string(settings.get(), "mode"));
    const QByteArray address = url.toEncoded(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
    if (mode == QLatin1String("manual")) {
        GError *error = nullptr;
        gchar **proxies = gio.proxy_resolver_lookup(resolver.get(), address.constData(), nullptr, &error);
        if (!proxies) {
            gio.clear_error(&error);
            return DesktopSetting();
        }
        QStringList list;
        for (gchar **proxy = proxies; *proxy; ++proxy)
            list.append(QString::fromUtf8(*proxy));
        gio.strfreev(proxies);
        return waysFrom(list);
    }
    if (mode == QLatin1String("auto")) {
        DesktopSetting setting;
        setting.script = takeText(gio, gio.settings_get_string(settings.get(), "autoconfig-url")).trimmed();
        // No address: a discovery on the network (WPAD), which is not made here.
        if (setting.script.isEmpty())
            return DesktopSetting();
        // The hosts the script is not asked for, matched as GNOME's resolver matches them.
        gchar **ignored = gio.settings_get_strv(settings.get(), "ignore-hosts");
        const Held<GProxyResolver> ignoring(gio.simple_proxy_resolver_new("http://script.invalid", ignored));
        gio.strfreev(ignored);
        gchar **proxies = gio.proxy_resolver_lookup(ignoring.get(), address.constData(), nullptr, nullptr);
        const bool direct = proxies && proxies[0] && qstrcmp(proxies[0], "direct://") == 0;
        gio.strfreev(proxies);
        if (direct)
            return directly();
        setting.kind = DesktopSetting::Kind::Script;
        return setting;
    }
    return DesktopSetting();
}

// A value of a KDE configuration file, its escapes read.
QString kdeValue(const QString &raw)
{
    QString value;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= raw.size()) {
            value.append(c);
            continue;
        }
        const QChar next = raw.at(++i);
        switch (next.unicode()) {
        case 's':
            value.append(QLatin1Char(' '));
            break;
        case 't':
            value.append(QLatin1Char('\t'));
            break;
        case 'n':
            value.append(QLatin1Char('\n'));
            break;
        case 'r':
            value.append(QLatin1Char('\r'));
            break;
        case 'x': {
            bool ok = false;
            const int code = raw.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                value.append(QChar(code));
                i += 2;
            }
            break;
        }
        default:
            value.append(next);
        }
    }
    return value;
}

// A value marked [$e]: $NAME and ${NAME} replaced by the environment's value (nothing when it is
// not set), "$$" a dollar itself. A command's output, $(command), is never run for it: the text
// stays as written, and names no proxy.
QString kdeExpanded(const QString &value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) != QLatin1Char('$') || i + 1 >= value.size()) {
            out.append(value.at(i));
            continue;
        }
        const QChar next = value.at(i + 1);
        if (next == QLatin1Char('$')) {
            out.append(next);
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        QString name;
        if (next == QLatin1Char('{')) {
            const qsizetype close = value.indexOf(QLatin1Char('}'), i + 2);
            if (close < 0) {
                out.append(value.mid(i));
                break;
            }
            name = value.mid(i + 2, close - i - 2);
            end = close + 1;
        } else {
            while (end < value.size() && (value.at(end).isLetterOrNumber() || value.at(end) == QLatin1Char('_')))
                ++end;
            name = value.mid(i + 1, end - i - 1);
        }
        if (name.isEmpty()) {
            out.append(value.at(i));
            continue;
        }
        out.append(qEnvironmentVariable(name.toLocal8Bit().constData()));
        i = end - 1;
    }
    return out;
}

// The [Proxy Settings] of kioslaverc, as KDE's programs read it: every configuration folder's
// file in layers, the system's (XDG_CONFIG_DIRS, the last folder the least) below the user's
// own. What a layer locks ("[$i]" on the group, on a key, or alone before any group, for the
// whole file) no layer above it changes; a key marked "[$e]" has its variables filled in.
QMap<QString, QString> kdeProxySettings()
{
    QMap<QString, QString> entries;
    QSet<QString> lockedKeys;
    bool groupLocked = false;
    const QStringList files = QStandardPaths::locateAll(QStandardPaths::GenericConfigLocation,
                                                        QStringLiteral("kioslaverc"));
    for (auto file = files.crbegin(); file != files.crend() && !groupLocked; ++file) {
        QFile in(*file);
        if (!in.open(QIODevice::ReadOnly))
            continue;
        bool inGroup = false;
        bool beforeAnyGroup = true;
        bool fileLocked = false;
        bool lockingGroup = false;
        for (const QByteArray &bytes : in.readAll().split('\n')) {
            const QString line = QString::fromUtf8(bytes).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            if (line.startsWith(QLatin1Char('['))) {
                if (beforeAnyGroup && line == QLatin1String("[$i]")) {
                    fileLocked = true;
                    continue;
                }
                beforeAnyGroup = false;
                const bool locks = line.endsWith(QLatin1String("[$i]"));
                const QString group = locks ? line.chopped(4) : line;
                inGroup = group == QLatin1String("[Proxy Settings]");
                if (inGroup)
                    lockingGroup = lockingGroup || locks || fileLocked;
                continue;
            }
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (!inGroup || equals <= 0)
                continue;
            QString key = line.left(equals).trimmed();
            // "key[$ie]" carries options; "key[ko]" is a translation, not the value itself.
            QString options;
            const qsizetype bracket = key.indexOf(QLatin1Char('['));
            if (bracket >= 0) {
                if (key.mid(bracket + 1, 1) != QLatin1String("$"))
                    continue;
                options = key.mid(bracket + 2).chopped(1);
                key.truncate(bracket);
                key = key.trimmed();
            }
            if (lockedKeys.contains(key))
                continue;
            QString value = kdeValue(line.mid(equals + 1).trimmed());
            if (options.contains(QLatin1Char('e')))
                value = kdeExpanded(value);
            entries.insert(key, value);
            if (options.contains(QLatin1Char('i')) || lockingGroup)
                lockedKeys.insert(key);
        }
        // A locked group or file: the layers above change none of it, keys it did not name included.
        groupLocked = lockingGroup || fileLocked;
    }
    return entries;
}

// Whether KDE's list of hosts (NoProxyFor: names parted by commas or blanks) holds url's host:
// the host, or the host with its port, ending in an entry (or equal to the last part of an entry
// written as an address); "<local>" for a host without a dot; an address in a listed network.
bool kdeListed(const QUrl &url, const QString &list)
{
    const QString host = url.host().toLower();
    const QString hostAndPort = url.port() > 0 ? host + QLatin1Char(':') + QString::number(url.port()) : QString();
    const QHostAddress address(host);
    for (const QString &entry : list.toLower().split(QRegularExpression(QStringLiteral("[, ]")), Qt::SkipEmptyParts)) {
        const QPair<QHostAddress, int> network = QHostAddress::parseSubnet(entry);
        if (!network.first.isNull()) {
            if (!address.isNull() && address.isInSubnet(network))
                return true;
            continue;
        }
        for (const QString &name : {host, hostAndPort}) {
            if (!name.isEmpty()
                && (name.endsWith(entry) || (entry.contains(QLatin1Char('/')) && entry.section(QLatin1Char('/'), -1) == name)))
                return true;
        }
        if (entry == QLatin1String("<local>") && !host.contains(QLatin1Char('.')))
            return true;
    }
    return false;
}

bool kdeTrue(const QString &value)
{
    const QString lower = value.trimmed().toLower();
    return lower == QLatin1String("true") || lower == QLatin1String("on") || lower == QLatin1String("yes")
           || lower == QLatin1String("1");
}

// KDE's proxy for a scheme: "http://host port" as its settings write it (the port after a
// blank), or "host:port"; an entry whose last word is no port names none.
QString kdeProxy(const QMap<QString, QString> &entries, const QString &scheme)
{
    QString value = entries.value(scheme + QLatin1String("Proxy")).trimmed();
    const qsizetype blank = value.lastIndexOf(QLatin1Char(' '));
    if (blank >= 0) {
        bool digits = blank + 1 < value.size();
        for (qsizetype i = blank + 1; i < value.size(); ++i)
            digits = digits && value.at(i).isDigit();
        value = digits ? value.left(blank).trimmed() + QLatin1Char(':') + value.mid(blank + 1) : QString();
    }
    return value;
}

// KDE: 1 the proxies named by hand (the scheme's, then the SOCKS one), except for the hosts
// listed (or, reversed, only for them); 2 the script named. 0 (none), 3 (a discovery on the
// network, not made here) and 4 (the environment's variables) name nothing of their own.
DesktopSetting kdeSetting(const QUrl &url)
{
    const QMap<QString, QString> entries = kdeProxySettings();
    switch (entries.value(QStringLiteral("ProxyType")).trimmed().toInt()) {
    case 1: {
        const bool listed = kdeListed(url, entries.value(QStringLiteral("NoProxyFor")));
        if (listed != kdeTrue(entries.value(QStringLiteral("ReversedException"))))
            return directly();
        QStringList proxies;
        const QString own = kdeProxy(entries, url.scheme().toLower());
        if (!own.isEmpty())
            proxies.append(own);
        const QString socks = kdeProxy(entries, QStringLiteral("socks"));
        if (!socks.isEmpty())
            proxies.append(QStringLiteral("socks://") + socks.section(QLatin1String("://"), -1));
        return proxies.isEmpty() ? directly() : waysFrom(proxies);
    }
    case 2: {
        DesktopSetting setting;
        setting.script = entries.value(QStringLiteral("Proxy Config Script")).trimmed();
        if (!setting.script.isEmpty())
            setting.kind = DesktopSetting::Kind::Script;
        return setting;
    }
    default:
        return DesktopSetting();
    }
}

QStringList sessionDesktops()
{
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// Whether the session's desktop setting is GNOME's, read through GIO: the session names a desktop,
// and not KDE.
bool readsGnomeSetting()
{
    const QStringList desktops = sessionDesktops();
    // GIO chooses GNOME's resolver only for a session that names its desktop.
    return !desktops.isEmpty() && !desktops.contains(QLatin1String("KDE"), Qt::CaseInsensitive);
}

} // namespace

DesktopSetting desktopSetting(const QUrl &url)
{
    if (readsGnomeSetting())
        return gnomeSetting(url).value_or(DesktopSetting());
    if (sessionDesktops().contains(QLatin1String("KDE"), Qt::CaseInsensitive))
        return kdeSetting(url);
    return DesktopSetting();
}

} // namespace platform::web
