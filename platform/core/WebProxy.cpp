#include "platform/core/WebProxy.h"

#include "platform/core/Web.h"

#include <QHostAddress>
#include <QNetworkProxyFactory>

namespace platform {
namespace {

// The desktop's setting as a test gives it; empty: the system's.
std::function<QList<QNetworkProxy>(const QNetworkProxyQuery &)> proxyQueryForTests;

bool isLoopbackName(const QString &host)
{
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
           || host.endsWith(QLatin1String(".localhost"), Qt::CaseInsensitive) || QHostAddress(host).isLoopback();
}

// Whether the environment names this proxy for the scheme: then curl reads the environment
// itself (no_proxy included), as every other program does, rather than taking the desktop
// library's reading of the same variables.
bool namedByEnvironment(const QNetworkProxy &proxy, const QString &scheme)
{
    const QByteArray lower = scheme.toLatin1() + "_proxy";
    for (const QByteArray &name : {lower, lower.toUpper(), QByteArray("all_proxy"), QByteArray("ALL_PROXY"),
                                   QByteArray("http_proxy")}) {
        const QByteArray value = qgetenv(name.constData()).trimmed();
        if (value.isEmpty())
            continue;
        const QUrl url = QUrl::fromUserInput(QString::fromLocal8Bit(value));
        if (url.host().compare(proxy.hostName(), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

void setWebProxyQueryForTests(std::function<QList<QNetworkProxy>(const QNetworkProxyQuery &)> query)
{
    proxyQueryForTests = std::move(query);
}

namespace web {

ProxyChoice proxyFor(const QUrl &url)
{
    ProxyChoice choice;
    if (isLoopbackName(url.host())) {
        choice.kind = ProxyChoice::Kind::Direct;
        return choice;
    }
    const QNetworkProxyQuery query(url);
    const QList<QNetworkProxy> list =
        proxyQueryForTests ? proxyQueryForTests(query) : QNetworkProxyFactory::systemProxyForQuery(query);
    const QNetworkProxy proxy = list.value(0, QNetworkProxy(QNetworkProxy::NoProxy));
    const bool web = proxy.type() == QNetworkProxy::HttpProxy || proxy.type() == QNetworkProxy::HttpCachingProxy;
    if ((!web && proxy.type() != QNetworkProxy::Socks5Proxy) || proxy.hostName().isEmpty()
        || namedByEnvironment(proxy, url.scheme().toLower()))
        return choice;
    choice.kind = ProxyChoice::Kind::Given;
    QUrl address;
    address.setScheme(web ? QStringLiteral("http") : QStringLiteral("socks5h"));
    address.setHost(proxy.hostName());
    address.setPort(proxy.port());
    choice.url = address.toEncoded();
    choice.host = proxy.hostName();
    choice.user = proxy.user().toUtf8();
    choice.password = proxy.password().toUtf8();
    return choice;
}

} // namespace web
} // namespace platform
