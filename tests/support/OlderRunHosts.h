// The servers of the older catalogue runs pointed at a test's own for as long as this lives:
// the course guide and the web space at a FixtureServer, the academic-affairs server at a
// listening loopback socket (close it to make the server unreachable).
#pragma once

#include "platform/core/Web.h"
#include "support/FixtureServer.h"

#include <QHostAddress>
#include <QTcpServer>

// A request's target as the course guide decodes it: percent escapes read as CP949.
inline QString sentQuery(const FixtureServer::Request &r)
{
    return platform::decodePageText(QByteArray::fromPercentEncoding(r.target), "text/html; charset=cp949");
}

class OlderRunHosts
{
public:
    explicit OlderRunHosts(const FixtureServer &server)
    {
        qputenv("TAVOLIN_WEB_SPACE", server.url(QStringLiteral("/space")).toUtf8());
        qputenv("TAVOLIN_COURSE_GUIDE_SERVER", server.baseUrl().toUtf8());
        qputenv("TAVOLIN_ACADEMIC_SERVER", "127.0.0.1");
        academic.listen(QHostAddress::LocalHost, 0);
        qputenv("TAVOLIN_ACADEMIC_PORT", QByteArray::number(academic.serverPort()));
    }
    ~OlderRunHosts()
    {
        for (const char *v : {"TAVOLIN_WEB_SPACE", "TAVOLIN_COURSE_GUIDE_SERVER", "TAVOLIN_ACADEMIC_SERVER",
                              "TAVOLIN_ACADEMIC_PORT"})
            qunsetenv(v);
    }
    OlderRunHosts(const OlderRunHosts &) = delete;
    OlderRunHosts &operator=(const OlderRunHosts &) = delete;

    QTcpServer academic;
};
