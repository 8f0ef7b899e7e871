// The demo registration server and web space: a small HTTP server on 127.0.0.1 that answers
// the catalogue wizard the way the university's registration server and the maker's web space
// do, from a folder of generated exports (tests/fixtures/make_catalogue.py).
//
//   tavolin-demoserver --exports <folder> [--port <n>] [--port-file <file>]
//
// Registration server: "/sugang/cc/cc100.action" (the page the wizard tests before it deletes
// anything) and "/sugang/cc/cc100excel.action" (one area's export by its area code, the
// all-courses export when the code is empty). Web space, under "/tavolin/": "version.html",
// the term schedule notices, the pass/fail lists and "score2.mdb", the last two made from the
// folder's "express.xls" when the server starts. Everything else is 404.
#include "catalogue/core/ImportSheet.h"
#include "catalogue/core/Normalisers.h"
#include "common/core/CatalogDb.h"
#include "common/core/UpdateCheck.h"
#include "platform/core/Db.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrlQuery>

#include <cstdio>
#include <memory>

namespace {

struct Reply
{
    int status = 200;
    QByteArray type = "text/html; charset=utf-8";
    QByteArray body;
};

Reply notFound()
{
    return {404, "text/plain; charset=utf-8", "not found\n"};
}

Reply fileReply(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return notFound();
    return {200, "application/vnd.ms-excel", f.readAll()};
}

// What the web space says about the generated catalogue, made once from its all-courses export.
struct WebSpace
{
    QByteArray passFail; // "course section" lines, CR LF
    QString scorePath;   // the popularity database
};

WebSpace makeWebSpace(const QString &exportsFolder, const QString &scratch)
{
    using C = catalogue::ExportColumn;
    WebSpace space;
    QString error;
    const std::optional<catalogue::exportsheet> sheet =
        catalogue::exportsheet::open(QDir(exportsFolder).filePath(QStringLiteral("express.xls")), &error);
    if (!sheet) {
        std::fprintf(stderr, "express.xls: %s\n", qPrintable(error));
        return space;
    }
    space.scorePath = QDir(scratch).filePath(QStringLiteral("score2.mdb"));
    platform::Database db =
        platform::Database::create(space.scorePath, QString::fromLatin1(common::catalogPassword));
    db.createTable(QStringLiteral("score"), {{"Name", platform::FieldType::Text},
                                             {"prof", platform::FieldType::Text},
                                             {"section", platform::FieldType::Double}});
    platform::Transaction tx(db);
    QHash<QString, bool> scored;
    for (int i = 0; i < sheet->rowCount(); ++i) {
        if (sheet->isBlankRow(i))
            continue;
        const catalogue::ExportRow row = sheet->row(i);
        const QString number = row.text(C::CourseNumber);
        // About one section in thirty is graded pass/fail.
        if (i % 30 == 7 && !number.isEmpty())
            space.passFail += (number + QLatin1Char(' ') + catalogue::subn(row.text(C::Section))
                               + QStringLiteral("\r\n")).toUtf8();
        const QString name = row.text(C::Title), prof = row.text(C::Lecturer);
        const QString key = name + QLatin1Char('\t') + prof;
        if (name.isEmpty() || scored.contains(key))
            continue;
        scored.insert(key, true);
        // A popularity from 0.5 to 5.0 that stays the same for the same course.
        const double popularity = 0.5 + double(qHash(key, 7) % 46) / 10.0;
        db.execute(QStringLiteral("INSERT INTO score (Name, prof, section) VALUES ('%1', '%2', %3)")
                       .arg(platform::sqlLiteralText(name), platform::sqlLiteralText(prof),
                            QString::number(popularity)));
    }
    tx.commit();
    return space;
}

class DemoServer
{
public:
    DemoServer(QString exportsFolder, WebSpace space)
        : m_exports(std::move(exportsFolder)), m_space(std::move(space))
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] { accept(); });
    }

    bool listen(quint16 port) { return m_server.listen(QHostAddress::LocalHost, port); }
    quint16 port() const { return m_server.serverPort(); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                *buffer += socket->readAll();
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0) {
                    if (buffer->size() > 65536)
                        socket->abort();
                    return;
                }
                const QList<QByteArray> line = buffer->left(buffer->indexOf("\r\n")).split(' ');
                const Reply reply = line.size() >= 2 && (line[0] == "GET" || line[0] == "HEAD")
                                        ? answer(QString::fromLatin1(line[1]))
                                        : Reply{405, "text/plain", "GET only\n"};
                QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status)
                                  + (reply.status == 200 ? " OK" : " Error") + "\r\nContent-Type: "
                                  + reply.type + "\r\nContent-Length: "
                                  + QByteArray::number(reply.body.size())
                                  + "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
                socket->write(head);
                if (line[0] != "HEAD")
                    socket->write(reply.body);
                socket->disconnectFromHost();
            });
        }
    }

    Reply answer(const QString &target)
    {
        const QString path = target.section(QLatin1Char('?'), 0, 0);
        const QString query = target.section(QLatin1Char('?'), 1);
        if (path == QLatin1String("/sugang/cc/cc100.action"))
            return {200, "text/html; charset=utf-8",
                    QByteArrayLiteral("<html><head><title>Vyr CRS - 온새미대학교 수강신청 (데모)</title>"
                                      "</head><body>수강신청 데모 서버</body></html>")};
        if (path == QLatin1String("/sugang/cc/cc100excel.action")) {
            const QString area = QUrlQuery(query).queryItemValue(QStringLiteral("srchOpenSbjtFldCd"));
            if (area.isEmpty())
                return fileReply(QDir(m_exports).filePath(QStringLiteral("express.xls")));
            static const QRegularExpression code(QStringLiteral("^[0-9]{1,4}$"));
            if (!code.match(area).hasMatch())
                return notFound();
            const QString file = QDir(m_exports).filePath(QStringLiteral("area-%1.xls").arg(area));
            // An area the generated catalogue does not have is an export without rows.
            return fileReply(QFile::exists(file) ? file : QDir(m_exports).filePath(QStringLiteral("empty.xls")));
        }
        if (!path.startsWith(QLatin1String("/tavolin/")))
            return notFound();
        const QString name = path.mid(9);
        if (name == QLatin1String("version.html"))
            return {200, "text/html; charset=utf-8",
                    QByteArray::number(common::runningbuild) + " Tavolin " + base().toUtf8()
                        + "/tavolin/setup.html\r\n"};
        static const QRegularExpression notice(QStringLiteral("^tavolin[12sw]\\.html$"));
        if (notice.match(name).hasMatch())
            return {200, "text/html; charset=utf-8",
                    QByteArrayLiteral("[데모] 수강신청 일정 안내: 이 학기 수강신청은 데모 서버에서 "
                                      "언제든지 할 수 있습니다.")};
        static const QRegularExpression passFail(QStringLiteral("^[0-9]{4}[12SW]\\.html$"));
        if (passFail.match(name).hasMatch() && !m_space.passFail.isEmpty())
            return {200, "text/plain; charset=utf-8", m_space.passFail};
        if (name == QLatin1String("score2.mdb") && !m_space.scorePath.isEmpty()) {
            Reply r = fileReply(m_space.scorePath);
            r.type = "application/octet-stream";
            return r;
        }
        return notFound();
    }

    QTcpServer m_server;
    QString m_exports;
    WebSpace m_space;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral("Tavolin demo registration server and web space"));
    args.addHelpOption();
    args.addOption({QStringLiteral("exports"), QStringLiteral("folder of generated exports"), QStringLiteral("folder")});
    args.addOption({QStringLiteral("port"), QStringLiteral("port to listen on (0: any free one)"), QStringLiteral("n"), QStringLiteral("0")});
    args.addOption({QStringLiteral("port-file"), QStringLiteral("file to write the port into"), QStringLiteral("file")});
    args.process(app);
    const QString exports = args.value(QStringLiteral("exports"));
    if (exports.isEmpty() || !QFile::exists(QDir(exports).filePath(QStringLiteral("express.xls")))) {
        std::fprintf(stderr, "tavolin-demoserver: --exports must name a folder holding express.xls\n");
        return 2;
    }

    QTemporaryDir scratch;
    WebSpace space;
    try {
        space = makeWebSpace(exports, scratch.path());
    } catch (const platform::DbError &e) {
        std::fprintf(stderr, "tavolin-demoserver: no popularity database: %s\n", e.what());
    }
    DemoServer server(exports, space);
    if (!server.listen(quint16(args.value(QStringLiteral("port")).toUInt()))) {
        std::fprintf(stderr, "tavolin-demoserver: cannot listen on 127.0.0.1\n");
        return 1;
    }
    const QString portFile = args.value(QStringLiteral("port-file"));
    if (!portFile.isEmpty()) {
        // Written whole under another name first, so a reader never sees half a number.
        QFile f(portFile + QStringLiteral(".part"));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            f.write(QByteArray::number(server.port()) + "\n");
            f.close();
            QFile::remove(portFile);
            f.rename(portFile);
        }
    }
    std::printf("%s\n", qPrintable(server.base()));
    std::fflush(stdout);
    return app.exec();
}
