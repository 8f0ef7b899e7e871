#include "platform/core/Probe.h"

#include <QTcpSocket>

namespace platform {

TcpProbe::TcpProbe() : m_socket(std::make_unique<QTcpSocket>()) {}

TcpProbe::~TcpProbe() { close(); }

void TcpProbe::connectTo(const QString &host, quint16 port)
{
    close();
    m_socket->connectToHost(host, port);
}

bool TcpProbe::connected() const { return m_socket->state() == QAbstractSocket::ConnectedState; }

void TcpProbe::close() { m_socket->abort(); }

} // namespace platform
