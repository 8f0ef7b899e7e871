// The public calls of the web layer: the peek and the download, their bounds and test seams.
// The transfer itself is in WebTransfer.cpp, the proxy choice in WebProxy.cpp, the failure
// texts in WebFailures.cpp.
#include "platform/core/Web.h"
#include "platform/core/WebTransfer.h"
#include "platform/core/WholeFile.h"

#include <QFile>
#include <QUrl>

#include <optional>
#include <vector>

namespace platform {
namespace {

using web::Transfer;

int peekLimitMs = peekTimeoutMs;
int downloadLimitMs = downloadTimeoutMs;
qint64 downloadBytesLimit = downloadMaxBytes;
int downloadWholeLimitMs = downloadDeadlineMs;

QString authorityFileForTests;
QStringList resolveForTests;

QUrl webAddress(const QString &text)
{
    const QUrl url(text.trimmed());
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

// What the test seams add to a transfer.
void addTestSettings(Transfer &transfer)
{
    transfer.authorityFile = QFile::encodeName(authorityFileForTests);
    for (const QString &entry : std::as_const(resolveForTests))
        transfer.resolve << entry.toUtf8();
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
std::optional<Peeked> peekBytes(const QString &url, int n, int timeoutMs, bool toLineBreak, QObject *owner,
                                WebError *error)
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
    transfer.agent = web::peekAgent;
    transfer.limitMs = timeoutMs;
    QByteArray got;
    transfer.onBody = [&](const char *data, size_t length) {
        got.append(data, qMin<qsizetype>(qsizetype(length), n - got.size()));
        // Whatever lies beyond is never fetched.
        return got.size() < n && !(toLineBreak && (got.contains('\r') || got.contains('\n')));
    };
    addTestSettings(transfer);
    web::runServed(transfer, {}, owner);
    if (transfer.failure.kind != WebFailure::None) {
        *error = transfer.failure;
        return std::nullopt;
    }
    return Peeked{got, transfer.contentType, transfer.ended};
}

} // namespace

void setWebAuthorityFileForTests(const QString &pemFile) { authorityFileForTests = pemFile; }

void setWebResolveForTests(const QStringList &entries) { resolveForTests = entries; }

QString urlpeek(const QString &url, int n, int timeoutMs, QString *reason, QObject *owner)
{
    if (reason)
        reason->clear();
    WebError error;
    const std::optional<Peeked> got = peekBytes(url, n, timeoutMs, false, owner, &error);
    if (reason)
        *reason = webFailureText(error);
    return got ? decodePageText(got->bytes, got->contentType) : QString();
}

QString urlpeekline(const QString &url, int maxBytes, bool *whole, int timeoutMs, QString *reason,
                    QObject *owner)
{
    if (reason)
        reason->clear();
    if (whole)
        *whole = false;
    // One byte past the bound tells a line of exactly maxBytes from one that goes on.
    WebError error;
    const std::optional<Peeked> got = peekBytes(url, maxBytes + 1, timeoutMs, true, owner, &error);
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
                  const std::function<void(qint64)> &progress, QString *stopReason, bool *atBound,
                  WebFailure *failureKind)
{
    if (stopReason)
        stopReason->clear();
    if (atBound)
        *atBound = false;
    if (failureKind)
        *failureKind = WebFailure::None;
    const auto failed = [&](const WebError &error) {
        if (stopReason)
            *stopReason = webFailureText(error);
        if (atBound)
            *atBound = webFailureAtBound(error.kind);
        if (failureKind)
            *failureKind = error.kind;
        return false;
    };
    const QUrl address = webAddress(url);
    if (address.isEmpty())
        return failed({WebFailure::NotWebAddress});

    // Written whole (platform/core/WholeFile.h): a temporary file beside localFile, renamed over
    // it when finished; an abandoned one is removed. A download is the program's own file in its
    // data folder: a link of that name is replaced, never written through.
    WholeFileWriter out(localFile, Replacing::ProgramsOwn);
    const auto writeFailure = [&out] {
        return WebError{WebFailure::WriteFailed, 0, 0, 0, out.failure().path, out.failure().errnum};
    };
    if (!out.open())
        return failed(writeFailure());

    Transfer transfer;
    transfer.asked = address;
    transfer.agent = web::downloadAgent;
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
    addTestSettings(transfer);
    web::runServed(transfer, progress, nullptr);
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
