// Plain HTTP reads: a peek at the first bytes of a page, and a download of a URL to a file. Each
// is one GET over a connection of its own (HTTP/1.1, or HTTPS after an allowed redirect), whose
// answer is read and checked here: its status, its length or its chunks, as they arrive.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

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
// How much of an answer the connection holds before the call takes it: the socket reads no more
// from the network until the call has, so a server that sends faster than the call writes is held
// back by the network itself. A download writes what arrives as it arrives, so whatever a server
// sends (a body without end, a chunk announced as gigabytes long) the program holds about this
// much of it in memory at a time, not the body.
inline constexpr qint64 webReadBufferBytes = 256 * 1024;
// Redirects are followed only to the server asked (see downloadFile), and at most this many: a
// moved page or an http-to-https move is one hop; a longer chain is refused, and said so.
inline constexpr int webMaxRedirects = 1;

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
// so clicks, timers and repaints are served. reason, when given, receives why a failed peek
// failed, in a Korean sentence a person can act on; it is emptied on success.
QString urlpeek(const QString &url, int n, int timeoutMs = peekTimeLimitMs(), QString *reason = nullptr);

// The page's first line, read as urlpeek reads (one request, at most maxBytes bytes deep, the
// empty text on any failure), without its line break (CR or LF). *whole, when given, tells
// whether that is the whole line: a line break or the end of the page came within maxBytes
// bytes, rather than the bound cutting the line.
QString urlpeekline(const QString &url, int maxBytes, bool *whole = nullptr,
                    int timeoutMs = peekTimeLimitMs(), QString *reason = nullptr);

// Downloads url into localFile. The bytes go to a temporary name in the same folder as they
// arrive and are renamed to localFile only when the whole body has arrived, so a reader that
// waits for localFile never sees half a file. A status other than 2xx, a write error or timeoutMs
// without a byte received fail the download: false, and no new file (an older localFile is left
// as it was). So does a body that is not whole: no byte at all, fewer bytes than announced, a
// chunk-size line that is no number or overflows, a chunk without its line break, a connection
// that drops mid-body. The folder is not created. progress, when given, hears the
// bytes received so far each time more arrive. Pumps like urlpeek.
//
// A download is also stopped, with the same result, when it goes past a bound: more than
// downloadByteLimit() bytes (announced or received; no byte past the limit is written), more
// than downloadDeadlineLimitMs() in all, or a redirect away from the server asked (another
// scheme, host or port, or an address that is no web address at all, such as file:, data: or
// ftp:; only http to https on the same host and the default port is followed, and at most
// webMaxRedirects). stopReason, when given, receives the reason in a Korean sentence for a stop
// at a bound and for a body that is not whole; it is emptied on success and on any other failure
// (an error status, a refused connection, a silent server, a write error). atBound, when given,
// says whether the download was stopped at a bound, which another try would meet again; a body
// that was cut short may come whole the next time.
bool downloadFile(const QString &url, const QString &localFile, int timeoutMs = downloadTimeLimitMs(),
                  const std::function<void(qint64)> &progress = {}, QString *stopReason = nullptr,
                  bool *atBound = nullptr);

// The reason downloadFile gives for an answer that brought no byte of body (a 2xx status and
// nothing after the head). A caller for which an empty page is an empty file, such as the pass/fail
// list of a term without pass/fail courses, tells that answer from the others by it.
inline QString emptyBodyReason() { return QStringLiteral("서버가 보낸 내용이 비어 있어 받기를 멈췄습니다."); }

// Page bytes to text: UTF-8 unless the bytes are not valid UTF-8 or the page (or its
// Content-Type charset) declares a Korean legacy encoding, in which case CP949 (a superset of
// EUC-KR). A multi-byte character cut off at the end of the bytes is dropped, not garbled.
QString decodePageText(const QByteArray &bytes, const QByteArray &contentType = {});

} // namespace platform
