// Which proxy a request goes through, as curl is to be told. The desktop's setting is read on a
// thread of its own, which a request waits for no longer than its own limit: reading it may fetch
// and run a configuration script from a server that never answers.
#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkProxy>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

namespace platform::web {

struct ProxyChoice {
    enum class Kind { Direct, Given } kind = Kind::Direct;
    QByteArray url;      // with Given: the proxy's address in curl's form, a login in it or not
    QString host;        // with Given: the proxy's name, as a failure names it
    QByteArray user;     // a login the desktop's setting gives apart from the address
    QByteArray password;
};

// This machine itself (localhost, 127.0.0.0/8, ::1): always directly, and no setting is read
// (tests and the demo serve pages on 127.0.0.1, which a proxy could not reach).
bool alwaysDirect(const QUrl &url);

// The proxy setting of the desktop the session runs (XDG_CURRENT_DESKTOP), for url, as that
// desktop's own programs read it: GNOME's through GIO's proxy resolver and settings, KDE's from
// kioslaverc. None where the desktop has no setting of its own (no proxy, its environment, a
// discovery left to the network) or is neither.
struct DesktopSetting {
    enum class Kind {
        None,   // the desktop names nothing: the toolkit's reading and the environment hold
        Ways,   // the ways it names for url, in its order (directly among them)
        Script, // a configuration script, to be fetched and run for url
    } kind = Kind::None;
    QList<ProxyChoice> ways;
    QString script; // with Script: its address
};
DesktopSetting desktopSetting(const QUrl &url);

// What the reading of the desktop's setting gave: the desktop's own setting, or where it has
// none, the toolkit's reading (which on Debian asks libproxy, and that reads the environment).
struct DesktopProxy {
    DesktopSetting own;
    QNetworkProxy system{QNetworkProxy::NoProxy};
};

// The desktop's setting for url, read on a thread of its own. It comes back with the setting,
// or with nothing once `until` has passed or `stopped` says so; stopped is asked whenever
// wakeProxyWaits() is called, and at least every tenth of a second. A reading given up on is
// left to end on its own, never waited for: if it is still under way when the process ends, the
// process ends without it.
std::optional<DesktopProxy> desktopProxy(const QUrl &url, std::chrono::steady_clock::time_point until,
                                         const std::function<bool()> &stopped);
// Makes every desktopProxy wait ask its `stopped` again at once.
void wakeProxyWaits();

// The proxy for url, given the desktop's setting: the desktop's when it names one that is not
// simply the one the environment names; else the environment's (http_proxy, https_proxy,
// all_proxy, no_proxy), read as curl reads them; else none. An automatic configuration named in
// the environment ("pac+http://...") is the desktop's to read: it names no proxy for curl.
ProxyChoice proxyChoice(const QUrl &url, const QNetworkProxy &desktop);

// The address of the configuration script the environment names for url ("pac+" taken off), or
// empty when it names none (the desktop's own settings may still name one).
QString automaticConfigurationAddress(const QUrl &url);

} // namespace platform::web
