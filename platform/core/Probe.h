// A TCP connection opened only to learn whether a server answers on a port: nothing is sent
// over it and nothing read. The caller waits for it with the message pump running.
#pragma once

#include <QString>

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

private:
    std::unique_ptr<QTcpSocket> m_socket;
};

} // namespace platform
