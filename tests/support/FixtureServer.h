// A small HTTP/1.1 server on 127.0.0.1 for tests: serves fixture pages and files, logs every
// request, and can misbehave on purpose (404, silence, a stall, a connection dropped mid-body,
// a body without end, a redirect).
//
// It runs in the test's own thread: the code under test pumps events while it waits, and that
// pump serves this server too. No threads. Given a TLS configuration it serves https instead.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

#include <QSslConfiguration>
#include <QTcpSocket>

class QTcpServer;

class FixtureServer : public QObject
{
    Q_OBJECT
public:
    struct Request {
        QByteArray method;      // "GET"
        QByteArray target;      // "/path?query", as sent
        QByteArray requestLine; // "GET /path?query HTTP/1.1"
        QString path;           // before '?'
        QString query;          // after '?', empty when none
        QUrl url;               // the full address the client asked for
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // First header of that name (case-blind), empty when absent.
        QByteArray header(const QByteArray &name) const;
    };

    struct Response {
        enum class Mode {
            Complete,     // status line, headers, the whole body, then close
            Silent,       // accept the request and never answer
            Hold,         // headers and the first `cut` body bytes, then wait for release()
            CloseMidBody, // headers (with the full length) and `cut` body bytes, then close
            Trickle,      // headers, then `cut` body bytes every `intervalMs` until the end
            Endless,      // headers without a length, then `body` over and over until the client goes
        };
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers; // besides Content-Length and Connection
        Mode mode = Mode::Complete;
        qsizetype cut = 0;
        int intervalMs = 0;
        // When set, sent as it is in place of the status line and headers made from the fields
        // above: a reply no well-behaved server would give (a broken chunk-size line, a length
        // that lies).
        QByteArray rawHead;

        static Response page(const QByteArray &body,
                             const QByteArray &contentType = "text/html");
        static Response file(const QString &path,
                             const QByteArray &contentType = "application/octet-stream");
        static Response withStatus(int code, const QByteArray &body = {});
        static Response silent();
        static Response hold(const QByteArray &body, qsizetype cut);
        static Response closeMidBody(const QByteArray &body, qsizetype cut);
        // A slow but live server: chunk bytes every intervalMs.
        static Response trickle(const QByteArray &body, qsizetype chunk, int intervalMs);
        // A body without end, chunk after chunk as fast as the client takes them.
        static Response endless(const QByteArray &chunk);
        // A redirect to location (status 302 unless told).
        static Response redirect(const QByteArray &location, int status = 302);
        // head sent as it is, then body, then the connection closed.
        static Response raw(const QByteArray &head, const QByteArray &body = {});
        // head sent as it is, then chunk over and over until the client goes.
        static Response rawEndless(const QByteArray &head, const QByteArray &chunk);
    };

    // Returns a response, or nothing to let the next route answer.
    using Handler = std::function<std::optional<Response>(const Request &)>;

    explicit FixtureServer(QObject *parent = nullptr);
    // An https server with the certificate and key of tls, on the port given (0: any free one).
    explicit FixtureServer(const QSslConfiguration &tls, quint16 port = 0, QObject *parent = nullptr);
    ~FixtureServer() override;

    bool isListening() const;
    quint16 port() const;
    // "http://127.0.0.1:<port>" (https for a TLS server), no trailing slash.
    QString baseUrl() const;
    // baseUrl() followed by target ("/version.html", "/a?b=1").
    QString url(const QString &target) const;

    // Routes are tried in the order they were added; the first that answers wins; a request
    // that no route answers gets 404.
    // An exact route: a target with '?' must match path and query; one without, the path only.
    void serve(const QString &target, const Response &response);
    void servePrefix(const QString &prefix, const Response &response);
    void handle(Handler handler);

    // Every request received, in order.
    QList<Request> requests() const { return m_log; }
    QStringList requestLines() const;
    void clearLog() { m_log.clear(); }

    // Sends the rest of every held response and closes those connections.
    void release();

signals:
    void requestReceived(const FixtureServer::Request &request);
    // A Hold response has sent its first part and now waits.
    void holding(const FixtureServer::Request &request);

private:
    struct Route {
        QString match;
        bool prefix = false;
        Handler handler;
    };
    struct Held {
        QPointer<QTcpSocket> socket;
        QByteArray rest;
    };

    void onConnection();
    void onReadable(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Request &request);

    QTcpServer *m_server;
    bool m_tls = false;
    QList<Route> m_routes;
    QList<Request> m_log;
    QList<Held> m_held;
};
