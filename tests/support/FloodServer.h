// A loopback server that floods: every connection gets a fixed head and then the same chunk over
// and over, as fast as the client takes it, until the client goes or the server is destroyed.
//
// Unlike FixtureServer it runs on a thread of its own and needs no event loop, so it keeps its
// pace while the test's thread waits for a child process, and a client that falls behind meets a
// server that does not.
#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

// The replies that once took gigabytes: a chunk announced as 4 GB or 8 EB long, and a plain body
// without end, each with the given Content-Type.
struct FloodReply {
    const char *name;
    QByteArray head;
};
std::vector<FloodReply> floodReplies(const QByteArray &contentType);

class FloodServer
{
public:
    FloodServer(const QByteArray &head, const QByteArray &chunk);
    ~FloodServer();
    FloodServer(const FloodServer &) = delete;
    FloodServer &operator=(const FloodServer &) = delete;

    bool isListening() const { return m_listener >= 0; }
    // "http://127.0.0.1:<port>" followed by target.
    QString url(const QString &target) const;
    // Requests answered so far.
    int requests() const { return m_requests; }
    // Bytes the clients' sockets took so far, over every connection.
    qint64 sent() const { return m_sent; }
    // What one connection's buffers may hold beyond what its client read: the most this system
    // lets a socket buffer for receiving and for sending, and one chunk. A client that stopped
    // reading at a bound was sent no more than the bound and this.
    qint64 buffered() const;

private:
    void accepting();
    void flood(int socket);

    QByteArray m_head;
    QByteArray m_chunk;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::atomic<qint64> m_sent{0};
    std::thread m_acceptor;
    std::mutex m_lock;
    std::vector<std::thread> m_connections;
};
