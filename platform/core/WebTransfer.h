// One GET of a URL on a thread of its own, followed through the redirects the program allows,
// while the caller's thread serves its events; the program's bounds and failure kinds are kept
// here. Web.cpp builds the public calls on it.
#pragma once

#include "platform/core/Web.h"
#include "platform/core/WebProxy.h"

#include <QUrl>

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>

namespace platform::web {

// The agent text the peek has always announced itself with, and the one a download sends.
inline constexpr char peekAgent[] = "DID-Idiva test program";
inline constexpr char downloadAgent[] = "Mozilla/5.0";

// One GET on one curl handle (so that cookies set on the way are sent back within the chain, and
// in memory only). run() is called on a worker thread; the caller's thread pumps messages
// meanwhile, hears of the bytes through received, and may cancel() at any time.
class Transfer
{
public:
    // What the caller sets before run().
    QUrl asked;
    const char *agent = peekAgent;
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

    void run();
    // From any thread: the transfer stops at once (within its next wait, the wait for the proxy
    // setting too), failing as Cancelled unless it has already ended.
    void cancel();

private:
    using Clock = std::chrono::steady_clock;

    // The proxy for the request, read within its limit; false, with the failure set, when the
    // desktop's setting or the proxy script's answer did not come in time, the script could not
    // be run, or the transfer was cancelled meanwhile.
    bool chooseProxy(CURLM *multi);
    // The proxy script (address) the environment or the desktop names: fetched directly and run,
    // its answer kept as the ways to try in order.
    bool followScript(CURLM *multi, const QString &address, Clock::time_point until, qint64 waitMs);
    enum class ScriptFetch { Fetched, Unavailable, NoAnswer, TooLarge, Cancelled };
    ScriptFetch fetchScript(CURLM *multi, const QString &address, Clock::time_point until, QByteArray *script);
    // After a connection to the hop's proxy failed: the next way the script or the desktop's
    // setting names, when there is one.
    bool nextWay(const WebError &error);
    void setUp(CURL *easy);
    void useProxy(CURL *easy, const QUrl &url);
    void follow(CURL *easy, CURLM *multi);
    // What one answer's head told, cleared for the next answer (an interim one, a proxy's call
    // for a login) with its status; the head bytes counted go on.
    void resetAnswer(int status);
    void resetHop();
    void fail(const WebError &error);
    CURLcode perform(CURL *easy, CURLM *multi);
    WebError curlFailure(CURL *easy, CURLcode result, const QUrl &url) const;
    static size_t headerLine(char *data, size_t size, size_t count, void *self);
    static size_t bodyPiece(char *data, size_t size, size_t count, void *self);
    size_t takeHeader(const char *data, size_t length);
    size_t takeBody(const char *data, size_t length);

    QNetworkProxy m_desktopProxy{QNetworkProxy::NoProxy}; // the desktop's setting for the request
    ProxyChoice m_proxy;                                    // the proxy of the hop under way
    bool m_byWays = false;     // a script's answer or the desktop's setting decides each hop's proxy
    QList<ProxyChoice> m_ways; // its ways, in its order
    qsizetype m_way = 0;       // the one tried now
    std::atomic<bool> m_cancelled{false};
    std::mutex m_wakeLock;
    CURLM *m_waking = nullptr; // the multi handle cancel() wakes, while run() has one
    curl_slist *m_headerList = nullptr;
    curl_slist *m_resolveList = nullptr;
    Clock::time_point m_started;
    Clock::time_point m_lastBody;
    int m_status = 0;
    qsizetype m_headBytes = 0;
    bool m_headDone = false;
    QByteArray m_location;
    qint64 m_announced = -1;
    bool m_chunked = false;
    bool m_redirecting = false;
    bool m_refusedStatus = false;
    bool m_enough = false;
    qint64 m_bodyBytes = 0;
};

// Runs the transfer on a thread of its own while this thread serves its messages, so clicks,
// timers and repaints go on; progress hears the bytes received so far, on this thread. The
// transfer is cancelled when this thread's loops are told to end (QCoreApplication::quit or
// exit, aboutToQuit), and, when owner is given, when the owner is destroyed or, being a window,
// is closed or hidden; the call then comes back at once.
void runServed(Transfer &transfer, const std::function<void(qint64)> &progress, QObject *owner);

} // namespace platform::web
