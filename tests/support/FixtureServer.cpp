/*
 * An HTTP server on the loopback address that plays prepared answers, misbehaving ones among them.
 * A connection's bytes are gathered on its socket until one request is whole; the request is then
 * logged, announced by requestReceived and matched against the routes in the order they were
 * added, and the first response found is played out by its mode. It all runs on signals, so the
 * thread needs a running event loop, and a route must be there before its request arrives. Held
 * connections wait in a list shared by the answering code, release() and the destructor.
 */
#include "FixtureServer.h"

#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace {

const char *reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// A raw head goes out as it stands and must bring its own closing empty line. Otherwise
// Content-Length tells the size of the whole body even where a mode sends less: with 1,000 bytes
// cut at 300 the client is told 1,000 and can see that the rest is lacking.
QByteArray head(const FixtureServer::Response &r)
{
    if (!r.rawHead.isEmpty())
        return r.rawHead;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + reasonOf(r.status) + "\r\n";
    for (const auto &[name, value] : r.headers)
        out += name + ": " + value + "\r\n";
    // A body without end has no length: it runs until the connection closes.
    if (r.mode != FixtureServer::Response::Mode::Endless)
        out += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    return out;
}

} // namespace

QByteArray FixtureServer::Request::header(const QByteArray &name) const
{
    for (const auto &[n, v] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

FixtureServer::Response FixtureServer::Response::page(const QByteArray &body,
                                                      const QByteArray &contentType)
{
    Response r;
    r.body = body;
    r.headers.append({"Content-Type", contentType});
    return r;
}

FixtureServer::Response FixtureServer::Response::file(const QString &path,
                                                      const QByteArray &contentType)
{
    QFile f(path);
    // The file is read when the response is made, not at each request. An unreadable one becomes a
    // 500 that names the path, so the cause shows up at the client.
    if (!f.open(QIODevice::ReadOnly))
        return withStatus(500, "fixture missing: " + path.toUtf8());
    return page(f.readAll(), contentType);
}

FixtureServer::Response FixtureServer::Response::withStatus(int code, const QByteArray &body)
{
    Response r = page(body.isEmpty() ? QByteArray(reasonOf(code)) : body);
    r.status = code;
    return r;
}

FixtureServer::Response FixtureServer::Response::silent()
{
    Response r;
    r.mode = Mode::Silent;
    return r;
}

FixtureServer::Response FixtureServer::Response::hold(const QByteArray &body, qsizetype cut)
{
    Response r = page(body, "application/octet-stream");
    r.mode = Mode::Hold;
    // Kept within the body: a cut of 0 sends the head alone, and one past the end leaves nothing
    // to hold back.
    r.cut = qBound<qsizetype>(0, cut, body.size());
    return r;
}

FixtureServer::Response FixtureServer::Response::closeMidBody(const QByteArray &body, qsizetype cut)
{
    Response r = page(body, "application/octet-stream");
    r.mode = Mode::CloseMidBody;
    r.cut = qBound<qsizetype>(0, cut, body.size());
    return r;
}

FixtureServer::Response FixtureServer::Response::trickle(const QByteArray &body, qsizetype chunk, int intervalMs)
{
    Response r = page(body, "application/octet-stream");
    r.mode = Mode::Trickle;
    // In this mode cut is the size of a chunk. At 0 the count of sent bytes would not move and the
    // timer would not stop while the client stays connected.
    r.cut = qMax<qsizetype>(1, chunk);
    r.intervalMs = intervalMs;
    return r;
}

FixtureServer::Response FixtureServer::Response::endless(const QByteArray &chunk)
{
    // An empty chunk would end the flow, as only written bytes bring the signal that sends the
    // next one, so one byte stands in.
    Response r = page(chunk.isEmpty() ? QByteArray(1, 'x') : chunk, "application/octet-stream");
    r.mode = Mode::Endless;
    return r;
}

FixtureServer::Response FixtureServer::Response::redirect(const QByteArray &location, int status)
{
    Response r = withStatus(status);
    r.headers.append({"Location", location});
    return r;
}

FixtureServer::Response FixtureServer::Response::raw(const QByteArray &head, const QByteArray &body)
{
    Response r;
    r.rawHead = head;
    r.body = body;
    return r;
}

FixtureServer::Response FixtureServer::Response::rawEndless(const QByteArray &head, const QByteArray &chunk)
{
    Response r = endless(chunk);
    r.rawHead = head;
    return r;
}

FixtureServer::FixtureServer(QObject *parent)
    : QObject(parent), m_server(new QTcpServer(this))
{
    // Port 0 lets the system choose a free port, which port() tells afterwards. A failure to
    // listen shows only in isListening().
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, &FixtureServer::onConnection);
}

FixtureServer::FixtureServer(const QSslConfiguration &tls, quint16 port, QObject *parent)
    : QObject(parent), m_tls(true)
{
    auto *server = new QSslServer(this);
    server->setSslConfiguration(tls);
    m_server = server;
    m_server->listen(QHostAddress::LocalHost, port);
    // A TLS connection is pending only once its handshake is done.
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &FixtureServer::onConnection);
}

FixtureServer::~FixtureServer()
{
    for (const Held &h : m_held)
        if (h.socket)
            h.socket->abort();
}

bool FixtureServer::isListening() const { return m_server->isListening(); }

quint16 FixtureServer::port() const { return m_server->serverPort(); }

QString FixtureServer::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? QStringLiteral("https") : QStringLiteral("http")).arg(port());
}

QString FixtureServer::url(const QString &target) const { return baseUrl() + target; }

void FixtureServer::serve(const QString &target, const Response &response)
{
    m_routes.append({target, false, [response](const Request &) { return response; }});
}

void FixtureServer::servePrefix(const QString &prefix, const Response &response)
{
    m_routes.append({prefix, true, [response](const Request &) { return response; }});
}

// The empty match lets the handler see each request that no earlier route answered; returning
// nothing passes it on to the next route.
void FixtureServer::handle(Handler handler) { m_routes.append({QString(), true, std::move(handler)}); }

QStringList FixtureServer::requestLines() const
{
    QStringList lines;
    for (const Request &r : m_log)
        lines << QString::fromUtf8(r.requestLine);
    return lines;
}

void FixtureServer::release()
{
    // The list is emptied before anything is written, so a connection is released once and one
    // held meanwhile waits for the next call.
    const QList<Held> held = std::exchange(m_held, {});
    for (const Held &h : held) {
        if (!h.socket || h.socket->state() != QAbstractSocket::ConnectedState)
            continue;
        h.socket->write(h.rest);
        h.socket->disconnectFromHost();
    }
}

void FixtureServer::onConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void FixtureServer::onReadable(QTcpSocket *socket)
{
    // The request so far is kept on the socket itself; one request per connection.
    if (socket->property("answered").toBool()) {
        socket->readAll();
        return;
    }
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", buffer);
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;

    Request request;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    request.requestLine = lines.value(0).trimmed();
    const QList<QByteArray> parts = request.requestLine.split(' ');
    request.method = parts.value(0);
    request.target = parts.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        // Only the first colon divides, so a value such as host:8080 stays whole.
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    const qsizetype length = request.header("Content-Length").toLongLong();
    // The body starts four bytes past end, after the blank line. Until it is complete the buffer
    // stays, and the head is parsed anew on the next arrival.
    if (buffer.size() - (end + 4) < length)
        return; // the body is still on its way
    request.body = buffer.mid(end + 4, length);

    const QString target = QString::fromUtf8(request.target);
    const qsizetype q = target.indexOf(QLatin1Char('?'));
    request.path = q < 0 ? target : target.left(q);
    request.query = q < 0 ? QString() : target.mid(q + 1);
    request.url = QUrl(baseUrl() + target);

    // Set before the signal and the answer, so that bytes coming in while a slot runs are dropped,
    // not taken as a second request.
    socket->setProperty("answered", true);
    socket->setProperty("buffer", QVariant());
    m_log.append(request);
    emit requestReceived(request);
    answer(socket, request);
}

void FixtureServer::answer(QTcpSocket *socket, const Request &request)
{
    std::optional<Response> response;
    // A handler may add routes while it runs: walk a copy.
    const QList<Route> routes = m_routes;
    for (const Route &route : routes) {
        // A prefix is compared with the whole target, query included. An exact match with a '?'
        // needs the whole target, one without needs the path alone: "/a" takes "/a?x=1", but
        // "/a?x=1" does not take "/a?x=2".
        if (!route.match.isEmpty()) {
            const bool hit = route.prefix ? QString::fromUtf8(request.target).startsWith(route.match)
                             : route.match.contains(QLatin1Char('?'))
                                 ? QString::fromUtf8(request.target) == route.match
                                 : request.path == route.match;
            if (!hit)
                continue;
        }
        response = route.handler(request);
        if (response)
            break;
    }
    const Response r = response.value_or(Response::withStatus(404));

    switch (r.mode) {
    case Response::Mode::Silent:
        return;
    case Response::Mode::Complete:
        socket->write(head(r) + r.body);
        socket->disconnectFromHost();
        return;
    case Response::Mode::CloseMidBody:
        socket->write(head(r) + r.body.left(r.cut));
        socket->disconnectFromHost();
        return;
    case Response::Mode::Trickle: {
        socket->write(head(r));
        // The timer belongs to the socket and goes with it. The count is shared because the lambda
        // cannot change what it captured by value. 10 bytes in chunks of 4 go out as 4, 4 and 2,
        // the first after one interval, and then the connection closes.
        auto *timer = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        connect(timer, &QTimer::timeout, socket, [socket, timer, sent, r] {
            if (socket->state() != QAbstractSocket::ConnectedState) {
                timer->stop();
                return;
            }
            socket->write(r.body.mid(*sent, r.cut));
            *sent += r.cut;
            if (*sent >= r.body.size()) {
                timer->stop();
                socket->disconnectFromHost();
            }
        });
        timer->start(r.intervalMs);
        return;
    }
    case Response::Mode::Endless: {
        socket->write(head(r) + r.body);
        // Another chunk each time the last has gone out, so the server never holds much.
        const QByteArray chunk = r.body;
        connect(socket, &QTcpSocket::bytesWritten, socket, [socket, chunk] {
            if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < chunk.size())
                socket->write(chunk);
        });
        return;
    }
    case Response::Mode::Hold:
        socket->write(head(r) + r.body.left(r.cut));
        // Pushes the first part out before holding is emitted; the entry is in the list by then
        // too, so a slot can call release() straight away.
        socket->flush();
        m_held.append({socket, r.body.mid(r.cut)});
        emit holding(request);
        return;
    }
}
