#include "platform/core/Web.h"
#include "platform/core/WholeFile.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkProxyFactory>
#include <QSslSocket>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <functional>
#include <iconv.h>
#include <memory>
#include <optional>

namespace platform {
namespace {

// The agent text the peek has always announced itself with, and the one a download sends.
constexpr char peekAgent[] = "DID-Idiva test program";
constexpr char downloadAgent[] = "Mozilla/5.0";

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

// What every request says besides its target. Every read goes to the server, never to a cache on
// the way: the old program emptied the cache entry before each fetch. The bytes are the server's
// own, never compressed, so that a file holds what the server sent and its length is the one
// announced.
QList<QPair<QByteArray, QByteArray>> requestHeaders(const char *agent)
{
    return {{"User-Agent", agent},
            {"Accept-Encoding", "identity"},
            {"Cache-Control", "no-cache"},
            {"Pragma", "no-cache"}};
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

// Why an exchange failed, when a person should be told: a bound it went past (another try would
// meet it again), or a body that did not arrive whole.
struct Failure
{
    QString reason;
    bool atBound = false;
};

// The first proxy the desktop names for url (none for this machine itself).
QNetworkProxy proxyFor(const QUrl &url)
{
    DesktopProxies proxies;
    const QList<QNetworkProxy> list = proxies.queryProxy(QNetworkProxyQuery(url));
    return list.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy) : list.first();
}

// One GET, followed through the redirects the program allows, each over a connection of its own
// ("Connection: close"), with the event loop running while it waits.
//
// The answer is read here rather than by Qt Network's HTTP layer. Qt 6.4's reads ahead of its
// caller without bound inside a chunk (a chunk announced as FFFFFFFF bytes long took hundreds of
// megabytes of memory even with a bounded read buffer), takes a chunk-size line it cannot read
// for the last chunk, and reports a chunked body cut short as complete. Here the socket's read
// buffer is webReadBufferBytes, so the kernel holds back a server that sends faster than the
// caller writes, and the body's framing is checked as it comes: its length, each chunk-size line
// (hex digits that fit in 63 bits), the line break after each chunk, the last chunk.
class HttpGet
{
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    HttpGet(const QUrl &url, const Headers &headers) : m_asked(url), m_url(url), m_extra(headers) {}
    ~HttpGet() { drop(); }
    HttpGet(const HttpGet &) = delete;
    HttpGet &operator=(const HttpGet &) = delete;

    // Called once the final answer's status and headers are in; false ends the exchange there.
    std::function<bool()> onHead;
    // Called with each piece of the final answer's body as it arrives; false ends the exchange.
    std::function<bool(const QByteArray &)> onBody;

    enum class End { Complete, Ended, Failed, TimedOut };

    // Runs the exchange to its end. timeoutMs limits the whole wait, or with quietOnly the time
    // since bytes last arrived; deadlineMs, when not negative, limits the whole wait and its end
    // is a refusal with a reason.
    End run(int timeoutMs, bool quietOnly = false, int deadlineMs = -1)
    {
        QEventLoop waiting;
        m_loop = &waiting;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &waiting, [this] { finish(End::TimedOut); });
        m_heard = [&limit, timeoutMs, quietOnly] {
            if (quietOnly)
                limit.start(qMax(0, timeoutMs));
        };
        limit.start(qMax(0, timeoutMs));
        QTimer whole;
        whole.setSingleShot(true);
        QObject::connect(&whole, &QTimer::timeout, &waiting, [this, deadlineMs] {
            refuse(durationText(deadlineMs) + QStringLiteral(" 안에 다 받지 못해 받기를 멈췄습니다."));
        });
        if (deadlineMs >= 0)
            whole.start(deadlineMs);
        start();
        if (!m_done)
            waiting.exec();
        m_loop = nullptr;
        m_heard = {};
        drop();
        return m_end;
    }

    // Ends the exchange for going past a bound, with the reason.
    void refuse(const QString &reason)
    {
        if (m_done)
            return;
        m_failure = {reason, true};
        finish(End::Failed);
    }

    int status() const { return m_status; }
    bool statusOk() const { return m_status >= 200 && m_status < 300; }
    // The first header of that name in the final answer (case-blind); empty when absent.
    QByteArray header(const QByteArray &name) const
    {
        for (const auto &[n, v] : m_headers)
            if (n.compare(name, Qt::CaseInsensitive) == 0)
                return v;
        return {};
    }
    // The final answer's announced length; -1 when it has none.
    qint64 length() const { return m_length; }
    Failure failure() const { return m_failure; }

private:
    enum class Phase { StatusLine, HeaderLines, Body, ChunkSize, ChunkData, ChunkEnd, Trailers, Over };

    static constexpr qsizetype maxLine = 8192;      // a status, header or chunk-size line
    static constexpr qsizetype maxHead = 64 * 1024; // all header lines of one answer

    void start()
    {
        m_phase = Phase::StatusLine;
        m_status = 0;
        m_headers.clear();
        m_headBytes = 0;
        m_length = -1;
        m_chunked = false;
        m_toClose = false;
        m_remaining = 0;
        m_bodyBytes = 0;

        const bool secure = m_url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
        QNetworkProxy proxy = proxyFor(m_url);
        // A plain request goes to a web proxy whole; an encrypted one tunnels through it.
        const bool viaWebProxy = !secure
                                 && (proxy.type() == QNetworkProxy::HttpProxy
                                     || proxy.type() == QNetworkProxy::HttpCachingProxy);
        if (proxy.type() == QNetworkProxy::HttpCachingProxy)
            proxy = QNetworkProxy(QNetworkProxy::HttpProxy, proxy.hostName(), proxy.port(), proxy.user(),
                                  proxy.password());
        if (secure)
            m_socket = std::make_unique<QSslSocket>();
        else
            m_socket = std::make_unique<QTcpSocket>();
        QTcpSocket *socket = m_socket.get();
        socket->setProxy(viaWebProxy || proxy.type() == QNetworkProxy::DefaultProxy
                             ? QNetworkProxy(QNetworkProxy::NoProxy)
                             : proxy);
        socket->setReadBufferSize(webReadBufferBytes);
        QObject::connect(socket, &QIODevice::readyRead, socket, [this] { readable(); });
        QObject::connect(socket, &QAbstractSocket::disconnected, socket, [this] { closed(); });
        QObject::connect(socket, &QAbstractSocket::errorOccurred, socket, [this](QAbstractSocket::SocketError e) {
            if (e == QAbstractSocket::RemoteHostClosedError)
                closed();
            else
                finish(End::Failed);
        });

        // The server's name and the port as the address gives them, never its user part.
        QByteArray hostField = m_url.host(QUrl::FullyEncoded).toLatin1();
        if (hostField.contains(':'))
            hostField = '[' + hostField + ']';
        if (m_url.port() != -1)
            hostField += ':' + QByteArray::number(m_url.port());
        QByteArray request = "GET " + target(viaWebProxy) + " HTTP/1.1\r\nHost: " + hostField + "\r\n";
        for (const auto &[name, value] : m_extra)
            request += name + ": " + value + "\r\n";
        if (viaWebProxy && !proxy.user().isEmpty())
            request += "Proxy-Authorization: Basic " + (proxy.user() + u':' + proxy.password()).toUtf8().toBase64()
                       + "\r\n";
        request += "Connection: close\r\n\r\n";

        const QString host = viaWebProxy ? proxy.hostName() : m_url.host();
        const quint16 port = viaWebProxy ? proxy.port() : quint16(m_url.port(secure ? 443 : 80));
        if (secure)
            static_cast<QSslSocket *>(socket)->connectToHostEncrypted(host, port);
        else
            socket->connectToHost(host, port);
        // Held by the socket until the connection (and its encryption) stands.
        socket->write(request);
    }

    // The request's target: the path and query, or the whole address for a web proxy.
    QByteArray target(bool whole) const
    {
        QUrl::FormattingOptions format = QUrl::RemoveFragment | QUrl::RemoveUserInfo | QUrl::FullyEncoded;
        if (!whole)
            format |= QUrl::RemoveScheme | QUrl::RemoveAuthority;
        QUrl copy = m_url;
        if (copy.path().isEmpty())
            copy.setPath(QStringLiteral("/"));
        else
            format |= QUrl::NormalizePathSegments;
        return copy.toEncoded(format);
    }

    // Drops the connection; nothing it still has queued reaches the exchange.
    void drop()
    {
        if (!m_socket)
            return;
        QTcpSocket *socket = m_socket.release();
        socket->disconnect();
        socket->abort();
        socket->deleteLater();
    }

    void finish(End end)
    {
        if (m_done)
            return;
        m_done = true;
        m_end = end;
        m_phase = Phase::Over;
        if (m_loop)
            m_loop->quit();
    }

    // A body that stopped before its end: its reason.
    void cutShort()
    {
        m_failure = {m_length >= 0 && !m_chunked
                         ? QStringLiteral("서버가 알린 %1 중 %2만 보내고 연결을 끊어 받기를 멈췄습니다.")
                               .arg(sizeText(m_length), sizeText(m_bodyBytes))
                         : QStringLiteral("서버가 내용을 다 보내기 전에 연결을 끊어 받기를 멈췄습니다."),
                     false};
        finish(End::Failed);
    }

    void brokenChunk()
    {
        m_failure = {QStringLiteral("서버가 보낸 내용의 묶음 길이를 읽을 수 없어 받기를 멈췄습니다."), false};
        finish(End::Failed);
    }

    // The next line of the answer without its line break, once it is whole.
    std::optional<QByteArray> line()
    {
        if (!m_socket->canReadLine()) {
            // A line longer than any an answer has: no HTTP.
            if (m_socket->bytesAvailable() > maxLine)
                finish(End::Failed);
            return std::nullopt;
        }
        QByteArray text = m_socket->readLine(maxLine + 2);
        if (!text.endsWith('\n')) {
            finish(End::Failed);
            return std::nullopt;
        }
        text.chop(text.endsWith("\r\n") ? 2 : 1);
        return text;
    }

    void readable()
    {
        if (m_done || !m_socket)
            return;
        if (m_heard && m_socket->bytesAvailable() > 0)
            m_heard();
        while (!m_done && m_socket && m_socket->bytesAvailable() > 0) {
            QTcpSocket *socket = m_socket.get();
            switch (m_phase) {
            case Phase::StatusLine: {
                const auto text = line();
                if (!text)
                    return;
                const QList<QByteArray> parts = text->split(' ');
                bool ok = false;
                m_status = parts.value(1).toInt(&ok);
                if (!text->startsWith("HTTP/1.") || !ok || m_status < 100 || m_status > 999)
                    return finish(End::Failed);
                m_phase = Phase::HeaderLines;
                break;
            }
            case Phase::HeaderLines: {
                const auto text = line();
                if (!text)
                    return;
                m_headBytes += text->size() + 2;
                if (m_headBytes > maxHead)
                    return finish(End::Failed);
                if (!text->isEmpty()) {
                    const qsizetype colon = text->indexOf(':');
                    if (colon > 0)
                        m_headers.append({text->left(colon).trimmed(), text->mid(colon + 1).trimmed()});
                    break;
                }
                // An interim answer ("100 Continue") comes before the real one.
                if (m_status < 200 && m_status != 101) {
                    m_phase = Phase::StatusLine;
                    m_headers.clear();
                    m_headBytes = 0;
                    break;
                }
                head();
                if (socket != m_socket.get())
                    return; // redirected: the new connection reads on its own
                break;
            }
            case Phase::Body: {
                const qint64 n = m_toClose ? socket->bytesAvailable() : qMin(socket->bytesAvailable(), m_remaining);
                if (!take(socket->read(n)))
                    return;
                if (!m_toClose) {
                    m_remaining -= n;
                    if (m_remaining == 0)
                        return finish(End::Complete);
                }
                break;
            }
            case Phase::ChunkSize: {
                const auto text = line();
                if (!text)
                    return;
                QByteArray size = *text;
                const qsizetype extension = size.indexOf(';');
                if (extension >= 0)
                    size.truncate(extension);
                size = size.trimmed();
                // Hex digits only, and a number that fits in 63 bits: at most 16 digits after any
                // leading zeros, the first of 16 no more than 7.
                qsizetype first = 0;
                while (first + 1 < size.size() && size[first] == '0')
                    ++first;
                const qsizetype digits = size.size() - first;
                bool ok = !size.isEmpty() && (digits < 16 || (digits == 16 && size[first] <= '7'));
                for (const char c : std::as_const(size))
                    ok = ok && std::isxdigit(static_cast<unsigned char>(c));
                if (!ok)
                    return brokenChunk();
                m_remaining = size.mid(first).toLongLong(nullptr, 16);
                m_phase = m_remaining == 0 ? Phase::Trailers : Phase::ChunkData;
                break;
            }
            case Phase::ChunkData: {
                const qint64 n = qMin(socket->bytesAvailable(), m_remaining);
                if (!take(socket->read(n)))
                    return;
                m_remaining -= n;
                if (m_remaining == 0)
                    m_phase = Phase::ChunkEnd;
                break;
            }
            case Phase::ChunkEnd: {
                const auto text = line();
                if (!text)
                    return;
                if (!text->isEmpty())
                    return brokenChunk();
                m_phase = Phase::ChunkSize;
                break;
            }
            case Phase::Trailers: {
                const auto text = line();
                if (!text)
                    return;
                m_headBytes += text->size() + 2;
                if (m_headBytes > maxHead)
                    return finish(End::Failed);
                if (text->isEmpty())
                    return finish(End::Complete);
                break;
            }
            case Phase::Over:
                return;
            }
        }
    }

    // The headers of an answer are in: a redirect to follow, or the final answer's body to read.
    void head()
    {
        static constexpr int redirects[] = {301, 302, 303, 307, 308};
        const QByteArray location = header("Location");
        if (std::find(std::begin(redirects), std::end(redirects), m_status) != std::end(redirects)
            && !location.isEmpty()) {
            const QUrl to = m_url.resolved(QUrl(QString::fromUtf8(location)));
            const QString scheme = to.scheme().toLower();
            if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
                return refuse(QStringLiteral("서버가 웹 주소가 아닌 주소(%1:)로 보내려 해서 받기를 멈췄습니다.").arg(scheme));
            if (++m_redirects > webMaxRedirects)
                return refuse(QStringLiteral("서버가 주소를 %1번 넘게 옮겨 받기를 멈췄습니다.").arg(webMaxRedirects));
            if (!sameServer(m_asked, to))
                return refuse(QStringLiteral("서버가 설정된 서버 밖의 주소(%1)로 보내려 해서 받기를 멈췄습니다.")
                                  .arg(to.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemovePath
                                                          | QUrl::RemoveQuery | QUrl::RemoveFragment)));
            // The redirect's own body is no part of the page: its connection goes with it.
            drop();
            m_url = to;
            start();
            return;
        }

        const QByteArray coding = header("Transfer-Encoding").toLower();
        m_chunked = !coding.isEmpty() && coding.split(',').last().trimmed() == "chunked";
        if (!coding.isEmpty() && !m_chunked) {
            m_toClose = true; // another coding: the body runs until the connection closes
        } else if (!m_chunked) {
            const QByteArray announced = header("Content-Length");
            bool ok = true;
            m_length = announced.isEmpty() ? -1 : announced.toLongLong(&ok);
            if (!ok || m_length < -1)
                return finish(End::Failed);
            if (m_status == 204 || m_status == 304)
                m_length = 0;
            m_toClose = m_length < 0;
        }
        if (onHead && !onHead())
            return finish(End::Ended);
        if (m_chunked) {
            m_phase = Phase::ChunkSize;
        } else if (m_length == 0) {
            finish(End::Complete);
        } else {
            m_remaining = m_length;
            m_phase = Phase::Body;
        }
    }

    bool take(const QByteArray &piece)
    {
        m_bodyBytes += piece.size();
        if (onBody && !piece.isEmpty() && !onBody(piece)) {
            finish(End::Ended);
            return false;
        }
        return !m_done;
    }

    // The server closed the connection: whatever it sent before is read first.
    void closed()
    {
        if (m_done)
            return;
        readable();
        if (m_done)
            return;
        if (m_phase == Phase::Body && m_toClose)
            return finish(End::Complete);
        if (m_phase == Phase::Body || m_phase == Phase::ChunkSize || m_phase == Phase::ChunkData
            || m_phase == Phase::ChunkEnd || m_phase == Phase::Trailers)
            return cutShort();
        finish(End::Failed);
    }

    const QUrl m_asked;
    QUrl m_url;
    const Headers m_extra;
    std::unique_ptr<QTcpSocket> m_socket;
    QEventLoop *m_loop = nullptr;
    std::function<void()> m_heard;
    Phase m_phase = Phase::StatusLine;
    bool m_done = false;
    End m_end = End::Failed;
    Failure m_failure;
    int m_redirects = 0;
    int m_status = 0;
    Headers m_headers;
    qsizetype m_headBytes = 0;
    qint64 m_length = -1;
    bool m_chunked = false;
    bool m_toClose = false;
    qint64 m_remaining = 0;
    qint64 m_bodyBytes = 0;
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

    HttpGet get(address, requestHeaders(peekAgent));
    QByteArray got;
    get.onHead = [&get] { return get.statusOk(); };
    get.onBody = [&](const QByteArray &piece) {
        got += piece.left(n - got.size());
        // Whatever lies beyond is never fetched.
        return got.size() < n && !(toLineBreak && (got.contains('\r') || got.contains('\n')));
    };
    const HttpGet::End end = get.run(timeoutMs);
    if (end != HttpGet::End::Complete && !(end == HttpGet::End::Ended && get.statusOk()))
        return std::nullopt;
    return Peeked{got, get.header("Content-Type"), end == HttpGet::End::Complete};
}

} // namespace

QString urlpeek(const QString &url, int n, int timeoutMs, QString *reason)
{
    if (reason)
        reason->clear();
    const std::optional<Peeked> got = peekBytes(url, n, timeoutMs, false);
    return got ? decodePageText(got->bytes, got->contentType) : QString();
}

QString urlpeekline(const QString &url, int maxBytes, bool *whole, int timeoutMs, QString *reason)
{
    if (reason)
        reason->clear();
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
                  const std::function<void(qint64)> &progress, QString *stopReason, bool *atBound)
{
    if (stopReason)
        stopReason->clear();
    if (atBound)
        *atBound = false;
    const QUrl address = webAddress(url);
    if (address.isEmpty())
        return false;

    // Written whole (platform/core/WholeFile.h): a temporary file beside localFile, renamed over
    // it when finished; an abandoned one is removed.
    WholeFileWriter out(localFile);
    if (!out.open())
        return false;

    HttpGet get(address, requestHeaders(downloadAgent));
    qint64 received = 0;
    const qint64 maxBytes = downloadByteLimit();
    const QString tooLong = QStringLiteral("서버가 보낸 내용이 %1를 넘어 받기를 멈췄습니다.").arg(sizeText(maxBytes));
    get.onHead = [&] {
        if (!get.statusOk())
            return false;
        // A body announced too long is refused at once.
        if (get.length() > maxBytes) {
            get.refuse(tooLong);
            return false;
        }
        return true;
    };
    get.onBody = [&](const QByteArray &piece) {
        // Refused before a byte past the limit is written.
        if (received + piece.size() > maxBytes) {
            get.refuse(tooLong);
            return false;
        }
        received += piece.size();
        // Written through as it arrives, so the bytes are on disk, under the temporary name.
        if (!out.append(piece))
            return false;
        if (progress)
            progress(received);
        return true;
    };

    const HttpGet::End end = get.run(timeoutMs, true, downloadDeadlineLimitMs());
    Failure failure = get.failure();
    // An empty body is no file of any kind the program fetches.
    if (end == HttpGet::End::Complete && received == 0)
        failure = {QStringLiteral("서버가 보낸 내용이 비어 있어 받기를 멈췄습니다."), false};
    if (end != HttpGet::End::Complete || !failure.reason.isEmpty()) {
        out.abandon();
        if (stopReason)
            *stopReason = failure.reason;
        if (atBound)
            *atBound = failure.atBound;
        return false;
    }
    return out.finish();
}

} // namespace platform
