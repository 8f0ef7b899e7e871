// A server under a name of its own (campus.tavolin.test) serving the update page, and an open
// proxy under another (good.tavolin.test), both on 127.0.0.1: a request to the name reads the
// proxy setting (this machine itself always goes directly), and what passed the proxy and what
// reached the server tell which way it went.
#pragma once

#include "platform/core/Web.h"
#include "support/FixtureServer.h"
#include "support/TestProxy.h"

#include <QString>
#include <QStringList>

class CampusBehindProxy
{
public:
    explicit CampusBehindProxy(const QByteArray &page)
    {
        server.serve("/version.html", FixtureServer::Response::page(page));
        platform::setWebResolveForTests({QStringLiteral("campus.tavolin.test:%1:127.0.0.1").arg(server.port()),
                                         QStringLiteral("good.tavolin.test:%1:127.0.0.1").arg(proxy.port())});
        url = QStringLiteral("http://campus.tavolin.test:%1/version.html").arg(server.port());
        line = QStringLiteral("GET %1 HTTP/1.1").arg(url);
    }
    ~CampusBehindProxy() { platform::setWebResolveForTests({}); }
    CampusBehindProxy(const CampusBehindProxy &) = delete;
    CampusBehindProxy &operator=(const CampusBehindProxy &) = delete;

    // "PROXY good.tavolin.test:<port>", as a script names the proxy.
    QString proxyAnswer() const { return QStringLiteral("PROXY good.tavolin.test:%1").arg(proxy.port()); }

    FixtureServer server;
    TestProxy proxy;
    QString url;  // the page on the server, by its name
    QString line; // the request line the proxy passes on for it
};
