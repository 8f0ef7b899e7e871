/*
 * Runs a plain TCP server on loopback with blocking sockets and ordinary threads. The constructor
 * opens the listener and starts one acceptor thread, which starts one more thread for each client.
 * Each client thread reads a request up to its blank line, sends the head, then repeats the chunk
 * until a send fails or the stop flag is set. Every wait goes through ready(), so the destructor
 * can end all the threads by setting that one flag and joining them.
 */
#include "FloodServer.h"

#include <QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// How often a wait looks at the stop flag.
constexpr int tickMs = 50;

// Waits until fd is ready for events; false once the server stops.
bool ready(int fd, short events, const std::atomic<bool> &stop)
{
    // poll() sleeps at most one tick, so a raised stop flag is noticed within about 50 ms even on
    // an idle socket. A timeout (0) just loops again, while an error counts as the end of the
    // wait.
    while (!stop) {
        pollfd p{fd, events, 0};
        const int n = poll(&p, 1, tickMs);
        if (n > 0)
            return true;
        if (n < 0)
            return false;
    }
    return false;
}

} // namespace

FloodServer::FloodServer(const QByteArray &head, const QByteArray &chunk) : m_head(head), m_chunk(chunk)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed address leaves the port at 0, so the kernel picks a free one; getsockname() then
    // writes the real port back into the same struct.
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr *>(&at), sizeof at) != 0 || listen(fd, 16) != 0
        || getsockname(fd, reinterpret_cast<sockaddr *>(&at), &size) != 0) {
        if (fd >= 0)
            close(fd);
        // No thread has started and m_listener is still -1, which is how isListening() tells that
        // the set-up failed.
        return;
    }
    m_listener = fd;
    m_port = ntohs(at.sin_port);
    m_acceptor = std::thread([this] { accepting(); });
}

FloodServer::~FloodServer()
{
    // The order matters: once the acceptor is joined nothing can add to m_connections, so the loop
    // below walks it without the lock. The listener is closed last because the acceptor polls it
    // until it ends.
    m_stop = true;
    if (m_acceptor.joinable())
        m_acceptor.join();
    for (std::thread &t : m_connections)
        t.join();
    if (m_listener >= 0)
        close(m_listener);
}

QString FloodServer::url(const QString &target) const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port) + target;
}

void FloodServer::accepting()
{
    while (ready(m_listener, POLLIN, m_stop)) {
        const int socket = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
            continue;
        const std::lock_guard<std::mutex> hold(m_lock);
        m_connections.emplace_back([this, socket] { flood(socket); });
    }
}

void FloodServer::flood(int socket)
{
    // The request, up to the blank line that ends its headers; its content does not matter.
    QByteArray request;
    char buffer[4096];
    // The blank line may arrive split over two reads, so the whole text gathered so far is
    // searched each time.
    while (!request.contains("\r\n\r\n") && ready(socket, POLLIN, m_stop)) {
        const ssize_t n = recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        request.append(buffer, n);
    }
    if (request.contains("\r\n\r\n")) {
        ++m_requests;
        // MSG_NOSIGNAL turns a write to a closed connection into a failed send; without it SIGPIPE
        // would end the test process.
        bool open = send(socket, m_head.constData(), size_t(m_head.size()), MSG_NOSIGNAL) == m_head.size();
        // Until the client closes the connection (the send fails) or the server stops.
        while (open && !m_chunk.isEmpty() && ready(socket, POLLOUT, m_stop)) {
            const ssize_t n = send(socket, m_chunk.constData(), size_t(m_chunk.size()), MSG_NOSIGNAL);
            open = n > 0;
            // A send may take only part of the chunk, so the bytes really taken are counted, and
            // the next send starts at the chunk's beginning again.
            if (open)
                m_sent += n;
        }
    }
    close(socket);
}

qint64 FloodServer::buffered() const
{
    // The third figure of each: the most the kernel grows a socket's buffer to.
    const auto most = [](const char *path) {
        QFile f(QString::fromLatin1(path));
        // A line such as "4096 131072 6291456" gives 6291456; a file that cannot be opened gives
        // 0.
        return f.open(QIODevice::ReadOnly) ? QByteArray(f.readAll()).simplified().split(' ').value(2).toLongLong() : 0;
    };
    return most("/proc/sys/net/ipv4/tcp_rmem") + most("/proc/sys/net/ipv4/tcp_wmem") + m_chunk.size();
}

std::vector<FloodReply> floodReplies(const QByteArray &contentType)
{
    const QByteArray plain = "HTTP/1.1 200 OK\r\nContent-Type: " + contentType + "\r\n";
    const QByteArray chunked = plain + "Transfer-Encoding: chunked\r\n\r\n";
    return {
        {"a chunk of FFFFFFFF bytes", chunked + "FFFFFFFF\r\n"},
        {"a chunk of 7FFFFFFFFFFFFFFF bytes", chunked + "7FFFFFFFFFFFFFFF\r\n"},
        {"a plain body without end", plain + "\r\n"},
    };
}
