// Plain HTTP reads: a peek at the first bytes of a page, and a download of a URL to a file.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace platform {

// How long a peek may wait in all before it gives up. The update check runs at every start,
// so an unreachable web space must not hold the window for long.
inline constexpr int peekTimeoutMs = 10000;
// How long a download may go without receiving a byte. A limit on the whole transfer would cut
// off a slow line that is still delivering; a silent one is given up on.
inline constexpr int downloadTimeoutMs = 30000;

// The limits urlpeek and downloadFile keep to when the caller names none: the two above, unless
// a test has set others, so that a server of its own that never answers fails the call as soon
// as the test needs, not ten seconds later. The setting lasts until the next one;
// setWebTimeLimits(peekTimeoutMs, downloadTimeoutMs) restores the program's own.
void setWebTimeLimits(int peekMs, int downloadMs);
int peekTimeLimitMs();
int downloadTimeLimitMs();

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

// One request for url; returns at most the first n bytes of the page as text, or the empty
// text on any failure (bad address, refused connection, a status other than 2xx, time limit).
// Never raises and never shows a message. The page is always fetched from the server, never
// from a cache. While waiting the message pump runs, so clicks, timers and repaints are served.
QString urlpeek(const QString &url, int n, int timeoutMs = peekTimeLimitMs());

// Downloads url into localFile. The bytes go to a temporary name in the same folder and are
// renamed to localFile only when the whole body has arrived, so a reader that waits for
// localFile never sees half a file. A status other than 2xx, a connection that drops before the
// announced length, a write error or timeoutMs without a byte received fail the download: false,
// and no new file (an older localFile is left as it was). The folder is not created. progress,
// when given, hears the bytes received so far each time more arrive. Pumps like urlpeek.
bool downloadFile(const QString &url, const QString &localFile, int timeoutMs = downloadTimeLimitMs(),
                  const std::function<void(qint64)> &progress = {});

// Page bytes to text: UTF-8 unless the bytes are not valid UTF-8 or the page (or its
// Content-Type charset) declares a Korean legacy encoding, in which case CP949 (a superset of
// EUC-KR). A multi-byte character cut off at the end of the bytes is dropped, not garbled.
QString decodePageText(const QByteArray &bytes, const QByteArray &contentType = {});

} // namespace platform
