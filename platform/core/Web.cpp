#include "platform/core/Web.h"
#include "platform/core/WholeFile.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QNetworkProxyFactory>
#include <QPointer>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace platform {
namespace {

// The agent text the peek has always announced itself with, and the one a download sends.
constexpr char peekAgent[] = "DID-Idiva test program";
constexpr char downloadAgent[] = "Mozilla/5.0";

int peekLimitMs = peekTimeoutMs;
int downloadLimitMs = downloadTimeoutMs;
qint64 downloadBytesLimit = downloadMaxBytes;
int downloadWholeLimitMs = downloadDeadlineMs;

QString authorityFileForTests;
QStringList resolveForTests;

// X509 verification results (OpenSSL's numbers) that tell a certificate's fault apart.
constexpr long certificateNotYetValid = 9;
constexpr long certificateHasExpired = 10;
constexpr long certificateHostMismatch = 62;
constexpr long certificateAddressMismatch = 64;

QUrl webAddress(const QString &text)
{
    const QUrl url(text.trimmed());
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

bool isLoopbackName(const QString &host)
{
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
           || host.endsWith(QLatin1String(".localhost"), Qt::CaseInsensitive) || QHostAddress(host).isLoopback();
}

// A redirect stays with the server first asked: its scheme, host and port, or the same host
// over https on the default port. Whoever answers a plain-http request could otherwise send the
// program to any other machine, this one's other services among them.
bool sameServer(const QUrl &asked, const QUrl &to)
{
    const QString from = asked.scheme().toLower();
    const QString scheme = to.scheme().toLower();
    if (to.host().isEmpty() || to.host().compare(asked.host(), Qt::CaseInsensitive) != 0)
        return false;
    const int askedPort = asked.port(from == QLatin1String("https") ? 443 : 80);
    if (scheme == from)
        return to.port(scheme == QLatin1String("https") ? 443 : 80) == askedPort;
    return from == QLatin1String("http") && scheme == QLatin1String("https") && to.port(443) == 443;
}

// A Location as the server sent it, bytes and all: a byte that is no printable ASCII (a path in
// EUC-KR, a space) is percent-encoded as it is, never read as UTF-8 and replaced.
QUrl locationTarget(const QUrl &from, const QByteArray &location)
{
    QByteArray encoded;
    for (const char c : location) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F)
            encoded += '%' + QByteArray::number(byte, 16).rightJustified(2, '0').toUpper();
        else
            encoded += c;
    }
    return from.resolved(QUrl::fromEncoded(encoded, QUrl::TolerantMode));
}

QString durationText(qint64 ms)
{
    return ms > 0 && ms % 60000 == 0 ? QStringLiteral("%1분").arg(ms / 60000)
                                     : QString::number(ms / 1000.0) + QStringLiteral("초");
}

QString sizeText(qint64 bytes)
{
    constexpr qint64 mb = 1024 * 1024;
    return bytes >= mb && bytes % mb == 0 ? QStringLiteral("%1 MB").arg(bytes / mb)
                                          : QStringLiteral("%1 바이트").arg(bytes);
}

// The proxy a request goes through, as curl is to be told.
struct ProxyChoice {
    enum class Kind { Environment, Direct, Given } kind = Kind::Environment;
    QByteArray url;
    QByteArray user;
    QByteArray password;
};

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

// This machine itself always directly (tests and the demo serve pages on 127.0.0.1, which a
// proxy could not reach); else the desktop's own proxy setting when it names one; else what the
// environment says, read by curl.
ProxyChoice proxyFor(const QUrl &url)
{
    ProxyChoice choice;
    if (isLoopbackName(url.host())) {
        choice.kind = ProxyChoice::Kind::Direct;
        return choice;
    }
    const QList<QNetworkProxy> list = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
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
    choice.user = proxy.user().toUtf8();
    choice.password = proxy.password().toUtf8();
    return choice;
}

void initCurlOnce()
{
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    Q_UNUSED(done);
}

// One GET of a URL, followed through the redirects the program allows, on one curl handle (so
// that cookies set on the way are sent back within the chain, and in memory only). run() is
// called on a worker thread; the caller's thread pumps messages meanwhile and hears of the bytes
// through received.
class Transfer
{
public:
    // What the caller sets before run().
    QUrl asked;
    const char *agent = peekAgent;
    ProxyChoice proxy;
    QByteArray authorityFile;
    QList<QByteArray> resolve;
    int limitMs = 0;        // the whole wait, or with quietOnly the longest wait for body bytes
    bool quietOnly = false;
    int deadlineMs = -1;    // the whole transfer's bound, when not negative
    qint64 maxBytes = -1;   // the body's size bound, when not negative
    // Each piece of the body as it arrives (on the worker thread); false stops the transfer:
    // enough was read, or with failure set, it could not be taken.
    std::function<bool(const char *, size_t)> onBody;
    // Told (on the worker thread) after each piece the body sink took.
    std::function<void()> onReceived;

    // What run() leaves.
    WebError failure;
    QByteArray contentType;
    bool ended = false; // the whole body came
    std::atomic<qint64> received{0};

    void run()
    {
        CURL *easy = curl_easy_init();
        CURLM *multi = curl_multi_init();
        if (!easy || !multi) {
            failure = {WebFailure::NoConnection, 0, 0, 0, asked.host()};
        } else {
            setUp(easy);
            follow(easy, multi);
        }
        if (multi)
            curl_multi_cleanup(multi);
        if (easy)
            curl_easy_cleanup(easy);
        if (resolveList)
            curl_slist_free_all(resolveList);
        if (headerList)
            curl_slist_free_all(headerList);
    }

private:
    using Clock = std::chrono::steady_clock;

    void setUp(CURL *easy)
    {
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        // Only web addresses, for the request and for any hop; the hops are followed here.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!authorityFile.isEmpty())
            curl_easy_setopt(easy, CURLOPT_CAINFO, authorityFile.constData());
        // The cookie engine, in memory: what one chain sets comes back within it, never on disk.
        curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, agent);
        // Every read goes to the server, never to a cache on the way: the old program emptied the
        // cache entry before each fetch. No Accept-Encoding is sent; a body the server compresses
        // all the same (which HTTP allows when none is sent) is decoded, so that a page or a file
        // holds the server's content, never compressed bytes.
        for (const char *header : {"Cache-Control: no-cache", "Pragma: no-cache", "Accept-Encoding:"})
            headerList = curl_slist_append(headerList, header);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, long(webReadBufferBytes));
        for (const QByteArray &entry : std::as_const(resolve))
            resolveList = curl_slist_append(resolveList, entry.constData());
        if (resolveList)
            curl_easy_setopt(easy, CURLOPT_RESOLVE, resolveList);
        switch (proxy.kind) {
        case ProxyChoice::Kind::Direct:
            curl_easy_setopt(easy, CURLOPT_PROXY, "");
            break;
        case ProxyChoice::Kind::Given:
            curl_easy_setopt(easy, CURLOPT_PROXY, proxy.url.constData());
            curl_easy_setopt(easy, CURLOPT_NOPROXY, "");
            if (!proxy.user.isEmpty()) {
                curl_easy_setopt(easy, CURLOPT_PROXYUSERNAME, proxy.user.constData());
                curl_easy_setopt(easy, CURLOPT_PROXYPASSWORD, proxy.password.constData());
            }
            break;
        case ProxyChoice::Kind::Environment:
            break; // curl reads http_proxy, https_proxy, all_proxy and no_proxy itself
        }
        curl_easy_setopt(easy, CURLOPT_PROXYAUTH, CURLAUTH_ANY);
        curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::headerLine);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::bodyPiece);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    }

    void follow(CURL *easy, CURLM *multi)
    {
        started = Clock::now();
        QUrl url = asked;
        for (int hops = 0;; ++hops) {
            resetHop();
            const QByteArray target = url.toEncoded(QUrl::RemoveFragment);
            curl_easy_setopt(easy, CURLOPT_URL, target.constData());
            const CURLcode result = perform(easy, multi);
            if (failure.kind != WebFailure::None)
                return;
            if (redirecting) {
                const QUrl to = locationTarget(url, location);
                const QString scheme = to.scheme().toLower();
                if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
                    return fail({WebFailure::RedirectNotWeb, 0, 0, 0, scheme});
                if (hops + 1 > webMaxRedirects)
                    return fail({WebFailure::TooManyRedirects});
                if (!sameServer(asked, to))
                    return fail({WebFailure::RedirectAway, 0, 0, 0,
                                 to.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery
                                                    | QUrl::RemoveFragment)});
                url = to;
                continue;
            }
            if (enough)
                return;
            if (result == CURLE_OK || refusedStatus) {
                long code = status;
                if (result == CURLE_OK)
                    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
                if (code == 407)
                    return fail({WebFailure::ProxyLogin});
                if (code == 404)
                    return fail({WebFailure::PageNotFound, 404});
                if (code < 200 || code >= 300)
                    return fail({WebFailure::ErrorStatus, int(code)});
                ended = true;
                return;
            }
            return fail(curlFailure(easy, result, url));
        }
    }

    void resetHop()
    {
        status = 0;
        headBytes = 0;
        headDone = false;
        location.clear();
        contentType.clear();
        announced = -1;
        chunked = false;
        redirecting = false;
        refusedStatus = false;
        enough = false;
        bodyBytes = 0;
        errorText[0] = '\0';
        lastBody = Clock::now();
    }

    void fail(const WebError &error)
    {
        if (failure.kind == WebFailure::None)
            failure = error;
    }

    // Runs one hop to its end, keeping the time bounds between the waits.
    CURLcode perform(CURL *easy, CURLM *multi)
    {
        curl_multi_add_handle(multi, easy);
        CURLcode result = CURLE_OK;
        for (;;) {
            int running = 0;
            curl_multi_perform(multi, &running);
            bool done = false;
            int left = 0;
            while (CURLMsg *message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE) {
                    result = message->data.result;
                    done = true;
                }
            if (done || running == 0)
                break;
            const Clock::time_point now = Clock::now();
            const qint64 sinceStart = ms(now - started);
            if (deadlineMs >= 0 && sinceStart >= deadlineMs) {
                fail({WebFailure::PastDeadline, 0, deadlineMs});
                break;
            }
            const qint64 quiet = quietOnly ? ms(now - lastBody) : sinceStart;
            if (quiet >= limitMs) {
                fail({WebFailure::NoAnswer, 0, limitMs});
                break;
            }
            qint64 wait = limitMs - quiet;
            if (deadlineMs >= 0)
                wait = std::min<qint64>(wait, deadlineMs - sinceStart);
            curl_multi_poll(multi, nullptr, 0, int(std::clamp<qint64>(wait, 1, 100)), nullptr);
        }
        curl_multi_remove_handle(multi, easy);
        return result;
    }

    static qint64 ms(Clock::duration d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); }

    // Why curl gave up, as the program tells it.
    WebError curlFailure(CURL *easy, CURLcode result, const QUrl &url) const
    {
        const QString host = url.host();
        long connectCode = 0;
        curl_easy_getinfo(easy, CURLINFO_HTTP_CONNECTCODE, &connectCode);
        if (connectCode == 407)
            return {WebFailure::ProxyLogin};
        if (connectCode >= 300)
            return {WebFailure::ProxyRefused, int(connectCode)};
        const QByteArray said(errorText);
        switch (result) {
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return {said.contains("HTTP/0.9") ? WebFailure::ReplyMalformed : WebFailure::NotWebAddress};
        case CURLE_COULDNT_RESOLVE_HOST:
            return {WebFailure::NameNotFound, 0, 0, 0, host};
        case CURLE_COULDNT_RESOLVE_PROXY:
            return {WebFailure::ProxyRefused};
        case CURLE_COULDNT_CONNECT:
            return {WebFailure::NoConnection, 0, 0, 0, host};
        case CURLE_OPERATION_TIMEDOUT:
            return {WebFailure::NoAnswer, 0, limitMs};
        case CURLE_PEER_FAILED_VERIFICATION: {
            long verified = 0;
            curl_easy_getinfo(easy, CURLINFO_SSL_VERIFYRESULT, &verified);
            if (verified == certificateHasExpired || verified == certificateNotYetValid)
                return {WebFailure::CertificateExpired};
            // curl checks the name itself after OpenSSL has verified the chain, and says so
            if (said.contains("target host name") || verified == certificateHostMismatch
                || verified == certificateAddressMismatch)
                return {WebFailure::CertificateOtherName};
            return {WebFailure::CertificateUntrusted};
        }
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return {WebFailure::SecureConnectionFailed};
        case CURLE_FILESIZE_EXCEEDED:
            return {WebFailure::TooLarge, 0, maxBytes};
        case CURLE_OUT_OF_MEMORY:
            // curl's own bound on one header line
            return {headDone ? WebFailure::ReplyMalformed : WebFailure::HeadersTooLarge};
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
            // curl's own bound on the heads of one request, interim answers included
            if (said.contains("Too large response headers"))
                return {WebFailure::HeadersTooLarge};
            if (said.contains("chunked-encoding"))
                return {WebFailure::ChunkUnreadable};
            if (headDone && !chunked && announced >= 0)
                return {WebFailure::ReplyShort, 0, bodyBytes, announced};
            return {WebFailure::ReplyCut};
        default:
            return {WebFailure::ReplyMalformed};
        }
    }

    static size_t headerLine(char *data, size_t size, size_t count, void *self)
    {
        return static_cast<Transfer *>(self)->takeHeader(data, size * count);
    }

    static size_t bodyPiece(char *data, size_t size, size_t count, void *self)
    {
        return static_cast<Transfer *>(self)->takeBody(data, size * count);
    }

    // One line of an answer's head. Returning anything but length ends the transfer.
    size_t takeHeader(const char *data, size_t length)
    {
        QByteArray line(data, qsizetype(length));
        if (line.startsWith("HTTP/")) {
            // A new answer: an interim one ("100 Continue") comes before the real one, and a
            // proxy's call for a login before the answer to the request sent again.
            const QList<QByteArray> parts = line.simplified().split(' ');
            status = parts.value(1).toInt();
            headBytes = 0;
            headDone = false;
            location.clear();
            contentType.clear();
            announced = -1;
            chunked = false;
        }
        headBytes += qsizetype(length);
        if (qsizetype(length) > webMaxHeaderLineBytes + 2 || headBytes > webMaxHeadBytes) {
            fail({WebFailure::HeadersTooLarge});
            return 0;
        }
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty()) {
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                return length;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "location")
                location = value;
            else if (name == "content-type")
                contentType = value;
            else if (name == "content-length")
                announced = value.split(',').first().trimmed().toLongLong();
            else if (name == "transfer-encoding")
                chunked = value.toLower().contains("chunked");
            return length;
        }
        // The head is whole.
        if (status < 200 || status == 407)
            return length; // an interim answer, or a proxy login curl answers itself
        headDone = true;
        static constexpr int redirects[] = {301, 302, 303, 307, 308};
        if (std::find(std::begin(redirects), std::end(redirects), status) != std::end(redirects)
            && !location.isEmpty()) {
            // The redirect's own body is no part of the page: the next hop is taken here.
            redirecting = true;
            return 0;
        }
        if (status >= 300) {
            refusedStatus = true;
            return 0;
        }
        // A body announced too long is refused at once.
        if (maxBytes >= 0 && !chunked && announced > maxBytes) {
            fail({WebFailure::TooLarge, 0, maxBytes});
            return 0;
        }
        return length;
    }

    size_t takeBody(const char *data, size_t length)
    {
        if (status < 200 || status >= 300)
            return length; // the body of an answer curl is about to ask again for
        lastBody = Clock::now();
        if (maxBytes >= 0 && received + qint64(length) > maxBytes) {
            // Refused before a byte past the limit is written.
            fail({WebFailure::TooLarge, 0, maxBytes});
            return 0;
        }
        bodyBytes += qint64(length);
        if (onBody && !onBody(data, length)) {
            enough = failure.kind == WebFailure::None;
            return 0;
        }
        received += qint64(length);
        if (onReceived)
            onReceived();
        return length;
    }

    curl_slist *headerList = nullptr;
    curl_slist *resolveList = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    Clock::time_point started;
    Clock::time_point lastBody;
    int status = 0;
    qsizetype headBytes = 0;
    bool headDone = false;
    QByteArray location;
    qint64 announced = -1;
    bool chunked = false;
    bool redirecting = false;
    bool refusedStatus = false;
    bool enough = false;
    qint64 bodyBytes = 0;
};

// Runs the transfer on a thread of its own while this thread serves its messages, so clicks,
// timers and repaints go on; progress hears the bytes received so far, on this thread.
void runServed(Transfer &transfer, const std::function<void(qint64)> &progress)
{
    initCurlOnce();
    if (transfer.asked.scheme().isEmpty())
        return;
    transfer.proxy = proxyFor(transfer.asked);
    transfer.authorityFile = QFile::encodeName(authorityFileForTests);
    for (const QString &entry : std::as_const(resolveForTests))
        transfer.resolve << entry.toUtf8();

    QEventLoop waiting;
    QObject here;
    std::atomic<bool> told{true};
    qint64 heard = 0;
    const auto tell = [&] {
        told = true;
        const qint64 now = transfer.received;
        if (progress && now > heard) {
            heard = now;
            progress(now);
        }
    };
    if (progress)
        transfer.onReceived = [&] {
            // One message on its way at a time: this thread reads the latest count when it comes.
            if (told.exchange(false))
                QMetaObject::invokeMethod(&here, tell, Qt::QueuedConnection);
        };
    std::thread worker([&] {
        transfer.run();
        QMetaObject::invokeMethod(&here, [&waiting] { waiting.quit(); }, Qt::QueuedConnection);
    });
    waiting.exec();
    worker.join();
    if (progress && transfer.failure.kind == WebFailure::None)
        tell();
}

} // namespace

void setWebTimeLimits(int peekMs, int downloadMs)
{
    peekLimitMs = peekMs;
    downloadLimitMs = downloadMs;
}

int peekTimeLimitMs() { return peekLimitMs; }

int downloadTimeLimitMs() { return downloadLimitMs; }

void setDownloadBounds(qint64 maxBytes, int deadlineMs)
{
    downloadBytesLimit = maxBytes;
    downloadWholeLimitMs = deadlineMs;
}

qint64 downloadByteLimit() { return downloadBytesLimit; }

int downloadDeadlineLimitMs() { return downloadWholeLimitMs; }

ScopedDownloadBounds::ScopedDownloadBounds(qint64 maxBytes, int deadlineMs)
    : m_bytesBefore(downloadBytesLimit), m_deadlineBefore(downloadWholeLimitMs)
{
    setDownloadBounds(maxBytes, deadlineMs);
}

ScopedDownloadBounds::~ScopedDownloadBounds() { setDownloadBounds(m_bytesBefore, m_deadlineBefore); }

ScopedWebTimeLimits::ScopedWebTimeLimits(int peekMs, int downloadMs)
    : m_peekBefore(peekLimitMs), m_downloadBefore(downloadLimitMs)
{
    setWebTimeLimits(peekMs, downloadMs);
}

ScopedWebTimeLimits::~ScopedWebTimeLimits() { setWebTimeLimits(m_peekBefore, m_downloadBefore); }

namespace {

// What one peek brought: the bytes, the page's Content-Type, and whether the page ended within
// those bytes.
struct Peeked {
    QByteArray bytes;
    QByteArray contentType;
    bool ended = false;
};

// One request for url, read until n bytes have come (or, with toLineBreak, a line break); nothing
// on any failure, with its reason.
std::optional<Peeked> peekBytes(const QString &url, int n, int timeoutMs, bool toLineBreak, WebError *error)
{
    const QUrl address = webAddress(url);
    if (address.isEmpty()) {
        *error = {WebFailure::NotWebAddress};
        return std::nullopt;
    }
    if (n <= 0)
        return std::nullopt;

    Transfer transfer;
    transfer.asked = address;
    transfer.agent = peekAgent;
    transfer.limitMs = timeoutMs;
    QByteArray got;
    transfer.onBody = [&](const char *data, size_t length) {
        got.append(data, qMin<qsizetype>(qsizetype(length), n - got.size()));
        // Whatever lies beyond is never fetched.
        return got.size() < n && !(toLineBreak && (got.contains('\r') || got.contains('\n')));
    };
    runServed(transfer, {});
    if (transfer.failure.kind != WebFailure::None) {
        *error = transfer.failure;
        return std::nullopt;
    }
    return Peeked{got, transfer.contentType, transfer.ended};
}

} // namespace

QString webFailureText(const WebError &error)
{
    switch (error.kind) {
    case WebFailure::None:
        return {};
    case WebFailure::NotWebAddress:
        return QStringLiteral("웹 주소(http 또는 https)가 아니어서 요청하지 않았습니다.");
    case WebFailure::NameNotFound:
        return QStringLiteral("서버 이름(%1)을 찾을 수 없습니다. 주소가 맞는지, 인터넷에 연결되어 있는지 확인해 주세요.")
            .arg(error.detail);
    case WebFailure::NoConnection:
        return QStringLiteral("서버(%1)에 연결할 수 없습니다. 서버가 꺼져 있거나 주소가 잘못되었을 수 있습니다.")
            .arg(error.detail);
    case WebFailure::NoAnswer:
        return QStringLiteral("서버가 %1 동안 응답하지 않아 기다리기를 멈췄습니다.").arg(durationText(error.count));
    case WebFailure::CertificateUntrusted:
        return QStringLiteral("서버의 보안 인증서를 신뢰할 수 없어 연결하지 않았습니다. 이 컴퓨터가 믿는 기관이 발급한 인증서가 아닙니다.");
    case WebFailure::CertificateOtherName:
        return QStringLiteral("서버의 보안 인증서가 다른 서버 이름의 것이어서 연결하지 않았습니다.");
    case WebFailure::CertificateExpired:
        return QStringLiteral("서버의 보안 인증서가 만료되어(유효 기간이 아니어서) 연결하지 않았습니다.");
    case WebFailure::SecureConnectionFailed:
        return QStringLiteral("서버와 보안 연결(https)을 맺지 못했습니다.");
    case WebFailure::ProxyRefused:
        return QStringLiteral("프록시 서버가 연결을 거절했습니다. 프록시 설정을 확인해 주세요.");
    case WebFailure::ProxyLogin:
        return QStringLiteral("프록시 서버가 로그인을 요구합니다. 프록시의 사용자 이름과 암호를 확인해 주세요.");
    case WebFailure::PageNotFound:
        return QStringLiteral("서버에 해당 페이지가 없습니다(404). 주소를 확인해 주세요.");
    case WebFailure::ErrorStatus:
        return QStringLiteral("서버가 오류 상태(%1)로 응답했습니다.").arg(error.status);
    case WebFailure::ReplyCut:
        return QStringLiteral("서버가 내용을 다 보내기 전에 연결을 끊어 받기를 멈췄습니다.");
    case WebFailure::ReplyShort:
        return QStringLiteral("서버가 알린 %1 중 %2만 보내고 연결을 끊어 받기를 멈췄습니다.")
            .arg(sizeText(error.announced), sizeText(error.count));
    case WebFailure::ReplyMalformed:
        return QStringLiteral("서버의 응답을 읽을 수 없습니다. 웹 서버의 응답 형식이 아닙니다.");
    case WebFailure::ChunkUnreadable:
        return QStringLiteral("서버가 보낸 내용의 묶음 길이를 읽을 수 없어 받기를 멈췄습니다.");
    case WebFailure::HeadersTooLarge:
        return QStringLiteral("서버가 보낸 응답 머리글(헤더)이 너무 커서 받기를 멈췄습니다.");
    case WebFailure::EmptyBody:
        return emptyBodyReason();
    case WebFailure::TooLarge:
        return QStringLiteral("서버가 보낸 내용이 %1를 넘어 받기를 멈췄습니다.").arg(sizeText(error.count));
    case WebFailure::PastDeadline:
        return QStringLiteral("%1 안에 다 받지 못해 받기를 멈췄습니다.").arg(durationText(error.count));
    case WebFailure::RedirectAway:
        return QStringLiteral("서버가 설정된 서버 밖의 주소(%1)로 보내려 해서 받기를 멈췄습니다.").arg(error.detail);
    case WebFailure::RedirectNotWeb:
        return QStringLiteral("서버가 웹 주소가 아닌 주소(%1:)로 보내려 해서 받기를 멈췄습니다.").arg(error.detail);
    case WebFailure::TooManyRedirects:
        return QStringLiteral("서버가 주소를 %1번 넘게 옮겨 받기를 멈췄습니다.").arg(webMaxRedirects);
    case WebFailure::WriteFailed:
        return QStringLiteral("받은 내용을 파일(%1)에 쓰지 못했습니다. %2")
            .arg(QDir::toNativeSeparators(error.detail), writeCauseText(error.errnum));
    }
    return {};
}

bool webFailureAtBound(WebFailure kind)
{
    switch (kind) {
    case WebFailure::TooLarge:
    case WebFailure::PastDeadline:
    case WebFailure::RedirectAway:
    case WebFailure::RedirectNotWeb:
    case WebFailure::TooManyRedirects:
    case WebFailure::HeadersTooLarge:
        return true;
    default:
        return false;
    }
}

void setWebAuthorityFileForTests(const QString &pemFile) { authorityFileForTests = pemFile; }

void setWebResolveForTests(const QStringList &entries) { resolveForTests = entries; }

QString urlpeek(const QString &url, int n, int timeoutMs, QString *reason)
{
    if (reason)
        reason->clear();
    WebError error;
    const std::optional<Peeked> got = peekBytes(url, n, timeoutMs, false, &error);
    if (reason)
        *reason = webFailureText(error);
    return got ? decodePageText(got->bytes, got->contentType) : QString();
}

QString urlpeekline(const QString &url, int maxBytes, bool *whole, int timeoutMs, QString *reason)
{
    if (reason)
        reason->clear();
    if (whole)
        *whole = false;
    // One byte past the bound tells a line of exactly maxBytes from one that goes on.
    WebError error;
    const std::optional<Peeked> got = peekBytes(url, maxBytes + 1, timeoutMs, true, &error);
    if (reason)
        *reason = webFailureText(error);
    if (!got)
        return {};
    qsizetype end = got->bytes.size();
    for (const char lineBreak : {'\r', '\n'}) {
        const qsizetype at = got->bytes.indexOf(lineBreak);
        if (at >= 0 && at < end)
            end = at;
    }
    const bool ended = end < got->bytes.size() || got->ended;
    if (whole)
        *whole = ended && end <= maxBytes;
    return decodePageText(got->bytes.left(qMin<qsizetype>(end, maxBytes)), got->contentType);
}

bool downloadFile(const QString &url, const QString &localFile, int timeoutMs,
                  const std::function<void(qint64)> &progress, QString *stopReason, bool *atBound)
{
    if (stopReason)
        stopReason->clear();
    if (atBound)
        *atBound = false;
    const auto failed = [&](const WebError &error) {
        if (stopReason)
            *stopReason = webFailureText(error);
        if (atBound)
            *atBound = webFailureAtBound(error.kind);
        return false;
    };
    const QUrl address = webAddress(url);
    if (address.isEmpty())
        return failed({WebFailure::NotWebAddress});

    // Written whole (platform/core/WholeFile.h): a temporary file beside localFile, renamed over
    // it when finished; an abandoned one is removed.
    WholeFileWriter out(localFile);
    const auto writeFailure = [&out] {
        return WebError{WebFailure::WriteFailed, 0, 0, 0, out.failure().path, out.failure().errnum};
    };
    if (!out.open())
        return failed(writeFailure());

    Transfer transfer;
    transfer.asked = address;
    transfer.agent = downloadAgent;
    transfer.limitMs = timeoutMs;
    transfer.quietOnly = true;
    transfer.deadlineMs = downloadDeadlineLimitMs();
    transfer.maxBytes = downloadByteLimit();
    // Written through as it arrives, on the transfer's thread: the bytes are on disk, under the
    // temporary name, and only a read's worth is ever in memory. curl hands the body over in
    // pieces of at most 16 KB, often split further; they are gathered into one read's worth
    // before each write, so that a large file costs a few hundred writes rather than thousands.
    std::vector<char> gathered;
    gathered.reserve(size_t(webReadBufferBytes));
    const auto writeGathered = [&] {
        const bool ok = gathered.empty() || out.append(gathered.data(), qint64(gathered.size()));
        gathered.clear();
        return ok;
    };
    transfer.onBody = [&](const char *data, size_t length) {
        if (gathered.size() + length > size_t(webReadBufferBytes) && !writeGathered()) {
            transfer.failure = writeFailure();
            return false;
        }
        gathered.insert(gathered.end(), data, data + length);
        return true;
    };
    runServed(transfer, progress);
    if (transfer.failure.kind == WebFailure::None && !writeGathered())
        transfer.failure = writeFailure();

    WebError failure = transfer.failure;
    // An empty body is no file of any kind the program fetches.
    if (failure.kind == WebFailure::None && transfer.received == 0)
        failure = {WebFailure::EmptyBody};
    if (failure.kind != WebFailure::None) {
        out.abandon();
        return failed(failure);
    }
    if (!out.finish())
        return failed(writeFailure());
    return true;
}

} // namespace platform
