// The demo registration server and web space: a small HTTP server on 127.0.0.1 that answers
// the catalogue wizard the way the university's registration server and the maker's web space
// do, from a folder of generated exports (tests/fixtures/make_catalogue.py).
//
//   tavolin-demoserver --exports <folder> [--port <n>] [--port-file <file>]
//
// Registration server: "/sugang/cc/cc100.action" (the page the wizard tests before it deletes
// anything), "/sugang/cc/cc100excel.action" (one area's export by its area code, the
// all-courses export when the code is empty), and the course-information and syllabus pages
// "/sugang/cc/cc101.action" and "/sugang/cc/cc103.action" of every section of the all-courses
// export, made from its row (by "sbjtCd" and "ltNo"). Web space, under "/tavolin/": "version.html",
// the term schedule notices, the pass/fail lists and "score2.mdb", the last two made from the
// folder's "express.xls" when the server starts; and the pages the programs open in the browser
// (the maker's page "/tavolin/", the grade calculator's help "pellund.html", the install page
// "setup.html" that version.html names, the registration test page "vtest1.html"), kept in
// webspace/. Everything else is 404.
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

#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The end a signal asks for: written to by the handler, read by the event loop, which then
// quits as after any other end, so that the scratch folder with "score2.mdb" is removed.
int endSignalPipe[2] = {-1, -1};

void askToEnd(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(endSignalPipe[1], &byte, 1);
}

// SIGTERM (how its starters stop it), SIGINT and SIGHUP end the server cleanly.
void endOnSignals(QCoreApplication &app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, endSignalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(endSignalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] { app.quit(); });
    struct sigaction action {};
    action.sa_handler = askToEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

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

// A section's key as the course pages are asked for it: the course number, and the section as
// the catalogue keeps it with its blanks removed, as the main window sends it.
QString sectionKey(const QString &number, const QString &section)
{
    return number + QLatin1Char('\t') + QString(section).remove(QLatin1Char(' '));
}

// What the demo says about the generated catalogue, made once from its all-courses export.
struct WebSpace
{
    QByteArray passFail; // "course section" lines, CR LF
    QString scorePath;   // the popularity database
    QHash<QString, catalogue::ExportRow> sections; // by sectionKey, the first row of each
};

QString escaped(const QString &text) { return text.toHtmlEscaped(); }

// The term the course pages are asked for, from the query's year and term flags.
QString termText(const QUrlQuery &query)
{
    const QString group = query.queryItemValue(QStringLiteral("openShtmFg"));
    const QString detail = query.queryItemValue(QStringLiteral("openDetaShtmFg"));
    const bool first = group == QLatin1String("U000200001"), regular = detail == QLatin1String("U000300001");
    QString term;
    if (group == QLatin1String("U000200001") || group == QLatin1String("U000200002"))
        term = regular ? (first ? QStringLiteral("1학기") : QStringLiteral("2학기"))
                       : (first ? QStringLiteral("여름학기") : QStringLiteral("겨울학기"));
    return query.queryItemValue(QStringLiteral("openSchyy")) + QStringLiteral("학년도 ") + term;
}

Reply htmlPage(int status, const QString &title, const QString &body)
{
    return {status, "text/html; charset=utf-8",
            (QStringLiteral("<!DOCTYPE html>\n<html lang=\"ko\"><head><meta charset=\"utf-8\"><title>")
             + escaped(title) + QStringLiteral("</title></head>\n<body>\n") + body
             + QStringLiteral("<p>데모 서버가 생성된 수강편람의 행으로 만든 페이지입니다.</p>\n</body></html>\n"))
                .toUtf8()};
}

// One line of a page's table: the export's header and the cell.
QString tableLine(const catalogue::ExportRow &row, catalogue::ExportColumn column)
{
    return QStringLiteral("<tr><th>") + escaped(catalogue::exportHeader(column)) + QStringLiteral("</th><td>")
           + escaped(row.text(column)) + QStringLiteral("</td></tr>\n");
}

// The course-information page (every cell of the row) or the syllabus (the course's facts and
// a plan of its fifteen weeks).
Reply coursePage(const catalogue::ExportRow &row, bool syllabus, const QUrlQuery &query)
{
    using C = catalogue::ExportColumn;
    const QString title = row.text(C::Title);
    QString body = QStringLiteral("<h1>") + escaped(title) + QStringLiteral("</h1>\n<p>") + escaped(termText(query))
                   + (syllabus ? QStringLiteral(" 강의계획서") : QStringLiteral(" 강좌 정보")) + QStringLiteral("</p>\n<table>\n");
    QList<C> columns{C::CourseNumber, C::Section, C::Title, C::Subtitle, C::Credits,
                     C::Times,        C::Rooms,   C::Lecturer, C::Language};
    if (!syllabus) {
        columns.clear();
        for (int c = 0; c < catalogue::exportColumnCount; ++c)
            columns.append(C(c));
    }
    for (C c : columns)
        body += tableLine(row, c);
    body += QStringLiteral("</table>\n");
    if (syllabus) {
        body += QStringLiteral("<h2>수업 개요</h2>\n<p>") + escaped(row.text(C::Department))
                + QStringLiteral("에서 개설하는 ") + escaped(title) + QStringLiteral(" 강좌입니다.</p>\n<h2>주차별 계획</h2>\n<ol>\n");
        for (int week = 1; week <= 15; ++week)
            body += QStringLiteral("<li>%1주차: %2</li>\n")
                        .arg(week)
                        .arg(week == 8 ? QStringLiteral("중간고사")
                                       : week == 15 ? QStringLiteral("기말고사") : escaped(title) + QStringLiteral(" 강의"));
        body += QStringLiteral("</ol>\n");
    }
    return htmlPage(200, title + (syllabus ? QStringLiteral(" - 강의계획서") : QStringLiteral(" - 강좌 정보")), body);
}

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
    int passFailCandidates = 0;
    for (int i = 0; i < sheet->rowCount(); ++i) {
        if (sheet->isBlankRow(i))
            continue;
        const catalogue::ExportRow row = sheet->row(i);
        const QString number = row.text(C::CourseNumber);
        const QString key = sectionKey(number, catalogue::subn(row.text(C::Section)));
        if (!number.isEmpty() && !space.sections.contains(key))
            space.sections.insert(key, row);
        // About one section in thirty is graded pass/fail, among the sections a run takes from
        // this export (liberal arts come from the area exports, graduate courses only on request),
        // so that the list always marks some of the catalogue it serves.
        const QString level = row.text(C::YearLevel);
        if (!number.isEmpty() && row.text(C::Classification) != QStringLiteral("교양")
            && !level.contains(QStringLiteral("석")) && !level.contains(QStringLiteral("박"))
            && passFailCandidates++ % 30 == 0)
            space.passFail += (number + QLatin1Char(' ') + catalogue::subn(row.text(C::Section))
                               + QStringLiteral("\r\n")).toUtf8();
        const QString name = row.text(C::Title), prof = row.text(C::Lecturer);
        const QString course = name + QLatin1Char('\t') + prof;
        if (name.isEmpty() || scored.contains(course))
            continue;
        scored.insert(course, true);
        // A popularity from 0.5 to 5.0 that stays the same for the same course.
        const double popularity = 0.5 + double(qHash(course, 7) % 46) / 10.0;
        db.execute(QStringLiteral("INSERT INTO score (Name, prof, section) VALUES ('%1', '%2', %3)")
                       .arg(platform::sqlLiteralText(name), platform::sqlLiteralText(prof),
                            QString::number(popularity)));
    }
    tx.commit();
    return space;
}

// A page of webspace/ by its name in the web space; the folder's own address is its index.
std::optional<Reply> webSpacePage(const QString &name)
{
    static const QStringList pages{QStringLiteral("index.html"), QStringLiteral("pellund.html"),
                                   QStringLiteral("setup.html"), QStringLiteral("vtest1.html")};
    const QString file = name.isEmpty() ? QStringLiteral("index.html") : name;
    if (!pages.contains(file))
        return std::nullopt;
    QFile f(QStringLiteral(":/webspace/") + file);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return Reply{200, "text/html; charset=utf-8", f.readAll()};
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
        if (path == QLatin1String("/sugang/cc/cc101.action") || path == QLatin1String("/sugang/cc/cc103.action")) {
            const QUrlQuery q(query);
            const auto row = m_space.sections.constFind(
                sectionKey(q.queryItemValue(QStringLiteral("sbjtCd"), QUrl::FullyDecoded),
                           q.queryItemValue(QStringLiteral("ltNo"), QUrl::FullyDecoded)));
            if (row == m_space.sections.constEnd())
                return htmlPage(404, QStringLiteral("강좌 없음"),
                                QStringLiteral("<p>요청하신 강좌가 이 학기 수강편람에 없습니다.</p>\n"));
            return coursePage(*row, path.endsWith(QLatin1String("cc103.action")), q);
        }
        if (!path.startsWith(QLatin1String("/tavolin/")))
            return notFound();
        const QString name = path.mid(9);
        if (name == QLatin1String("version.html"))
            return {200, "text/html; charset=utf-8",
                    common::updatepagetext(common::runningbuild, base() + QStringLiteral("/tavolin/setup.html"))
                        .toUtf8()};
        static const QRegularExpression notice(QStringLiteral("^tavolin[12sw]\\.html$"));
        if (notice.match(name).hasMatch())
            return {200, "text/html; charset=utf-8",
                    QByteArrayLiteral("[데모] 수강신청 일정 안내: 이 학기 수강신청은 데모 서버에서 "
                                      "언제든지 할 수 있습니다.")};
        static const QRegularExpression passFail(QStringLiteral("^[0-9]{4}[12SW]\\.html$"));
        if (passFail.match(name).hasMatch() && !m_space.passFail.isEmpty())
            return {200, "text/plain; charset=utf-8", m_space.passFail};
        if (const std::optional<Reply> page = webSpacePage(name))
            return *page;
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

    // The scratch folder lives as long as the server and goes with it: the server ends by a
    // signal through the event loop, never from inside the handler.
    endOnSignals(app);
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
