// Which proxy a request goes through, as curl is to be told. Chosen on the request's own thread:
// reading the desktop's setting may fetch and run a configuration script.
#pragma once

#include <QByteArray>
#include <QUrl>

namespace platform::web {

struct ProxyChoice {
    enum class Kind { Environment, Direct, Given } kind = Kind::Environment;
    QByteArray url;      // with Given: the proxy's address in curl's form
    QString host;        // with Given: the proxy's name, as a failure names it
    QByteArray user;
    QByteArray password;
};

// This machine itself always directly (tests and the demo serve pages on 127.0.0.1, which a
// proxy could not reach); else the desktop's own proxy setting when it names one; else what the
// environment says (http_proxy, https_proxy, all_proxy, no_proxy), read by curl itself as by
// every other program.
ProxyChoice proxyFor(const QUrl &url);

} // namespace platform::web
