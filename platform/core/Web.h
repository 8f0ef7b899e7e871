// Plain HTTP reads: a peek at the first bytes of a page, and a download of a URL to a file. Each
// is one GET, made by libcurl (HTTP/1.1 or HTTP/2, TLS, proxies and their logins, both address
// families, cookies within one request's redirects) on a thread of its own while the caller's
// thread waits in a nested event loop; the program's own rules are kept here: the bounds,
// redirects only within the server asked, a Korean reason and a kind for every failure, and a
// request that ends at once when the program quits or its owner goes away.
#pragma once

#include "platform/core/KoreanText.h"

#include <QByteArray>
#include <QNetworkProxy>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;

namespace platform {

// How long a peek may wait in all before it gives up. The update check runs at every start,
// so an unreachable web space must not hold the window for long.
inline constexpr int peekTimeoutMs = 10000;
// How long a download may go without receiving a byte: a silent server is given up on.
inline constexpr int downloadTimeoutMs = 30000;
// Whatever the server sends, a download ends by these: it writes at most downloadMaxBytes (an
// export is a few megabytes, a course-guide page far less) and takes at most downloadDeadlineMs
// in all (a normal export over a slow line takes a minute or two), so that a server that sends
// without end, or a byte now and then, can neither fill the disk nor hold the program.
inline constexpr qint64 downloadMaxBytes = 64LL * 1024 * 1024;
inline constexpr int downloadDeadlineMs = 15 * 60 * 1000;
// How much of an answer a request reads from the network at a time. A download writes what
// arrives as it arrives, and the connection reads no more until that piece is written, so
// whatever a server sends (a body without end, a chunk announced as gigabytes long) the program
// holds about this much of it in memory at a time, not the body.
inline constexpr qint64 webReadBufferBytes = 256 * 1024;
// Redirects are followed only to the server asked (see downloadFile), and at most this many hops
// (http to https, then a moved page, then a session's first visit...); a longer chain is
// refused, and said so.
inline constexpr int webMaxRedirects = 5;
// The most an answer's head may hold: one header line, and all the heads of one request's
// answers together (interim answers and a proxy's calls for a login included). A head past either
// is refused with its reason (WebFailure::HeadersTooLarge).
inline constexpr qsizetype webMaxHeaderLineBytes = 8 * 1024;
inline constexpr qsizetype webMaxHeadBytes = 64 * 1024;

// Why a request failed. Each has its own sentence (webFailureText), which urlpeek, urlpeekline
// and downloadFile hand their callers as the reason.
enum class WebFailure {
    None,
    NotWebAddress,        // the address is no http or https address
    NameNotFound,         // detail: the server's name
    NoConnection,         // detail: the server's name
    NoAnswer,             // count: the time waited, in ms
    CertificateUntrusted, // signed by an authority this computer does not trust
    CertificateOtherName, // a certificate for another server's name
    CertificateExpired,
    SecureConnectionFailed, // any other failure of the encrypted connection
    ProxyRefused,         // status: the proxy's answer to a tunnel it would not open
    ProxyUnreachable,     // detail: the proxy's name; a proxy that is down or refuses connections
    ProxyNameNotFound,    // detail: the proxy's name
    ProxyLogin,           // the proxy asks for a login, or refused the one given
    ProxyCut,             // detail: the proxy's name; the connection through it ended before the body's end
    ProxyScriptNoAnswer,  // count: the time waited, in ms; detail: the script's address, when known
    ProxyScriptUnreadable, // detail: the script's address; it does not parse, or failed while it ran
    ProxyScriptTooLarge,  // count: the size bound; detail: the script's address
    PageNotFound,         // 404
    ErrorStatus,          // status: any other status that is not 2xx; detail: the proxy a plain request
                          // went through, which may have answered in the server's stead
    ReplyCut,             // the connection ended before the body's end
    ReplyShort,           // announced: the length; count: the bytes that came
    ReplyMalformed,       // no HTTP answer, one that cannot be read, or a length that is no number
    ChunkUnreadable,      // a chunk-size line that is no number, or a chunk without its end
    HeadersTooLarge,
    EmptyBody,            // a download that brought no byte
    TooLarge,             // count: the size bound
    PastDeadline,         // count: the deadline, in ms
    RedirectAway,         // detail: the server it was sent to
    RedirectNotWeb,       // detail: the address's scheme
    TooManyRedirects,
    Cancelled,            // the program quit, or the request's owner went away, while it waited
    WriteFailed,          // detail: the file; errnum: the system's error
};

struct WebError {
    WebError(WebFailure kind = WebFailure::None, int status = 0, qint64 count = 0, qint64 announced = 0,
             const QString &detail = {}, int errnum = 0)
        : kind(kind), status(status), count(count), announced(announced), detail(detail), errnum(errnum)
    {
    }
    WebFailure kind;
    int status;
    qint64 count;
    qint64 announced;
    QString detail;
    int errnum;
};

// The reason for a failure, in one Korean sentence a person can act on; empty for None. A file
// that cannot be written is told in the words of the programs' own saves (writeCauseText).
QString webFailureText(const WebError &error);
// Whether the failure is one of the program's own bounds (size, deadline, redirects, head size),
// which another try would meet again.
bool webFailureAtBound(WebFailure kind);

// Test seams. The product never calls them, and neither turns any check off.
// The certificate authorities a request trusts besides the system's: a PEM file that a test
// made, for its own https server. Empty: the system's alone.
void setWebAuthorityFileForTests(const QString &pemFile);
// Name resolutions a request takes instead of the system's, in curl's form
// "name:port:address[,address...]" (IPv6 addresses in brackets). Empty: the system's alone.
void setWebResolveForTests(const QStringList &entries);
// The desktop's proxy setting as a test gives it, asked as the system's would be (on the
// request's thread, once per request). Empty: the system's.
void setWebProxyQueryForTests(std::function<QList<QNetworkProxy>(const QNetworkProxyQuery &)> query);

// The limits urlpeek and downloadFile keep to when the caller names none: the two above, unless
// a test has set others, so that a server of its own that never answers fails the call as soon
// as the test needs, not ten seconds later. The setting lasts until the next one;
// setWebTimeLimits(peekTimeoutMs, downloadTimeoutMs) restores the program's own.
void setWebTimeLimits(int peekMs, int downloadMs);
int peekTimeLimitMs();
int downloadTimeLimitMs();

// The same for a download's size and overall time: downloadByteLimit() and
// downloadDeadlineLimitMs() are the two above unless a test has set others.
void setDownloadBounds(qint64 maxBytes, int deadlineMs);
qint64 downloadByteLimit();
int downloadDeadlineLimitMs();

// Sets the limits for its lifetime and puts back the ones before it when it ends.
class ScopedWebTimeLimits {
public:
    ScopedWebTimeLimits(int peekMs, int downloadMs);
    ~ScopedWebTimeLimits();
    ScopedWebTimeLimits(const ScopedWebTimeLimits &) = delete;
    ScopedWebTimeLimits &operator=(const ScopedWebTimeLimits &) = delete;

private:
    int m_peekBefore;
    int m_downloadBefore;
};

class ScopedDownloadBounds {
public:
    ScopedDownloadBounds(qint64 maxBytes, int deadlineMs);
    ~ScopedDownloadBounds();
    ScopedDownloadBounds(const ScopedDownloadBounds &) = delete;
    ScopedDownloadBounds &operator=(const ScopedDownloadBounds &) = delete;

private:
    qint64 m_bytesBefore;
    int m_deadlineBefore;
};

// One request for url; returns at most the first n bytes of the page as text, or the empty
// text on any failure (bad address, refused connection, a status other than 2xx, time limit).
// Never raises and never shows a message. The page is always fetched from the server, never
// from a cache. Redirects are followed as by downloadFile. While waiting the message pump runs,
// so clicks, timers and repaints are served: the request runs on a thread of its own. A reply
// the server compressed unasked (no Accept-Encoding is sent, which allows any coding) is
// decoded. reason, when given, receives why a failed peek failed (webFailureText); it is
// emptied on success.
//
// The wait ends at once, the request cancelled (WebFailure::Cancelled), when the program quits
// (QCoreApplication::quit or exit, aboutToQuit) and, when owner is given, when the owner is
// destroyed or, being a window, is closed or hidden (not when it is minimised).
QString urlpeek(const QString &url, int n, int timeoutMs = peekTimeLimitMs(), QString *reason = nullptr,
                QObject *owner = nullptr);

// The page's first line, read as urlpeek reads (one request, at most maxBytes bytes deep, the
// empty text on any failure), without its line break (CR or LF). *whole, when given, tells
// whether that is the whole line: a line break or the end of the page came within maxBytes
// bytes, rather than the bound cutting the line.
QString urlpeekline(const QString &url, int maxBytes, bool *whole = nullptr,
                    int timeoutMs = peekTimeLimitMs(), QString *reason = nullptr, QObject *owner = nullptr);

// Downloads url into localFile. The bytes go to a temporary name in the same folder as they
// arrive and are renamed to localFile only when the whole body has arrived, so a reader that
// waits for localFile never sees half a file. A status other than 2xx, a write error or timeoutMs
// without a byte of the body (interim answers such as "100 Continue" are none) fail the download:
// false, and no new file (an older localFile is left as it was). So does a body that is not whole: no byte at all, fewer bytes than announced, a
// chunk-size line that is no number or overflows, a chunk without its line break, a connection
// that drops mid-body. The folder is not created. Every download is one of the program's own
// files (platform::Replacing::ProgramsOwn): a localFile that is a link is replaced by the file,
// never written through. progress, when given, hears the
// bytes received so far each time more arrive. Pumps like urlpeek.
//
// A download is also stopped, with the same result, when it goes past a bound: more than
// downloadByteLimit() bytes (announced or received; no byte past the limit is written), more
// than downloadDeadlineLimitMs() in all, or a redirect away from the server asked (another
// scheme, host or port, or an address that is no web address at all, such as file:, data: or
// ftp:; only http to https on the same host and the default port is followed, and at most
// webMaxRedirects), or a head past webMaxHeaderLineBytes or webMaxHeadBytes. stopReason, when
// given, receives the reason of every failure in a Korean sentence (webFailureText): a bound, a
// body that is not whole, an error status, a name not found, no connection, a silent server, a
// certificate or a proxy that failed, a file that cannot be written; it is emptied on success.
// atBound, when given, says whether the download was stopped at a bound, which another try would
// meet again; a body that was cut short may come whole the next time. failure, when given,
// receives the failure's kind (None on success): a caller that treats one failure apart (an
// empty body, WebFailure::EmptyBody) compares kinds, never sentences. A quit of the program
// cancels a download as it cancels a peek.
//
// Cookies a server sets while it redirects are sent back within the same call, never kept after
// it. Each hop of a redirect is weighed against the address it leaves, so that a request that
// has reached https never steps back to plain http. Proxies: the desktop's setting when it names
// one; otherwise http_proxy, https_proxy, all_proxy and no_proxy as every other program reads
// them; this machine itself always directly. The desktop's setting (which may be a script to
// fetch) is read on a thread of its own within the request's limit, and a quit or a closed owner
// ends that wait too: a setting that does not come in time fails the request
// (WebFailure::ProxyScriptNoAnswer), and the reading is left to end on its own.
// Every proxy login libcurl knows (Basic, Digest, NTLM, Negotiate) is answered.
bool downloadFile(const QString &url, const QString &localFile, int timeoutMs = downloadTimeLimitMs(),
                  const std::function<void(qint64)> &progress = {}, QString *stopReason = nullptr,
                  bool *atBound = nullptr, WebFailure *failure = nullptr);

} // namespace platform
