// A TCP connection opened only to learn whether a server answers on a port: nothing is sent
// over it and nothing read. The caller waits for it with the message pump running.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QTcpSocket;

namespace platform {

class TcpProbe
{
public:
    TcpProbe();
    ~TcpProbe();
    TcpProbe(const TcpProbe &) = delete;
    TcpProbe &operator=(const TcpProbe &) = delete;

    // Closes any earlier connection, then starts connecting; the answer comes while the caller
    // pumps messages.
    void connectTo(const QString &host, quint16 port);
    bool connected() const;
    void close();
    // Hears the socket's failures (a refused connection, an unknown host) with their
    // description while the caller pumps; the other side closing is not one.
    void setErrorHandler(std::function<void(const QString &description)> handler);

private:
    std::unique_ptr<QTcpSocket> m_socket;
};

} // namespace platform
