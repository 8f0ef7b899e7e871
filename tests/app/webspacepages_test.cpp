// The demo web space serves every page the two programs open in the browser: Pellund's help
// (its menu and its transcript window's button), the maker's page (the status strip's address
// and the update window's button), the install page that the update offer opens, and the
// registration wizard's test page. Each is asked of the demo server as a browser asks it.
#include "app/core/Shell.h"
#include "calculator/Form1.h"
#include "common/core/Hosts.h"
#include "common/core/UpdateCheck.h"
#include "platform/core/Web.h"
#include "support/DemoSite.h"
#include "support/RecordingDesktop.h"
#include "support/Waits.h"

#include <QAction>
#include <QTcpSocket>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

struct Answer {
    QByteArray statusLine;
    QString body;
};

// One plain GET of the address, read to the server's close.
Answer get(const QString &address)
{
    const QUrl url(address);
    QTcpSocket socket;
    socket.connectToHost(url.host(), quint16(url.port(80)));
    if (!socket.waitForConnected(waits::kHangMs))
        return {};
    const QByteArray path = url.path(QUrl::FullyEncoded).toUtf8();
    socket.write("GET " + (path.isEmpty() ? QByteArray("/") : path) + " HTTP/1.1\r\nHost: " + url.host().toUtf8()
                 + "\r\nConnection: close\r\n\r\n");
    QByteArray reply;
    while (socket.waitForReadyRead(waits::kHangMs) || socket.bytesAvailable() > 0)
        reply += socket.readAll();
    const qsizetype headEnd = reply.indexOf("\r\n\r\n");
    return {reply.left(reply.indexOf("\r\n")), QString::fromUtf8(reply.mid(headEnd < 0 ? reply.size() : headEnd + 4))};
}

} // namespace

TEST(DemoWebSpace, ServesEveryPageTheProgramsOpen)
{
    DemoSite site(QStringLiteral("exports/area.xls"));
    ASSERT_TRUE(site.isListening());

    // Pellund's help, as its menu opens it.
    RecordingDesktop desktop;
    calculator::Form1 pellund;
    pellund.Load(QString());
    pellund.MNUHelp[0]->trigger();
    ASSERT_EQ(desktop.requests().size(), 1u);
    // The address the update offer opens, as the update check reads it from the demo's page.
    QString why;
    const QString versionPage = platform::urlpeek(common::updatepageurl(), 1024, platform::peekTimeLimitMs(), &why);
    ASSERT_TRUE(common::updatepagerecognised(versionPage)) << why.toStdString();

    const struct {
        const char *name;
        QString address;
        const char *title;
    } pages[] = {
        {"Pellund's help", desktop.requests()[0].target, "Pellund 학점계산기 사용 방법"},
        {"the maker's page", app::makerPage(), "Tavolin 데모 웹 공간"},
        {"the update offer's install page", common::updatepageaddress(versionPage), "Tavolin 설치 안내"},
        {"the registration wizard's test page", common::webSpaceFile(QStringLiteral("vtest1.html")),
         "수강신청 연습 페이지"},
    };
    for (const auto &p : pages) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(p.address.startsWith(common::webSpace() + QLatin1Char('/'))) << p.address.toStdString();
        const Answer a = get(p.address);
        EXPECT_EQ(a.statusLine, QByteArray("HTTP/1.1 200 OK"));
        EXPECT_TRUE(a.body.contains(QStringLiteral("<title>") + QString::fromUtf8(p.title) + QStringLiteral("</title>")))
            << a.body.left(200).toStdString();
    }
    // The help tells what to paste: the lines the transcript reader looks for.
    const QString help = get(desktop.requests()[0].target).body;
    for (const char *line : {"전체성적 조회   도움말", "학년도/학기: 2014-1학기", "교과목번호 교과목명 교과구분 학점 성적"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(line))) << line;
    // A page the web space does not have is still not found.
    EXPECT_EQ(get(common::webSpaceFile(QStringLiteral("nothing.html"))).statusLine, QByteArray("HTTP/1.1 404 Error"));
}
