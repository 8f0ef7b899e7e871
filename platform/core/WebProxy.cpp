#include "platform/core/WebProxy.h"

#include "platform/core/Web.h"

#include <QHostAddress>
#include <QNetworkProxyFactory>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include <unistd.h>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;
using ProxyQuery = std::function<QList<QNetworkProxy>(const QNetworkProxyQuery &)>;

// The desktop's setting as a test gives it; empty: the system's.
ProxyQuery proxyQueryForTests;

// One reading of the desktop's setting, asked by a request and read on the reading thread.
struct Reading {
    QUrl url;
    ProxyQuery query; // the test's stand-in when the request began; empty: the system's
    bool begun = false;
    bool done = false;
    bool givenUp = false;
    web::DesktopProxy answer;
};

// The setting for url: the test's stand-in when it gives one; else the desktop's own, and where
// it has none, the toolkit's reading.
web::DesktopProxy readSetting(const QUrl &url, const ProxyQuery &query)
{
    web::DesktopProxy read;
    if (!query)
        read.own = web::desktopSetting(url);
    if (read.own.kind == web::DesktopSetting::Kind::None) {
        const QNetworkProxyQuery asked(url);
        read.system = (query ? query(asked) : QNetworkProxyFactory::systemProxyForQuery(asked))
                          .value(0, QNetworkProxy(QNetworkProxy::NoProxy));
    }
    return read;
}

// The readings asked, one read at a time (the toolkit reads the setting on one thread of its own
// anyway, one query after another), and the thread that reads them while there are any.
struct Readings {
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::shared_ptr<Reading>> queue;
    std::shared_ptr<Reading> current;
    bool reading = false;
};

// Never destroyed: a reading given up on may still hold the lock or wait on it when the process
// ends, and a lock destroyed under it would hold the end of the process instead.
Readings &readings()
{
    static Readings *const all = new Readings;
    return *all;
}

void readDesktopSettings()
{
    Readings &all = readings();
    std::unique_lock lock(all.lock);
    while (!all.queue.empty()) {
        const std::shared_ptr<Reading> next = all.queue.front();
        all.queue.pop_front();
        if (next->givenUp)
            continue; // its request has ended: nobody waits for it
        next->begun = true;
        all.current = next;
        lock.unlock();
        web::DesktopProxy read = readSetting(next->url, next->query);
        lock.lock();
        next->answer = std::move(read);
        next->done = true;
        all.current.reset();
        all.changed.notify_all();
    }
    all.reading = false;
}

// Run at the process's end with its exit status. The toolkit waits there, in an end handler of
// its own, for its thread that reads the setting; with a script server that never answers that
// thread never ends, nor would the process. While a reading given up on is still under way the
// process ends here, with the status it was given, its output written; handlers registered
// before this one (the toolkit's among them) are not run.
void endWithoutTheReading(int status, void *)
{
    Readings &all = readings();
    bool underWay = false;
    {
        const std::lock_guard lock(all.lock);
        underWay = all.current && !all.current->done;
    }
    if (!underWay)
        return;
    std::fflush(nullptr);
    ::_exit(status);
}

bool isLoopbackName(const QString &host)
{
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
           || host.endsWith(QLatin1String(".localhost"), Qt::CaseInsensitive) || QHostAddress(host).isLoopback();
}

QByteArray environmentValue(std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        const QByteArray value = qgetenv(name).trimmed();
        if (!value.isEmpty())
            return value;
    }
    return {};
}

bool isAutomaticConfiguration(const QByteArray &value) { return value.toLower().startsWith("pac+"); }

// Whether the environment names this proxy for the scheme: then the environment's reading is
// taken (no_proxy included), as every other program reads it, rather than the desktop library's
// reading of the same variables.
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

// no_proxy as curl reads it: "*" for every server; else names and addresses parted by commas or
// blanks, a name matching itself and every name under it (a leading or trailing dot ignored), an
// address itself or, with "/bits", its network.
bool excludedByNoProxy(const QString &host)
{
    const QByteArray list = environmentValue({"no_proxy", "NO_PROXY"});
    if (list.isEmpty())
        return false;
    if (list == "*")
        return true;
    QString name = host.toLower();
    const QHostAddress address(name);
    if (address.isNull() && name.endsWith(QLatin1Char('.')))
        name.chop(1);
    for (QByteArray token : list.split(',')) {
        for (QByteArray part : token.simplified().split(' ')) {
            if (part.isEmpty())
                continue;
            if (!address.isNull()) {
                const qsizetype slash = part.indexOf('/');
                if (slash < 0 ? QHostAddress(QString::fromLatin1(part)) == address
                              : address.isInSubnet(QHostAddress::parseSubnet(QString::fromLatin1(part))))
                    return true;
                continue;
            }
            if (part.endsWith('.'))
                part.chop(1);
            if (part.startsWith('.'))
                part.remove(0, 1);
            const QString pattern = QString::fromLatin1(part).toLower();
            if (pattern.isEmpty())
                continue;
            if (name == pattern || name.endsWith(QLatin1Char('.') + pattern))
                return true;
        }
    }
    return false;
}

} // namespace

void setWebProxyQueryForTests(std::function<QList<QNetworkProxy>(const QNetworkProxyQuery &)> query)
{
    proxyQueryForTests = std::move(query);
}

namespace web {

bool alwaysDirect(const QUrl &url) { return isLoopbackName(url.host()); }

std::optional<DesktopProxy> desktopProxy(const QUrl &url, Clock::time_point until,
                                         const std::function<bool()> &stopped)
{
    const auto asked = std::make_shared<Reading>();
    asked->url = url;
    asked->query = proxyQueryForTests;
    Readings &all = readings();
    std::unique_lock lock(all.lock);
    all.queue.push_back(asked);
    if (!all.reading) {
        try {
            std::thread(readDesktopSettings).detach();
            all.reading = true;
        } catch (const std::system_error &) {
            // No thread to be had: the setting is read here, as it would be there.
            all.queue.pop_back();
            lock.unlock();
            return readSetting(url, asked->query);
        }
    }
    for (;;) {
        if (asked->done)
            return asked->answer;
        const Clock::time_point now = Clock::now();
        if (now >= until || stopped())
            break;
        all.changed.wait_until(lock, std::min(until, now + std::chrono::milliseconds(100)));
    }
    asked->givenUp = true;
    // Registered after the toolkit's own end handler (made when the reading began), so that it
    // runs before it.
    if (asked->begun)
        ::on_exit(endWithoutTheReading, nullptr);
    return std::nullopt;
}

void wakeProxyWaits()
{
    Readings &all = readings();
    const std::lock_guard lock(all.lock);
    all.changed.notify_all();
}

ProxyChoice proxyChoice(const QUrl &url, const QNetworkProxy &desktop)
{
    ProxyChoice choice;
    const QString scheme = url.scheme().toLower();
    const bool web =
        desktop.type() == QNetworkProxy::HttpProxy || desktop.type() == QNetworkProxy::HttpCachingProxy;
    if ((web || desktop.type() == QNetworkProxy::Socks5Proxy) && !desktop.hostName().isEmpty()
        && !namedByEnvironment(desktop, scheme)) {
        choice.kind = ProxyChoice::Kind::Given;
        QUrl address;
        address.setScheme(web ? QStringLiteral("http") : QStringLiteral("socks5h"));
        address.setHost(desktop.hostName());
        address.setPort(desktop.port());
        choice.url = address.toEncoded();
        choice.host = desktop.hostName();
        choice.user = desktop.user().toUtf8();
        choice.password = desktop.password().toUtf8();
        return choice;
    }
    // The environment as curl reads it: the scheme's own variable (http_proxy only in lower case,
    // since a server's CGI could set HTTP_PROXY), else all_proxy; no_proxy before either.
    if (excludedByNoProxy(url.host()))
        return choice;
    QByteArray value = scheme == QLatin1String("https") ? environmentValue({"https_proxy", "HTTPS_PROXY"})
                                                        : environmentValue({"http_proxy"});
    if (value.isEmpty())
        value = environmentValue({"all_proxy", "ALL_PROXY"});
    if (value.isEmpty() || isAutomaticConfiguration(value))
        return choice;
    choice.kind = ProxyChoice::Kind::Given;
    choice.url = value;
    const QString text = QString::fromLocal8Bit(value);
    choice.host = QUrl(text.contains(QLatin1String("://")) ? text : QStringLiteral("http://") + text).host();
    return choice;
}

QString automaticConfigurationAddress(const QUrl &url)
{
    // As the desktop's library reads the environment: the scheme's variable, else http_proxy.
    QByteArray value;
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        value = environmentValue({"https_proxy", "HTTPS_PROXY"});
    if (value.isEmpty())
        value = environmentValue({"http_proxy", "HTTP_PROXY"});
    return isAutomaticConfiguration(value) ? QString::fromLocal8Bit(value.mid(4)) : QString();
}

} // namespace web
} // namespace platform
