// The web layer as the window meets it. How long a peek (urlpeek against a loopback server that
// answers after 300 ms) and an in-process download (downloadFile of 4 MB from loopback) hold the
// window: the longest gap between two served events, beside the floor, the longest gap of the same
// wait spent in an event loop with nothing to do. And a 50 MB loopback download through
// downloadFile beside the curl command line tool (`curl -s -o file URL`) fetching the same file
// from the same server in the same run, with the ratio of their times.
#include "GapWatch.h"
#include "platform/core/Web.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A loopback server on a thread of its own, so that it keeps its pace while the benchmark's
// thread is held: every request, whatever it asks, gets the body after delayMs, with its length,
// and the connection then closes.
class LoopbackServer
{
public:
    LoopbackServer(QByteArray body, int delayMs) : m_body(std::move(body)), m_delayMs(delayMs)
    {
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || listen(m_listener, 16) != 0
            || getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
            if (m_listener >= 0)
                close(m_listener);
            m_listener = -1;
            return;
        }
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { accepting(); });
    }
    ~LoopbackServer()
    {
        m_stop = true;
        if (m_acceptor.joinable())
            m_acceptor.join();
        std::lock_guard lock(m_lock);
        for (std::thread &t : m_connections)
            t.join();
        if (m_listener >= 0)
            close(m_listener);
    }
    LoopbackServer(const LoopbackServer &) = delete;
    LoopbackServer &operator=(const LoopbackServer &) = delete;

    bool isListening() const { return m_listener >= 0; }
    QString url(const char *path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(QLatin1String(path));
    }

private:
    void accepting()
    {
        while (!m_stop) {
            pollfd p{m_listener, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0)
                continue;
            const int fd = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            std::lock_guard lock(m_lock);
            m_connections.emplace_back([this, fd] { answer(fd); });
        }
    }
    void answer(int fd)
    {
        // The request's head, then the wait, then the answer.
        QByteArray head;
        char buffer[4096];
        while (!head.contains("\r\n\r\n") && head.size() < 65536) {
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            head.append(buffer, n);
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_delayMs);
        while (!m_stop && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const QByteArray reply = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                                 + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n";
        for (const QByteArray *part : {&reply, &m_body}) {
            qsizetype sent = 0;
            while (!m_stop && sent < part->size()) {
                const ssize_t n = send(fd, part->constData() + sent, size_t(part->size() - sent), MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += n;
            }
        }
        shutdown(fd, SHUT_WR);
        // Read what the client still sends until it closes, so that the close is orderly.
        while (!m_stop && recv(fd, buffer, sizeof buffer, 0) > 0) {
        }
        close(fd);
    }

    const QByteArray m_body;
    const int m_delayMs;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_acceptor;
    std::mutex m_lock;
    std::vector<std::thread> m_connections;
};

// The floor of a gap: the longest gap of an event loop that does nothing else for ms.
void idleFor(int ms)
{
    QEventLoop idle;
    QTimer::singleShot(ms, &idle, &QEventLoop::quit);
    idle.exec();
}

constexpr int peekDelayMs = 300;

void BM_PeekLongestGap(benchmark::State &state)
{
    LoopbackServer server("1628 Tavolin http://127.0.0.1/setup.exe ", peekDelayMs);
    if (!server.isListening()) {
        state.SkipWithError("no loopback server");
        return;
    }
    benchgap::GapWatch peek, floor;
    for (auto _ : state) {
        peek.start();
        const QString page = platform::urlpeek(server.url("/version.html"), 50);
        peek.stop();
        if (!page.startsWith(QLatin1String("1628 Tavolin"))) {
            state.SkipWithError("the peek read nothing");
            break;
        }
        state.PauseTiming();
        floor.start();
        idleFor(peekDelayMs);
        floor.stop();
        state.ResumeTiming();
    }
    state.counters["longest_gap_ms"] = double(peek.longestMs());
    state.counters["floor_gap_ms"] = double(floor.longestMs());
}
BENCHMARK(BM_PeekLongestGap)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DownloadLongestGap(benchmark::State &state)
{
    LoopbackServer server(QByteArray(4 * 1024 * 1024, 'x'), 0);
    QTemporaryDir dir;
    if (!server.isListening() || !dir.isValid()) {
        state.SkipWithError("no loopback server or folder");
        return;
    }
    const QString target = dir.filePath(QStringLiteral("score2.mdb"));
    benchgap::GapWatch download, floor;
    for (auto _ : state) {
        QElapsedTimer took;
        took.start();
        download.start();
        const bool ok = platform::downloadFile(server.url("/score2.mdb"), target);
        download.stop();
        const int ms = int(took.elapsed());
        if (!ok || QFile(target).size() != 4 * 1024 * 1024) {
            state.SkipWithError("the download failed");
            break;
        }
        state.PauseTiming();
        QFile::remove(target);
        floor.start();
        idleFor(ms);
        floor.stop();
        state.ResumeTiming();
    }
    state.counters["longest_gap_ms"] = double(download.longestMs());
    state.counters["floor_gap_ms"] = double(floor.longestMs());
}
BENCHMARK(BM_DownloadLongestGap)->Unit(benchmark::kMillisecond)->Iterations(5);

// The `curl` command fetching url into file, whole process, and with sync an fsync of the file
// after it (the durability of our whole-file writer); false when it failed or the file is short.
bool curlOnce(const QString &curl, const QString &url, const QString &file, qint64 size, bool sync, double *seconds)
{
    QElapsedTimer clock;
    QProcess tool;
    clock.start();
    tool.start(curl, {QStringLiteral("-s"), QStringLiteral("-o"), file, url});
    bool ok = tool.waitForFinished(120000) && tool.exitCode() == 0;
    if (sync) {
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
        ok = ok && fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
    }
    *seconds = double(clock.nsecsElapsed()) / 1e9;
    return ok && QFile(file).size() == size;
}

// The least time of each side over the iterations, and their ratio, as the two 50 MB cases
// report them.
struct LeastOfEach {
    double ours = 0, curl = 0;

    void add(benchmark::State &state, double oursSeconds, double curlSeconds)
    {
        state.SetIterationTime(oursSeconds);
        ours = ours == 0 ? oursSeconds : std::min(ours, oursSeconds);
        curl = curl == 0 ? curlSeconds : std::min(curl, curlSeconds);
    }

    void report(benchmark::State &state, qint64 size) const
    {
        state.counters["ours_ms"] = ours * 1000;
        state.counters["curl_ms"] = curl * 1000;
        state.counters["ratio"] = curl > 0 ? ours / curl : 0;
        state.SetBytesProcessed(int64_t(state.iterations()) * size);
    }
};

// The benchmark's time is downloadFile's; curl_ms is the command line tool's for the same file,
// and ratio the first over the second (the least of each side over the iterations, which take
// turns at going first).
void BM_Download50MBBesideCurl(benchmark::State &state)
{
    constexpr qint64 size = 50LL * 1024 * 1024;
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    LoopbackServer server(QByteArray(size, 'x'), 0);
    QTemporaryDir dir;
    if (curl.isEmpty() || !server.isListening() || !dir.isValid()) {
        state.SkipWithError("no curl (scripts/setup installs it), loopback server or folder");
        return;
    }
    const QString url = server.url("/big.bin");
    const QString ours = dir.filePath(QStringLiteral("ours.bin"));
    const QString theirs = dir.filePath(QStringLiteral("curl.bin"));
    LeastOfEach least;
    bool oursFirst = true;
    for (auto _ : state) {
        double oursSeconds = 0, curlSeconds = 0;
        bool failed = false;
        for (int turn = 0; turn < 2 && !failed; ++turn) {
            QElapsedTimer clock;
            if ((turn == 0) == oursFirst) {
                clock.start();
                const bool ok = platform::downloadFile(url, ours);
                oursSeconds = double(clock.nsecsElapsed()) / 1e9;
                if (!ok || QFile(ours).size() != size) {
                    state.SkipWithError("downloadFile failed");
                    failed = true;
                }
            } else if (!curlOnce(curl, url, theirs, size, false, &curlSeconds)) {
                state.SkipWithError("curl failed");
                failed = true;
            }
        }
        if (failed)
            break;
        oursFirst = !oursFirst;
        QFile::remove(ours);
        QFile::remove(theirs);
        least.add(state, oursSeconds, curlSeconds);
    }
    least.report(state, size);
}
BENCHMARK(BM_Download50MBBesideCurl)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

// The download as the wizard makes it, whole processes beside whole processes: the helper
// `DV.exe` started in the folder with the address and the file's name, its progress lines read,
// beside `curl -s -o` followed by an fsync of the file (the helper's whole-file writer syncs
// before its rename: the same durability). The benchmark's time is the helper's; curl_ms the
// other side's; ratio the first over the second (least of each, the sides taking turns at going
// first).
void BM_HelperDownload50MBBesideCurl(benchmark::State &state)
{
    constexpr qint64 size = 50LL * 1024 * 1024;
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    const QString helper = QCoreApplication::applicationDirPath() + QStringLiteral("/../app/DV.exe");
    LoopbackServer server(QByteArray(size, 'x'), 0);
    QTemporaryDir dir;
    if (curl.isEmpty() || !QFile::exists(helper) || !server.isListening() || !dir.isValid()) {
        state.SkipWithError("no curl (scripts/setup installs it), helper, loopback server or folder");
        return;
    }
    const QString url = server.url("/big.bin");
    const QString ours = dir.filePath(QStringLiteral("ours.bin"));
    const QString theirs = dir.filePath(QStringLiteral("curl.bin"));
    LeastOfEach least;
    bool oursFirst = true;
    for (auto _ : state) {
        double oursSeconds = 0, curlSeconds = 0;
        bool failed = false;
        for (int turn = 0; turn < 2 && !failed; ++turn) {
            QElapsedTimer clock;
            QProcess tool;
            tool.setWorkingDirectory(dir.path());
            tool.setStandardInputFile(QProcess::nullDevice());
            if ((turn == 0) == oursFirst) {
                clock.start();
                tool.start(helper, {url, QStringLiteral("ours.bin")});
                const bool ok = tool.waitForFinished(120000) && tool.exitStatus() == QProcess::NormalExit
                                && tool.exitCode() == 0;
                oursSeconds = double(clock.nsecsElapsed()) / 1e9;
                if (!ok || QFile(ours).size() != size) {
                    state.SkipWithError("the helper failed");
                    failed = true;
                }
            } else if (!curlOnce(curl, url, theirs, size, true, &curlSeconds)) {
                state.SkipWithError("curl failed");
                failed = true;
            }
        }
        if (failed)
            break;
        oursFirst = !oursFirst;
        QFile::remove(ours);
        QFile::remove(theirs);
        least.add(state, oursSeconds, curlSeconds);
    }
    least.report(state, size);
}
BENCHMARK(BM_HelperDownload50MBBesideCurl)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

} // namespace
