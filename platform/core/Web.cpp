#include "platform/core/Web.h"
#include "platform/core/WholeFile.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

#include <cctype>
#include <iconv.h>
#include <memory>
#include <optional>

namespace platform {
namespace {

// The agent text the peek has always announced itself with.
constexpr char peekAgent[] = "DID-Idiva test program";

int peekLimitMs = peekTimeoutMs;
int downloadLimitMs = downloadTimeoutMs;
qint64 downloadBytesLimit = downloadMaxBytes;
int downloadWholeLimitMs = downloadDeadlineMs;

// Proxies as the desktop has them configured, except for this machine itself: tests and the
// demo serve pages on 127.0.0.1, which a proxy could not reach.
class DesktopProxies : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        const QString host = query.peerHostName();
        if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
            || QHostAddress(host).isLoopback())
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

QUrl webAddress(const QString &text)
{
    const QUrl url(text.trimmed());
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

// Every read goes to the server: the old program emptied the cache entry before each fetch;
// sending no-cache and storing nothing gives the same.
QNetworkRequest freshRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Each redirect is weighed by the exchange (sameServer) before it is followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    // The exchange counts the redirects itself; the toolkit's own count only backs it up.
    request.setMaximumRedirectsAllowed(webMaxRedirects + 1);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    return request;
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

QString durationText(int ms)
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

// One request and its wait. The wait runs a local event loop, so the window stays served.
//
// The reply is never aborted. Qt's HTTP reply takes the error of an abort and then the error
// its network thread had already queued for it (a 404 page, a dropped connection), and the
// second one makes it print "QNetworkReplyImplPrivate::error: Internal problem, this method
// must only be called once." on standard error. A call that is done with a reply before it
// finishes (enough bytes, a failing status, a failed write, the time limit) ends the wait
// instead; the reply goes with the exchange, and deleting it stops the transfer and drops
// whatever was still queued for it.
class Exchange
{
public:
    Exchange() { manager.setProxyFactory(new DesktopProxies); }

    QNetworkReply *get(const QNetworkRequest &request)
    {
        reply = manager.get(request);
        const QUrl asked = request.url();
        QObject::connect(reply, &QNetworkReply::redirected, reply, [this, asked](const QUrl &to) {
            if (++redirects > webMaxRedirects) {
                refuse(QStringLiteral("서버가 주소를 %1번 넘게 옮겨 받기를 멈췄습니다.").arg(webMaxRedirects));
                return;
            }
            if (sameServer(asked, to)) {
                emit reply->redirectAllowed();
                return;
            }
            refuse(QStringLiteral("서버가 설정된 서버 밖의 주소(%1)로 보내려 해서 받기를 멈췄습니다.")
                       .arg(to.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery
                                               | QUrl::RemoveFragment)));
        });
        return reply;
    }

    // Ends the wait for going past a bound, with the reason.
    void refuse(const QString &reason)
    {
        if (refusal.isEmpty())
            refusal = reason;
        stop();
    }

    // Why the exchange was given up for going past a bound; empty otherwise.
    QString reason() const { return refusal; }

    // Ends the wait now; the reply is left as it is.
    void stop()
    {
        stopped = true;
        if (loop)
            loop->quit();
    }

    // Returns false when the time limit ran out. With quietOnly the limit counts from the last
    // bytes received rather than from the start; deadlineMs, when not negative, is a limit on
    // the whole wait that no byte restarts (its end is a refusal).
    bool wait(int timeoutMs, bool quietOnly = false, int deadlineMs = -1)
    {
        if (reply->isFinished() || stopped)
            return true;
        QEventLoop waiting;
        QTimer limit;
        limit.setSingleShot(true);
        bool timedOut = false;
        QObject::connect(reply, &QNetworkReply::finished, &waiting, &QEventLoop::quit);
        QObject::connect(&limit, &QTimer::timeout, &waiting, [&] {
            timedOut = true;
            waiting.quit();
        });
        if (quietOnly)
            QObject::connect(reply, &QNetworkReply::downloadProgress, &limit,
                             [&limit, timeoutMs] { limit.start(qMax(0, timeoutMs)); });
        limit.start(qMax(0, timeoutMs));
        QTimer whole;
        whole.setSingleShot(true);
        QObject::connect(&whole, &QTimer::timeout, &waiting, [&] {
            refuse(durationText(deadlineMs) + QStringLiteral(" 안에 다 받지 못해 받기를 멈췄습니다."));
        });
        if (deadlineMs >= 0)
            whole.start(deadlineMs);
        loop = &waiting;
        waiting.exec();
        loop = nullptr;
        return !timedOut;
    }

    // The body of a redirect being followed is no part of the page: it is read and dropped.
    bool skipRedirectBody() const
    {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status < 300 || status >= 400 || !refusal.isEmpty())
            return false;
        reply->readAll();
        return true;
    }

    bool statusOk() const
    {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return status >= 200 && status < 300;
    }

    QNetworkAccessManager manager; // owns the reply
    QNetworkReply *reply = nullptr;

private:
    QEventLoop *loop = nullptr;
    bool stopped = false;
    int redirects = 0;
    QString refusal;
};

QByteArray charsetOf(const QByteArray &text)
{
    const QByteArray lower = text.toLower();
    qsizetype at = lower.indexOf("charset");
    while (at >= 0) {
        qsizetype i = at + 7;
        while (i < lower.size() && (lower[i] == ' ' || lower[i] == '\t'))
            ++i;
        if (i < lower.size() && lower[i] == '=') {
            ++i;
            while (i < lower.size() && (lower[i] == ' ' || lower[i] == '"' || lower[i] == '\''))
                ++i;
            qsizetype end = i;
            while (end < lower.size()
                   && (std::isalnum(static_cast<unsigned char>(lower[end])) || lower[end] == '-'
                       || lower[end] == '_' || lower[end] == '.'))
                ++end;
            if (end > i)
                return lower.mid(i, end - i);
        }
        at = lower.indexOf("charset", at + 7);
    }
    return {};
}

bool isKoreanLegacy(const QByteArray &charset)
{
    static const char *const names[] = {"euc-kr", "euc_kr", "euckr", "cp949", "ms949",
                                        "windows-949", "x-windows-949", "uhc", "ks_c_5601-1987",
                                        "ks_c_5601", "ksc5601", "ksc_5601", "korean"};
    for (const char *name : names)
        if (charset == name)
            return true;
    return false;
}

// CP949 text, character by character. Its single bytes are ASCII; any other byte leads a
// pair. Each pair goes to the converter on its own, so that what the converter does with a bad
// one (glibc's takes some bad pairs whole, writes a character for them and still says
// "illegal") can never move the reading off the page or swallow the character after it.
QString decodeCp949(const QByteArray &bytes)
{
    iconv_t cd = iconv_open("UTF-16LE", "CP949");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QString::fromUtf8(bytes);
    QString text;
    text.reserve(bytes.size());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            text += QChar(lead);
            ++i;
            continue;
        }
        if (lead == 0x80 || lead == 0xFF) {
            text += QChar::ReplacementCharacter; // never the start of a character
            ++i;
            continue;
        }
        if (i + 1 == n)
            break; // a character cut off at the end of the read: dropped, not garbled
        char pair[2] = {bytes[i], bytes[i + 1]};
        char *in = pair;
        size_t inLeft = 2;
        unsigned char unit[8];
        char *to = reinterpret_cast<char *>(unit);
        size_t outLeft = sizeof unit;
        const bool converted = iconv(cd, &in, &inLeft, &to, &outLeft) != static_cast<size_t>(-1)
                               && inLeft == 0 && outLeft == sizeof unit - 2;
        if (converted) {
            text += QChar(char16_t(unit[0] | unit[1] << 8));
            i += 2;
            continue;
        }
        iconv(cd, nullptr, nullptr, nullptr, nullptr); // back to the initial state
        text += QChar::ReplacementCharacter;
        // A bad pair whose second byte is ASCII stands for a lone bad byte and then that
        // character, which is shown; otherwise the pair is one bad character.
        i += static_cast<unsigned char>(pair[1]) < 0x80 ? 1 : 2;
    }
    iconv_close(cd);
    return text;
}

} // namespace

QString decodePageText(const QByteArray &bytes, const QByteArray &contentType)
{
    QByteArray declared = charsetOf(contentType);
    if (declared.isEmpty())
        declared = charsetOf(bytes.left(2048));
    if (isKoreanLegacy(declared))
        return decodeCp949(bytes);
    // Stateful decoding keeps a character cut off at the end in its state instead of
    // reporting it, so a peek that stops mid-character still counts as valid UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return decodeCp949(bytes);
    return text;
}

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
// on any failure.
std::optional<Peeked> peekBytes(const QString &url, int n, int timeoutMs, bool toLineBreak)
{
    const QUrl address = webAddress(url);
    if (n <= 0 || address.isEmpty())
        return std::nullopt;

    Exchange exchange;
    QNetworkRequest request = freshRequest(address);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(peekAgent));
    QNetworkReply *reply = exchange.get(request);

    QByteArray got;
    bool capped = false;
    auto take = [&] {
        if (capped || exchange.skipRedirectBody())
            return;
        got += reply->read(n - got.size());
        if (got.size() >= n || (toLineBreak && (got.contains('\r') || got.contains('\n')))) {
            // Whatever lies beyond is never fetched.
            capped = true;
            exchange.stop();
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);

    if (!exchange.wait(timeoutMs) || !exchange.reason().isEmpty())
        return std::nullopt;
    take();
    if (!exchange.statusOk() || (!capped && reply->error() != QNetworkReply::NoError))
        return std::nullopt;
    return Peeked{got, reply->rawHeader("Content-Type"), !capped};
}

} // namespace

QString urlpeek(const QString &url, int n, int timeoutMs)
{
    const std::optional<Peeked> got = peekBytes(url, n, timeoutMs, false);
    return got ? decodePageText(got->bytes, got->contentType) : QString();
}

QString urlpeekline(const QString &url, int maxBytes, bool *whole, int timeoutMs)
{
    if (whole)
        *whole = false;
    // One byte past the bound tells a line of exactly maxBytes from one that goes on.
    const std::optional<Peeked> got = peekBytes(url, maxBytes + 1, timeoutMs, true);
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
                  const std::function<void(qint64)> &progress, QString *stopReason)
{
    if (stopReason)
        stopReason->clear();
    const QUrl address = webAddress(url);
    if (address.isEmpty())
        return false;

    // Written whole (platform/core/WholeFile.h): a temporary file beside localFile, renamed over
    // it when finished; an abandoned one is removed.
    WholeFileWriter out(localFile);
    if (!out.open())
        return false;

    Exchange exchange;
    QNetworkRequest request = freshRequest(address);
    // The file must hold the bytes the server sends, and the length check below must
    // compare like with like: no transparent decompression.
    request.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply *reply = exchange.get(request);

    bool failed = false;
    qint64 received = 0;
    const qint64 maxBytes = downloadByteLimit();
    auto take = [&] {
        if (failed || exchange.skipRedirectBody())
            return;
        if (!exchange.statusOk()) {
            failed = true;
            exchange.stop();
            return;
        }
        const QByteArray chunk = reply->readAll();
        // Refused before a byte past the limit is written; a body announced too long, at once.
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (received + chunk.size() > maxBytes || (announced.isValid() && announced.toLongLong() > maxBytes)) {
            failed = true;
            exchange.refuse(QStringLiteral("서버가 보낸 내용이 %1를 넘어 받기를 멈췄습니다.").arg(sizeText(maxBytes)));
            return;
        }
        received += chunk.size();
        // Written through as it arrives, so the bytes are on disk, under the temporary name.
        if (!out.append(chunk)) {
            failed = true;
            exchange.stop();
            return;
        }
        if (progress && !chunk.isEmpty())
            progress(received);
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);

    const bool inTime = exchange.wait(timeoutMs, true, downloadDeadlineLimitMs());
    if (inTime && exchange.reason().isEmpty())
        take();
    bool complete = inTime && !failed && exchange.reason().isEmpty() && reply->isFinished()
                    && reply->error() == QNetworkReply::NoError && exchange.statusOk();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (complete && length.isValid() && length.toLongLong() != received)
        complete = false;
    if (!complete) {
        out.abandon();
        if (stopReason)
            *stopReason = exchange.reason();
        return false;
    }
    return out.finish();
}

} // namespace platform
