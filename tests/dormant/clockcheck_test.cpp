// The registration wizard's clock check against a registration server of the test's own on
// 127.0.0.1: the bytes it receives, the texts and bar values the window shows, the boxes.
#include "dormant/Wizard2.h"

#include "common/core/MainState.h"
#include "dormant/core/ClockSync.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "platform/core/Runtime.h"
#include "support/LoadedWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/Waits.h"

#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using platform::MsgButtons;
using platform::MsgIcon;

// A registration server that answers every request with the reply its function makes from the
// request's number (from 1); an empty reply is never sent (the server stays silent).
class ClockServer : public QObject
{
public:
    explicit ClockServer(std::function<QByteArray(int)> reply) : m_reply(std::move(reply))
    {
        // No port is given, so the system picks a free one and port() reports it to the test.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                // A request can arrive in several pieces, so the bytes are gathered per
                // connection. Both handlers share this buffer, and the disconnected handler frees
                // it together with the socket.
                auto *got = new QByteArray;
                connect(s, &QTcpSocket::readyRead, s, [this, s, got] {
                    *got += s->readAll();
                    if (!got->endsWith("\r\n\r\n"))
                        return;
                    // The request is recorded before the reply is made, so the reply function sees
                    // 1 for the first request.
                    requests << *got;
                    const QByteArray answer = m_reply(int(requests.size()));
                    got->clear();
                    // With an empty reply the connection stays open, so the client meets silence
                    // and not a closed socket.
                    if (!answer.isEmpty()) {
                        s->write(answer);
                        // The socket closes only after the pending bytes are written, so an
                        // answered connection serves a single request.
                        s->disconnectFromHost();
                    }
                });
                connect(s, &QTcpSocket::disconnected, s, [s, got] {
                    delete got;
                    s->deleteLater();
                });
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    QList<QByteArray> requests;

private:
    QTcpServer m_server;
    std::function<QByteArray(int)> m_reply;
};

// HTTP dates use English names and GMT, hence the C locale whatever the machine's language. The
// header carries whole seconds, so the milliseconds of the given time are dropped.
QByteArray dateReply(const QDateTime &utc)
{
    return "HTTP/1.1 200 OK\r\nDate: "
           + QLocale::c().toString(utc.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1()
           + " GMT\r\nContent-Type: text/html\r\nContent-Length: 2\r\n\r\nok";
}

// The 300 ms show up in the measured offset, because the server's date has none.
const QDateTime kPc(QDate(2026, 12, 12), QTime(20, 15, 30, 300));

class ClockCheckTest : public DataFolderTest
{
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        platform::setClock([] { return kPc; });
    }
    void TearDown() override
    {
        platform::setClock({});
        platform::setMonotonicClock({});
        // The limit is static and outlives the window, so a test that shortened it would otherwise
        // affect the next one.
        dormant::Wizard2::setReplyTimeLimitMs(10000);
        qunsetenv("TAVOLIN_REGISTRATION_SERVER");
        DataFolderTest::TearDown();
    }

    std::unique_ptr<dormant::Wizard2> openAt(quint16 port)
    {
        // The address is set before the window is created, so it is in place whenever the window
        // looks it up.
        qputenv("TAVOLIN_REGISTRATION_SERVER", QByteArray("http://127.0.0.1:") + QByteArray::number(port));
        auto w = std::make_unique<dormant::Wizard2>(dormant::Wizard2Host{state, list});
        w->show();
        return w;
    }

    // The label and bar as a person sees them after each change, collected while the check runs.
    void watch(dormant::Wizard2 &w)
    {
        // An entry is added only when the bar moves, with the label as it stands at that moment.
        // The expected list therefore also fixes the order: the label is set first, then the bar.
        QObject::connect(w.timedownbar, &QProgressBar::valueChanged, &w,
                         [this, &w](int v) { seen << QStringLiteral("%1 %2").arg(v).arg(w.Label->text()); });
    }

    void clickAndWait(dormant::Wizard2 &w, int boxes)
    {
        // The answers are queued before the click, because a box may open while the click is still
        // being handled.
        for (int i = 0; i < boxes; ++i)
            dialogs.answer(platform::vbOK);
        QTest::mouseClick(w.command1, Qt::LeftButton);
        ASSERT_TRUE(waits::until([this, boxes] { return dialogs.calls().size() == size_t(boxes); }));
    }

    platform::Grid list;
    common::MainState state;
    ScriptedDialogs dialogs;
    QStringList seen;
};

TEST_F(ClockCheckTest, AnAgreeingCheckEndsAfterTwoRequestsWithTheFinalBox)
{
    // The server is 42 s ahead of the PC clock, and each request gets the same date, so the second
    // correction agrees with the first.
    const QDateTime server = kPc.toUTC().addSecs(42);
    ClockServer registration([&](int) { return dateReply(server); });
    auto w = openAt(registration.port());
    watch(*w);
    clickAndWait(*w, 1);

    ASSERT_EQ(registration.requests.size(), 2);
    for (const QByteArray &r : registration.requests)
        EXPECT_EQ(r, QByteArray("GET /sugang/JACC110.do HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    EXPECT_EQ(w->Label->text(), QStringLiteral("시각 동기화가 완료되었습니다."));
    EXPECT_EQ(w->timedownbar->value(), 100);
    // Values 5 to 40 belong to the first exchange and 45 to 70 to the second, which repeats the
    // connect, request and receive steps. The last two entries are the correction and the end.
    EXPECT_EQ(seen, (QStringList{"5 대상 서버에 접속을 시도합니다.", "10 대상 서버에 접속했습니다.",
                                 "20 대상 서버에 시각 정보를 요청합니다.", "30 대상 서버의 시각 정보를 수신합니다.",
                                 "40 대상 서버와 사용자 PC 시각을 같게 합니다.",
                                 "45 오차를 줄이기 위해 대상 서버와 통신 중입니다.", "50 대상 서버에 접속했습니다.",
                                 "60 대상 서버에 시각 정보를 요청합니다.", "70 대상 서버의 시각 정보를 수신합니다.",
                                 "95 오차를 보정하여 시각을 동기화하고 있습니다.", "100 시각 동기화가 완료되었습니다."}));
    const DialogCall &box = dialogs.calls().front();
    EXPECT_EQ(box.icon, MsgIcon::Information);
    EXPECT_EQ(box.title, QString());
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("원래 사용자 PC 시각 : 오후 8:15:30\r\n\r\n대상 서버 시각 : ")));
    EXPECT_TRUE(box.text.contains(QStringLiteral("대상 서버 시각 - 사용자 PC 시각 : +42초")));
    EXPECT_TRUE(box.text.contains(dormant::clockLeftAloneText()));
    // The date header loses the 300 ms that the PC time has, so the offset is 42000 - 300 = 41700
    // ms, while the box speaks of whole seconds.
    EXPECT_EQ(w->sync().offsetMs(), 42000 - 300);
    // The PC clock was only read.
    EXPECT_EQ(platform::now(), kPc);
}

TEST_F(ClockCheckTest, DisagreeingCorrectionsEndAfterEightRequests)
{
    const QDateTime first = kPc.toUTC().addSecs(-100);
    // Each reply is one second later than the one before while the PC clock stands still, so
    // successive corrections keep differing. The check gives up looking for agreement after eight
    // requests and still reports completion.
    ClockServer registration([&](int n) { return dateReply(first.addSecs(n)); });
    auto w = openAt(registration.port());
    clickAndWait(*w, 1);
    EXPECT_EQ(registration.requests.size(), 8);
    EXPECT_EQ(w->sync().synccount, 5);
    EXPECT_EQ(w->Label->text(), QStringLiteral("시각 동기화가 완료되었습니다."));
    EXPECT_EQ(w->timedownbar->value(), 100);
}

TEST_F(ClockCheckTest, UnreachableServerShowsTheErrorThenTheCannotConnectBox)
{
    quint16 closedPort = 0;
    {
        // The listener lives only in this block, so its port refuses connections afterwards.
        QTcpServer gone;
        ASSERT_TRUE(gone.listen(QHostAddress::LocalHost));
        closedPort = gone.serverPort();
    }
    // The wait's two seconds pass in a few hundred pumps.
    qint64 ms = 0;
    // Each reading moves the clock on by 10 ms, so two seconds take 200 readings and hardly any
    // real time. The lambda refers to ms, which is declared before the window and so outlives it.
    platform::setMonotonicClock([&ms] { return ms += 10; });
    auto w = openAt(closedPort);
    // Two boxes are expected: the error from the connection attempt, then the wizard's own
    // message.
    clickAndWait(*w, 2);
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("접속 에러"));
    EXPECT_EQ(dialogs.calls()[0].icon, MsgIcon::Critical);
    EXPECT_FALSE(dialogs.calls()[0].text.isEmpty());
    expectMessage(dialogs.calls()[1],
                  QStringLiteral("대상 서버에 접속할 수 없습니다. 인터넷 접속 환경 혹은 수강신청 기간을 확인해 주세요."),
                  QStringLiteral("접속 에러"), MsgButtons::OK, MsgIcon::Critical);
    EXPECT_EQ(w->Label->text(), QStringLiteral("대상 서버에 접속할 수 없습니다."));
    EXPECT_EQ(w->timedownbar->value(), 0);
}

TEST_F(ClockCheckTest, AReplyThatNeverComesEndsTheCheck)
{
    // The server accepts the connection and takes the request but never answers, so only the reply
    // time limit can end the check.
    ClockServer registration([](int) { return QByteArray(); });
    dormant::Wizard2::setReplyTimeLimitMs(200);
    auto w = openAt(registration.port());
    clickAndWait(*w, 1);
    // The server hears the request on its own turn of the event loop.
    ASSERT_TRUE(waits::until([&] { return registration.requests.size() == 1; }));
    expectMessage(dialogs.calls()[0],
                  QStringLiteral("대상 서버에 접속할 수 없습니다. 인터넷 접속 환경 혹은 수강신청 기간을 확인해 주세요."),
                  QStringLiteral("접속 에러"), MsgButtons::OK, MsgIcon::Critical);
    EXPECT_EQ(w->Label->text(), QStringLiteral("대상 서버에 접속할 수 없습니다."));
    EXPECT_EQ(w->timedownbar->value(), 0);
    // A check that failed leaves no offset behind.
    EXPECT_FALSE(w->sync().offsetMs());
}

TEST_F(ClockCheckTest, AReplyWithoutDateEndsTheCheckWithNothingRecorded)
{
    // The response is complete and valid apart from carrying no Date header. It gets its own box
    // and label, distinct from those for a server that cannot be reached.
    ClockServer registration([](int) { return QByteArray("HTTP/1.1 200 OK\r\nServer: x\r\nContent-Length: 0\r\n\r\n"); });
    auto w = openAt(registration.port());
    clickAndWait(*w, 1);
    expectMessage(dialogs.calls()[0], QStringLiteral("대상 서버의 응답에서 시각 정보를 찾을 수 없습니다. 다시 시도해 주세요."),
                  QStringLiteral("접속 에러"), MsgButtons::OK, MsgIcon::Critical);
    EXPECT_EQ(w->Label->text(), QStringLiteral("대상 서버의 시각 정보를 읽을 수 없습니다."));
    EXPECT_EQ(w->timedownbar->value(), 0);
    EXPECT_FALSE(w->sync().offsetMs());
    // The state is back at 0 after the failure, just as the bar is.
    EXPECT_EQ(w->sync().syncstate, 0);
}

} // namespace
