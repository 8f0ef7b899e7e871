/*
 * Runs a tiny HTTP server on a loopback socket with plain system calls. The constructor opens the
 * socket and a stop pipe and then starts the thread; serve polls both, and for each connection
 * either sends the script or keeps the socket in a list until its time is up. The destructor ends
 * the loop through the pipe.
 */
#include "ScriptServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

ScriptServer::ScriptServer(const QByteArray &script, std::chrono::milliseconds holdMs)
    : m_script(script), m_hold(holdMs)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0 for bind, so the system picks a free one and getsockname reads it back.
    // m_port is set only once every call has succeeded; after a failure it stays 0 and no thread
    // starts.
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof at;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&at), sizeof at) != 0
        || ::listen(m_listener, 16) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&at), &length) != 0
        || ::pipe2(m_stop, O_CLOEXEC) != 0)
        return;
    m_port = ntohs(at.sin_port);
    m_thread = std::thread([this] { serve(); });
}

ScriptServer::~ScriptServer()
{
    // The byte wakes the poll in serve. The join comes before the closing below because the thread
    // uses these descriptors until it returns.
    if (m_thread.joinable()) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t written = ::write(m_stop[1], &byte, 1);
        m_thread.join();
    }
    for (const int fd : {m_listener, m_stop[0], m_stop[1]})
        if (fd >= 0)
            ::close(fd);
}

QString ScriptServer::address() const { return QStringLiteral("http://127.0.0.1:%1/p.pac").arg(m_port); }

void ScriptServer::serve()
{
    using Clock = std::chrono::steady_clock;
    struct Held {
        int fd;
        Clock::time_point until;
    };
    std::vector<Held> held;
    for (;;) {
        // The 50 ms limit lets expired connections be closed though nothing arrives: with a hold
        // of 200 ms, one goes roughly 200 to 250 ms after it was accepted.
        pollfd watched[2] = {{m_listener, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
        ::poll(watched, 2, 50);
        if (watched[1].revents != 0)
            break;
        const Clock::time_point now = Clock::now();
        for (auto it = held.begin(); it != held.end();) {
            if (now >= it->until) {
                ::close(it->fd);
                it = held.erase(it);
            } else {
                ++it;
            }
        }
        if (!(watched[0].revents & POLLIN))
            continue;
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        ++m_accepted;
        if (m_script.isEmpty()) {
            held.push_back({client, now + m_hold});
            continue;
        }
        // The request is read as far as it came; the script goes back whatever it asked.
        char request[4096];
        // A client that sends nothing for 1000 ms gets the script all the same.
        pollfd readable{client, POLLIN, 0};
        if (::poll(&readable, 1, 1000) > 0)
            [[maybe_unused]] const ssize_t got = ::recv(client, request, sizeof request, 0);
        const QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Type: application/x-ns-proxy-autoconfig\r\n"
                                  "Content-Length: "
                                  + QByteArray::number(m_script.size()) + "\r\nConnection: close\r\n\r\n" + m_script;
        // Without MSG_NOSIGNAL, a client that has already gone could end the whole test program
        // with SIGPIPE.
        [[maybe_unused]] const ssize_t sent = ::send(client, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL);
        ::shutdown(client, SHUT_WR);
        ::close(client);
    }
    for (const Held &h : held)
        ::close(h.fd);
}
