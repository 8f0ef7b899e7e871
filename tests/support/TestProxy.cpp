#include "TestProxy.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace {

constexpr char realm[] = "tavolin-test";
constexpr char nonce[] = "5e1f0a9c3b7d4e2f";

QByteArray md5(const QByteArray &text) { return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex(); }

// The value of key in a Digest header's list (key="value" or key=value).
QByteArray digestField(const QByteArray &header, const QByteArray &key)
{
    for (const QByteArray &part : header.split(',')) {
        const QByteArray item = part.trimmed();
        const qsizetype eq = item.indexOf('=');
        if (eq < 0 || item.left(eq).trimmed().toLower() != key)
            continue;
        QByteArray value = item.mid(eq + 1).trimmed();
        if (value.startsWith('"') && value.endsWith('"') && value.size() >= 2)
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

void answer(QTcpSocket *client, const QByteArray &head)
{
    client->write(head + "Content-Length: 0\r\nConnection: close\r\n\r\n");
    client->disconnectFromHost();
}

} // namespace

TestProxy::TestProxy(Mode mode, const QByteArray &user, const QByteArray &password, QObject *parent)
    : QObject(parent), m_server(new QTcpServer(this)), m_mode(mode), m_user(user), m_password(password)
{
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, &TestProxy::onConnection);
}

quint16 TestProxy::port() const { return m_server->serverPort(); }

QString TestProxy::address(const QByteArray &user, const QByteArray &password) const
{
    const QString login = user.isEmpty() ? QString()
                                         : QString::fromUtf8(user) + QLatin1Char(':') + QString::fromUtf8(password)
                                               + QLatin1Char('@');
    return QStringLiteral("http://") + login + QStringLiteral("127.0.0.1:") + QString::number(port());
}

void TestProxy::onConnection()
{
    while (QTcpSocket *client = m_server->nextPendingConnection()) {
        connect(client, &QTcpSocket::readyRead, this, [this, client] { onReadable(client); });
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    }
}

bool TestProxy::loggedIn(const QByteArray &method, const QByteArray &authorization) const
{
    switch (m_mode) {
    case Mode::Open:
        return true;
    case Mode::Refuse:
        return false;
    case Mode::Basic:
        return authorization == "Basic " + (m_user + ':' + m_password).toBase64();
    case Mode::Digest: {
        if (!authorization.startsWith("Digest "))
            return false;
        const QByteArray fields = authorization.mid(7);
        const QByteArray ha1 = md5(m_user + ':' + realm + ':' + m_password);
        const QByteArray ha2 = md5(method + ':' + digestField(fields, "uri"));
        const QByteArray expected = md5(ha1 + ':' + nonce + ':' + digestField(fields, "nc") + ':'
                                        + digestField(fields, "cnonce") + ':' + digestField(fields, "qop") + ':' + ha2);
        return digestField(fields, "username") == m_user && digestField(fields, "nonce") == nonce
               && digestField(fields, "response") == expected;
    }
    }
    return false;
}

void TestProxy::onReadable(QTcpSocket *client)
{
    if (client->property("passed").toBool())
        return; // a tunnel's bytes: the tunnel reads them
    QByteArray buffer = client->property("buffer").toByteArray() + client->readAll();
    client->setProperty("buffer", buffer);
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QByteArray requestLine = lines.value(0).trimmed();
    const QList<QByteArray> parts = requestLine.split(' ');
    const QByteArray method = parts.value(0);
    const QByteArray target = parts.value(1);
    QByteArray authorization;
    QByteArray passedHeaders;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        if (name == "proxy-authorization")
            authorization = line.mid(colon + 1).trimmed();
        else if (!name.startsWith("proxy-"))
            passedHeaders += line + "\r\n";
    }
    m_received << QString::fromUtf8(requestLine);

    if (m_mode == Mode::Refuse)
        return answer(client, "HTTP/1.1 403 Forbidden\r\n");
    if (!loggedIn(method, authorization)) {
        QByteArray ask = "HTTP/1.1 407 Proxy Authentication Required\r\n";
        if (m_mode == Mode::Digest)
            ask += QByteArray("Proxy-Authenticate: Digest realm=\"") + realm + "\", nonce=\"" + nonce
                   + "\", qop=\"auth\", algorithm=MD5\r\n";
        else
            ask += QByteArray("Proxy-Authenticate: Basic realm=\"") + realm + "\"\r\n";
        return answer(client, ask);
    }

    m_passed << QString::fromUtf8(requestLine);
    client->setProperty("passed", true);
    if (method == "CONNECT") {
        const quint16 port = quint16(target.mid(target.lastIndexOf(':') + 1).toUInt());
        return tunnel(client, port, buffer.mid(end + 4), true);
    }
    // A request in absolute form goes on in origin form, without the proxy's own headers.
    const QUrl url = QUrl::fromEncoded(target);
    const QByteArray originForm = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
    const QByteArray request = method + ' ' + (originForm.isEmpty() ? QByteArray("/") : originForm) + ' '
                               + parts.value(2) + "\r\n" + passedHeaders + "\r\n" + buffer.mid(end + 4);
    tunnel(client, quint16(url.port(80)), request, false);
}

void TestProxy::tunnel(QTcpSocket *client, quint16 port, const QByteArray &first, bool connectReply)
{
    auto *upstream = new QTcpSocket(client);
    connect(upstream, &QTcpSocket::connected, client, [client, upstream, first, connectReply] {
        if (connectReply)
            client->write("HTTP/1.1 200 Connection established\r\n\r\n");
        upstream->write(first);
        upstream->write(client->readAll());
    });
    connect(client, &QTcpSocket::readyRead, upstream, [client, upstream] {
        if (upstream->state() == QAbstractSocket::ConnectedState)
            upstream->write(client->readAll());
    });
    connect(upstream, &QTcpSocket::readyRead, client, [this, client, upstream] {
        const QByteArray bytes = upstream->readAll();
        if (m_hangUpAfter < 0) {
            client->write(bytes);
            return;
        }
        const qint64 passed = client->property("answered").toLongLong();
        client->write(bytes.left(qMax<qint64>(0, m_hangUpAfter - passed)));
        client->setProperty("answered", passed + bytes.size());
        if (passed + bytes.size() >= m_hangUpAfter) {
            client->flush();
            client->disconnectFromHost();
            upstream->abort();
        }
    });
    connect(upstream, &QTcpSocket::disconnected, client, [client, upstream] {
        client->write(upstream->readAll());
        client->disconnectFromHost();
    });
    connect(upstream, &QTcpSocket::errorOccurred, client, [client] { client->disconnectFromHost(); });
    connect(client, &QTcpSocket::disconnected, upstream, [upstream] { upstream->abort(); });
    upstream->connectToHost(QHostAddress::LocalHost, port);
}
