#include "platform/core/WebTransfer.h"

#include "platform/core/WebProxyScript.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QVariant>

#include <algorithm>
#include <optional>
#include <thread>

namespace platform::web {
namespace {

// X509 verification results (OpenSSL's numbers) that tell a certificate's fault apart.
constexpr long certificateNotYetValid = 9;
constexpr long certificateHasExpired = 10;
constexpr long certificateHostMismatch = 62;
constexpr long certificateAddressMismatch = 64;
// curl checks the server's name itself once OpenSSL has verified the chain; it sets the result to
// "not verified" (!X509_V_OK, OpenSSL's unspecified error) before that check, and a name that
// does not match leaves it there.
constexpr long curlNameCheckFailed = 1;

// A redirect stays with the server it leaves: its scheme, host and port, or the same host over
// https on the default port. Whoever answers a plain-http request could otherwise send the
// program to any other machine, this one's other services among them; and a request that has
// reached https never goes back to plain http, where anyone on the way could answer.
bool sameServer(const QUrl &from, const QUrl &to)
{
    const QString fromScheme = from.scheme().toLower();
    const QString scheme = to.scheme().toLower();
    if (to.host().isEmpty() || to.host().compare(from.host(), Qt::CaseInsensitive) != 0)
        return false;
    const int fromPort = from.port(fromScheme == QLatin1String("https") ? 443 : 80);
    if (scheme == fromScheme)
        return to.port(scheme == QLatin1String("https") ? 443 : 80) == fromPort;
    return fromScheme == QLatin1String("http") && scheme == QLatin1String("https") && to.port(443) == 443;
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

// A Content-Length as HTTP/1.1 allows it: a decimal number, or a list of the same number
// repeated. Anything else ("12abc", "0x12", "-1", two different lengths) tells nothing of where
// the body ends.
std::optional<qint64> announcedLength(const QByteArray &value)
{
    std::optional<qint64> length;
    for (const QByteArray &part : value.split(',')) {
        const QByteArray digits = part.trimmed();
        if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        bool ok = false;
        const qint64 n = digits.toLongLong(&ok);
        if (!ok || (length && *length != n))
            return std::nullopt;
        length = n;
    }
    return length;
}

void initCurlOnce()
{
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    Q_UNUSED(done);
}

qint64 ms(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

// Ends a wait when its owner goes away: destroyed, or a window closed or hidden (a window
// minimised is still there).
class OwnerWatch : public QObject
{
public:
    OwnerWatch(QObject *owner, QEventLoop &waiting) : m_waiting(waiting)
    {
        owner->installEventFilter(this);
        connect(owner, &QObject::destroyed, &waiting, &QEventLoop::quit);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && !watched->property("visible").toBool())
            m_waiting.quit();
        return false;
    }

private:
    QEventLoop &m_waiting;
};

} // namespace

void Transfer::run()
{
    // The request's limits count from here: reading the proxy setting is part of the wait.
    m_started = Clock::now();
    CURL *easy = curl_easy_init();
    CURLM *multi = curl_multi_init();
    if (!easy || !multi) {
        failure = {WebFailure::NoConnection, 0, 0, 0, asked.host()};
    } else {
        {
            const std::lock_guard lock(m_wakeLock);
            m_waking = multi;
        }
        // cancel() wakes the waits for the proxy script through the same handle.
        if (chooseProxy(multi)) {
            setUp(easy);
            follow(easy, multi);
        }
    }
    if (multi) {
        {
            const std::lock_guard lock(m_wakeLock);
            m_waking = nullptr;
        }
        curl_multi_cleanup(multi);
    }
    if (easy)
        curl_easy_cleanup(easy);
    if (m_resolveList)
        curl_slist_free_all(m_resolveList);
    if (m_headerList)
        curl_slist_free_all(m_headerList);
}

void Transfer::cancel()
{
    m_cancelled = true;
    wakeProxyWaits();
    const std::lock_guard lock(m_wakeLock);
    if (m_waking)
        curl_multi_wakeup(m_waking);
}

bool Transfer::chooseProxy(CURLM *multi)
{
    if (alwaysDirect(asked))
        return true;
    // The desktop's setting may be a script fetched from a server that never answers: it is
    // waited for within the request's own limit (a download's silence, its whole deadline), and
    // a quit or a closed owner ends the wait at once. A reading given up on is left to itself.
    qint64 waitMs = limitMs;
    if (deadlineMs >= 0)
        waitMs = std::min<qint64>(waitMs, deadlineMs);
    const Clock::time_point until = m_started + std::chrono::milliseconds(waitMs);
    // A script the environment names is fetched and run here: the desktop's library runs none
    // without a script engine of its own, and would go directly.
    const QString script = automaticConfigurationAddress(asked);
    if (!script.isEmpty())
        return followScript(multi, script, until, waitMs);
    const std::optional<DesktopProxy> desktop = desktopProxy(asked, until, [this] { return m_cancelled.load(); });
    if (m_cancelled) {
        fail({WebFailure::Cancelled});
        return false;
    }
    if (!desktop) {
        fail({WebFailure::ProxyScriptNoAnswer, 0, waitMs, 0, script});
        return false;
    }
    switch (desktop->own.kind) {
    case DesktopSetting::Kind::Script:
        // The desktop's script is fetched and run as the environment's is.
        return followScript(multi, desktop->own.script, until, waitMs);
    case DesktopSetting::Kind::Ways:
        m_byWays = true;
        m_ways = desktop->own.ways;
        return true;
    case DesktopSetting::Kind::None:
        break;
    }
    m_desktopProxy = desktop->system;
    return true;
}

bool Transfer::followScript(CURLM *multi, const QString &address, Clock::time_point until, qint64 waitMs)
{
    QByteArray script;
    switch (fetchScript(multi, address, until, &script)) {
    case ScriptFetch::Cancelled:
        fail({WebFailure::Cancelled});
        return false;
    case ScriptFetch::NoAnswer:
        fail({WebFailure::ProxyScriptNoAnswer, 0, waitMs, 0, address});
        return false;
    case ScriptFetch::TooLarge:
        fail({WebFailure::ProxyScriptTooLarge, 0, proxyScriptMaxBytes, 0, address});
        return false;
    case ScriptFetch::Unavailable:
        // A script that cannot be had (no server, no such page) leaves the way direct, as
        // browsers and the desktop's library leave it: the environment's other variables hold.
        return true;
    case ScriptFetch::Fetched:
        break;
    }
    const ScriptRun run = runProxyScript(
        script, asked, until, [this] { return m_cancelled.load(); },
        [multi](int fd, int ms) {
            curl_waitfd readable{fd, CURL_WAIT_POLLIN, 0};
            curl_multi_poll(multi, &readable, 1, ms, nullptr);
        });
    switch (run.outcome) {
    case ScriptRun::Outcome::Cancelled:
        fail({WebFailure::Cancelled});
        return false;
    case ScriptRun::Outcome::NoAnswer:
        fail({WebFailure::ProxyScriptNoAnswer, 0, waitMs, 0, address});
        return false;
    case ScriptRun::Outcome::Unreadable:
        fail({WebFailure::ProxyScriptUnreadable, 0, 0, 0, address});
        return false;
    case ScriptRun::Outcome::Answered:
        break;
    }
    m_byWays = true;
    m_ways = proxyScriptChoices(run.answer);
    return true;
}

namespace {

struct ScriptSink {
    QByteArray *script;
    bool tooLarge = false;
};

size_t scriptPiece(char *data, size_t size, size_t count, void *sink)
{
    auto *into = static_cast<ScriptSink *>(sink);
    const size_t length = size * count;
    if (into->script->size() + qsizetype(length) > proxyScriptMaxBytes) {
        into->tooLarge = true;
        return 0;
    }
    into->script->append(data, qsizetype(length));
    return length;
}

} // namespace

// The script is fetched directly (it is what names the proxy), from http, https or a file, at
// most proxyScriptMaxBytes of it, within the request's limit; cancel() wakes the wait.
Transfer::ScriptFetch Transfer::fetchScript(CURLM *multi, const QString &address, Clock::time_point until,
                                            QByteArray *script)
{
    CURL *easy = curl_easy_init();
    if (!easy)
        return ScriptFetch::Unavailable;
    const QByteArray target = address.toUtf8();
    ScriptSink sink{script};
    curl_easy_setopt(easy, CURLOPT_URL, target.constData());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, long(webMaxRedirects));
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!authorityFile.isEmpty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, authorityFile.constData());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, agent);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(proxyScriptMaxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &scriptPiece);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_multi_add_handle(multi, easy);
    ScriptFetch outcome = ScriptFetch::Unavailable;
    for (;;) {
        if (m_cancelled) {
            outcome = ScriptFetch::Cancelled;
            break;
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        std::optional<CURLcode> result;
        int left = 0;
        while (CURLMsg *message = curl_multi_info_read(multi, &left))
            if (message->msg == CURLMSG_DONE)
                result = message->data.result;
        if (result || running == 0) {
            long code = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
            if (sink.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
                outcome = ScriptFetch::TooLarge;
            else if (result == CURLE_OK && (code == 0 || (code >= 200 && code < 300)))
                outcome = ScriptFetch::Fetched;
            break;
        }
        const Clock::time_point now = Clock::now();
        if (now >= until) {
            outcome = ScriptFetch::NoAnswer;
            break;
        }
        curl_multi_poll(multi, nullptr, 0, int(std::clamp<qint64>(ms(until - now), 1, 100)), nullptr);
    }
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    return outcome;
}

bool Transfer::nextWay(const WebError &error)
{
    if (!m_byWays || (error.kind != WebFailure::ProxyUnreachable && error.kind != WebFailure::ProxyNameNotFound)
        || m_way + 1 >= m_ways.size())
        return false;
    ++m_way;
    return true;
}

void Transfer::setUp(CURL *easy)
{
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
    // Let go of a name lookup still under way when the transfer ends (a name server that never
    // answers): without it curl waits for the resolver's thread when the handle is released, far
    // past the request's limit, or past a cancel.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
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
        m_headerList = curl_slist_append(m_headerList, header);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, m_headerList);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, long(webReadBufferBytes));
    for (const QByteArray &entry : std::as_const(resolve))
        m_resolveList = curl_slist_append(m_resolveList, entry.constData());
    if (m_resolveList)
        curl_easy_setopt(easy, CURLOPT_RESOLVE, m_resolveList);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "");
    curl_easy_setopt(easy, CURLOPT_PROXYAUTH, CURLAUTH_ANY);
    curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::headerLine);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::bodyPiece);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
}

// The proxy for one hop, and no other: curl does not read the environment itself, so that a
// failure can say whether it was the proxy's. The environment is read for each hop's own scheme
// (a hop from http to https takes https_proxy), as curl would read it.
void Transfer::useProxy(CURL *easy, const QUrl &url)
{
    if (alwaysDirect(url))
        m_proxy = ProxyChoice();
    else if (m_byWays)
        m_proxy = m_ways.value(m_way);
    else
        m_proxy = proxyChoice(url, m_desktopProxy);
    if (m_proxy.kind == ProxyChoice::Kind::Given) {
        curl_easy_setopt(easy, CURLOPT_PROXY, m_proxy.url.constData());
        curl_easy_setopt(easy, CURLOPT_PROXYUSERNAME, m_proxy.user.isEmpty() ? nullptr : m_proxy.user.constData());
        curl_easy_setopt(easy, CURLOPT_PROXYPASSWORD, m_proxy.user.isEmpty() ? nullptr : m_proxy.password.constData());
    } else {
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
    }
}

void Transfer::follow(CURL *easy, CURLM *multi)
{
    QUrl url = asked;
    for (int hops = 0;; ++hops) {
        resetHop();
        useProxy(easy, url);
        const QByteArray target = url.toEncoded(QUrl::RemoveFragment);
        curl_easy_setopt(easy, CURLOPT_URL, target.constData());
        const CURLcode result = perform(easy, multi);
        if (failure.kind != WebFailure::None)
            return;
        if (m_redirecting) {
            const QUrl to = locationTarget(url, m_location);
            const QString scheme = to.scheme().toLower();
            if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
                return fail({WebFailure::RedirectNotWeb, 0, 0, 0, scheme});
            if (hops + 1 > webMaxRedirects)
                return fail({WebFailure::TooManyRedirects});
            // Each hop against the address it leaves, so that no later hop steps back.
            if (!sameServer(url, to))
                return fail({WebFailure::RedirectAway, 0, 0, 0,
                             to.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery
                                                | QUrl::RemoveFragment)});
            url = to;
            continue;
        }
        if (m_enough)
            return;
        if (result == CURLE_OK || m_refusedStatus) {
            long code = m_status;
            if (result == CURLE_OK)
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
            if (code == 407)
                return fail({WebFailure::ProxyLogin});
            if (code == 404)
                return fail({WebFailure::PageNotFound, 404});
            // A plain request's answer may be the proxy's own (a refusal, a gateway's failure)
            // in the server's stead; through a tunnel it is the server's.
            const bool proxyMayAnswer = m_proxy.kind == ProxyChoice::Kind::Given
                                        && url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0;
            if (code < 200 || code >= 300)
                return fail({WebFailure::ErrorStatus, int(code), 0, 0, proxyMayAnswer ? m_proxy.host : QString()});
            ended = true;
            return;
        }
        const WebError error = curlFailure(easy, result, url);
        // The ways named are tried in their order, as browsers try them: a proxy that cannot be
        // reached gives way to the next, and the same hop is made again through it.
        if (nextWay(error)) {
            --hops;
            continue;
        }
        return fail(error);
    }
}

void Transfer::resetAnswer(int status)
{
    m_status = status;
    m_headDone = false;
    m_location.clear();
    contentType.clear();
    m_announced = -1;
    m_chunked = false;
}

void Transfer::resetHop()
{
    resetAnswer(0);
    // The heads of all the answers to one request count together (interim answers and a proxy's
    // calls for a login included): a server that sends interim answers without end is stopped
    // here, by the program's own bound, before curl's.
    m_headBytes = 0;
    m_redirecting = false;
    m_refusedStatus = false;
    m_enough = false;
    m_bodyBytes = 0;
    m_lastBody = Clock::now();
}

void Transfer::fail(const WebError &error)
{
    if (failure.kind == WebFailure::None)
        failure = error;
}

// Runs one hop to its end, keeping the time bounds between the waits, and stopping as soon as
// the transfer is cancelled.
CURLcode Transfer::perform(CURL *easy, CURLM *multi)
{
    curl_multi_add_handle(multi, easy);
    CURLcode result = CURLE_OK;
    for (;;) {
        if (m_cancelled) {
            fail({WebFailure::Cancelled});
            break;
        }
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
        const qint64 sinceStart = ms(now - m_started);
        if (deadlineMs >= 0 && sinceStart >= deadlineMs) {
            fail({WebFailure::PastDeadline, 0, deadlineMs});
            break;
        }
        const qint64 quiet = quietOnly ? ms(now - m_lastBody) : sinceStart;
        if (quiet >= limitMs) {
            fail({WebFailure::NoAnswer, 0, limitMs});
            break;
        }
        qint64 wait = limitMs - quiet;
        if (deadlineMs >= 0)
            wait = std::min<qint64>(wait, deadlineMs - sinceStart);
        // cancel() wakes this wait at once.
        curl_multi_poll(multi, nullptr, 0, int(std::clamp<qint64>(wait, 1, 100)), nullptr);
    }
    curl_multi_remove_handle(multi, easy);
    return result;
}

// Why curl gave up, as the program tells it: from curl's result code, the proxy's answer to a
// tunnel (CURLINFO_HTTP_CONNECTCODE) or a SOCKS proxy's failure (CURLINFO_PROXY_ERROR), the
// certificate's verification result, and what this transfer saw of the answer. Never from curl's
// English error text, which is no interface. The codes were read from libcurl 7.88.1, and the
// test of each Korean reason pins them.
WebError Transfer::curlFailure(CURL *easy, CURLcode result, const QUrl &url) const
{
    const QString host = url.host();
    const bool viaProxy = m_proxy.kind == ProxyChoice::Kind::Given;
    long connectCode = 0;
    curl_easy_getinfo(easy, CURLINFO_HTTP_CONNECTCODE, &connectCode);
    if (connectCode == 407)
        return {WebFailure::ProxyLogin};
    if (connectCode >= 300)
        return {WebFailure::ProxyRefused, int(connectCode)};
    switch (result) {
    case CURLE_URL_MALFORMAT:
        return {WebFailure::NotWebAddress};
    case CURLE_UNSUPPORTED_PROTOCOL:
        // Only http and https are asked for, each hop too: an answer without an HTTP status line
        // (HTTP/0.9) is what curl refuses with this.
        return {WebFailure::ReplyMalformed};
    case CURLE_COULDNT_RESOLVE_HOST:
        return {WebFailure::NameNotFound, 0, 0, 0, host};
    case CURLE_COULDNT_RESOLVE_PROXY:
        return {WebFailure::ProxyNameNotFound, 0, 0, 0, m_proxy.host};
    case CURLE_COULDNT_CONNECT:
        // Through a proxy, the proxy is the only machine curl connects to.
        if (viaProxy)
            return {WebFailure::ProxyUnreachable, 0, 0, 0, m_proxy.host};
        return {WebFailure::NoConnection, 0, 0, 0, host};
    case CURLE_PROXY: {
        long proxyError = CURLPX_OK;
        curl_easy_getinfo(easy, CURLINFO_PROXY_ERROR, &proxyError);
        switch (proxyError) {
        case CURLPX_NO_AUTH:
        case CURLPX_USER_REJECTED:
        case CURLPX_LONG_USER:
        case CURLPX_LONG_PASSWD:
        case CURLPX_RECV_AUTH:
        case CURLPX_SEND_AUTH:
            return {WebFailure::ProxyLogin};
        case CURLPX_CLOSED:
            return {WebFailure::ProxyCut, 0, 0, 0, m_proxy.host};
        default:
            return {WebFailure::ProxyRefused};
        }
    }
    case CURLE_OPERATION_TIMEDOUT:
        return {WebFailure::NoAnswer, 0, limitMs};
    case CURLE_PEER_FAILED_VERIFICATION: {
        long verified = 0;
        curl_easy_getinfo(easy, CURLINFO_SSL_VERIFYRESULT, &verified);
        if (verified == certificateHasExpired || verified == certificateNotYetValid)
            return {WebFailure::CertificateExpired};
        if (verified == curlNameCheckFailed || verified == certificateHostMismatch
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
        return {m_headDone ? WebFailure::ReplyMalformed : WebFailure::HeadersTooLarge};
    case CURLE_RECV_ERROR:
        // What curl says of a chunk it cannot read; a chunked body cut short is a partial file.
        if (m_headDone && m_chunked)
            return {WebFailure::ChunkUnreadable};
        [[fallthrough]];
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
        // Through a proxy, the connection that ended is the one to the proxy: whichever of the
        // two ended it, the proxy is where it was seen.
        if (viaProxy)
            return {WebFailure::ProxyCut, 0, 0, 0, m_proxy.host};
        if (m_headDone && !m_chunked && m_announced >= 0)
            return {WebFailure::ReplyShort, 0, m_bodyBytes, m_announced};
        return {WebFailure::ReplyCut};
    default:
        return {WebFailure::ReplyMalformed};
    }
}

size_t Transfer::headerLine(char *data, size_t size, size_t count, void *self)
{
    return static_cast<Transfer *>(self)->takeHeader(data, size * count);
}

size_t Transfer::bodyPiece(char *data, size_t size, size_t count, void *self)
{
    return static_cast<Transfer *>(self)->takeBody(data, size * count);
}

// One line of an answer's head. Returning anything but length ends the transfer.
size_t Transfer::takeHeader(const char *data, size_t length)
{
    QByteArray line(data, qsizetype(length));
    if (line.startsWith("HTTP/")) {
        // A new answer: an interim one ("100 Continue") comes before the real one, and a
        // proxy's call for a login before the answer to the request sent again.
        const QList<QByteArray> parts = line.simplified().split(' ');
        resetAnswer(parts.value(1).toInt());
    }
    m_headBytes += qsizetype(length);
    if (qsizetype(length) > webMaxHeaderLineBytes + 2 || m_headBytes > webMaxHeadBytes) {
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
        if (name == "location") {
            m_location = value;
        } else if (name == "content-type") {
            contentType = value;
        } else if (name == "content-length") {
            // curl itself would read the leading digits of "12abc" as the length.
            const std::optional<qint64> announced = announcedLength(value);
            if (!announced) {
                fail({WebFailure::ReplyMalformed});
                return 0;
            }
            m_announced = *announced;
        } else if (name == "transfer-encoding") {
            m_chunked = value.toLower().contains("chunked");
        }
        return length;
    }
    // The head is whole.
    if (m_status < 200 || m_status == 407)
        return length; // an interim answer, or a proxy login curl answers itself
    m_headDone = true;
    static constexpr int redirects[] = {301, 302, 303, 307, 308};
    if (std::find(std::begin(redirects), std::end(redirects), m_status) != std::end(redirects)
        && !m_location.isEmpty()) {
        // The redirect's own body is no part of the page: the next hop is taken here.
        m_redirecting = true;
        return 0;
    }
    if (m_status >= 300) {
        m_refusedStatus = true;
        return 0;
    }
    // A body announced too long is refused at once.
    if (maxBytes >= 0 && !m_chunked && m_announced > maxBytes) {
        fail({WebFailure::TooLarge, 0, maxBytes});
        return 0;
    }
    return length;
}

size_t Transfer::takeBody(const char *data, size_t length)
{
    if (m_status < 200 || m_status >= 300)
        return length; // the body of an answer curl is about to ask again for
    if (m_cancelled) {
        fail({WebFailure::Cancelled});
        return 0;
    }
    m_lastBody = Clock::now();
    if (maxBytes >= 0 && received + qint64(length) > maxBytes) {
        // Refused before a byte past the limit is written.
        fail({WebFailure::TooLarge, 0, maxBytes});
        return 0;
    }
    m_bodyBytes += qint64(length);
    if (onBody && !onBody(data, length)) {
        m_enough = failure.kind == WebFailure::None;
        return 0;
    }
    received += qint64(length);
    if (onReceived)
        onReceived();
    return length;
}

void runServed(Transfer &transfer, const std::function<void(qint64)> &progress, QObject *owner)
{
    initCurlOnce();
    if (transfer.asked.scheme().isEmpty())
        return;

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
    // The wait also ends, before the transfer does, when the program quits (QCoreApplication's
    // exit ends every loop of this thread, this one too) or the owner goes away.
    if (QCoreApplication *application = QCoreApplication::instance())
        QObject::connect(application, &QCoreApplication::aboutToQuit, &waiting, &QEventLoop::quit);
    std::optional<OwnerWatch> watch;
    if (owner)
        watch.emplace(owner, waiting);
    std::thread worker([&] {
        transfer.run();
        QMetaObject::invokeMethod(&here, [&waiting] { waiting.quit(); }, Qt::QueuedConnection);
    });
    waiting.exec();
    // Nothing more to wait for: a transfer still under way is stopped, and ends within curl's
    // next wait, its name lookup let go.
    transfer.cancel();
    worker.join();
    if (progress && transfer.failure.kind == WebFailure::None)
        tell();
}

} // namespace platform::web
