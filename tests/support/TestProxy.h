// A small web proxy on 127.0.0.1 for tests: requests in absolute form ("GET http://name:port/x")
// and tunnels ("CONNECT name:port"), each passed on to 127.0.0.1 at the port asked, whatever the
// name. It can ask for a login (Basic or Digest), refuse every request, or hang up in the middle
// of an answer it passes on.
//
// Like FixtureServer it runs in the test's own thread and is served by the code under test's pump.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

class TestProxy : public QObject
{
    Q_OBJECT
public:
    enum class Mode { Open, Basic, Digest, Refuse };

    explicit TestProxy(Mode mode = Mode::Open, const QByteArray &user = {}, const QByteArray &password = {},
                       QObject *parent = nullptr);

    quint16 port() const;
    // "http://127.0.0.1:<port>", or with a login "http://user:password@127.0.0.1:<port>".
    QString address(const QByteArray &user = {}, const QByteArray &password = {}) const;
    // The request lines it passed on, in order ("GET http://tavolin.test:81/a HTTP/1.1",
    // "CONNECT tavolin.test:443 HTTP/1.1").
    QStringList passedOn() const { return m_passed; }
    // Every request line it received, answered or not.
    QStringList received() const { return m_received; }
    // Hangs up on the client once it has passed this many bytes of an answer on (a tunnel's bytes
    // included); negative: never.
    void setHangUpAfter(qint64 bytes) { m_hangUpAfter = bytes; }

private:
    void onConnection();
    void onReadable(QTcpSocket *client);
    bool loggedIn(const QByteArray &method, const QByteArray &authorization) const;
    void tunnel(QTcpSocket *client, quint16 port, const QByteArray &first, bool connectReply);

    QTcpServer *m_server;
    Mode m_mode;
    QByteArray m_user;
    QByteArray m_password;
    QStringList m_passed;
    QStringList m_received;
    qint64 m_hangUpAfter = -1;
};
