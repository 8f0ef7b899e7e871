/*
 * Keeps one QTcpSocket for the probe's life and answers through its state and its error signal;
 * each new attempt first aborts the one before.
 */
#include "platform/core/Probe.h"

#include <QTcpSocket>

namespace platform {

TcpProbe::TcpProbe() : m_socket(std::make_unique<QTcpSocket>()) {}

void TcpProbe::setErrorHandler(std::function<void(const QString &description)> handler)
{
    // Dropping the earlier handler first makes a new one replace it instead of both being called,
    // and lets an empty one clear it.
    QObject::disconnect(m_socket.get(), &QAbstractSocket::errorOccurred, nullptr, nullptr);
    if (!handler)
        return;
    QTcpSocket *socket = m_socket.get();
    QObject::connect(socket, &QAbstractSocket::errorOccurred, socket,
                     [socket, handler = std::move(handler)](QAbstractSocket::SocketError error) {
                         if (error != QAbstractSocket::RemoteHostClosedError)
                             handler(socket->errorString());
                     });
}

TcpProbe::~TcpProbe() { close(); }

void TcpProbe::connectTo(const QString &host, quint16 port)
{
    close();
    m_socket->connectToHost(host, port);
}

bool TcpProbe::connected() const { return m_socket->state() == QAbstractSocket::ConnectedState; }

void TcpProbe::close() { m_socket->abort(); }

} // namespace platform
