// The clock rules of the older runs: the probe deadline, its wait, and the closed hours.
#include "dormant/core/Clock.h"

#include "platform/core/Probe.h"
#include "platform/core/Runtime.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

using namespace dormant;

QDateTime at(int y, int m, int d, int h, int min, int s, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms));
}

// A scripted time of day, and a monotonic clock that moves 50 ms at each pump.
class ScriptedClocks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::setMonotonicClock([this] { return monotonic; });
        platform::setPumpHook([this] {
            // Real socket events are still delivered at each pump, so a connection can succeed or
            // fail while time itself is scripted.
            QCoreApplication::processEvents();
            monotonic += 50;
            ++pumps;
        });
    }
    // The hooks hold a pointer to this fixture, so they are cleared before it is destroyed; a
    // later test would otherwise call into a dead object.
    void TearDown() override
    {
        platform::setMonotonicClock({});
        platform::setPumpHook({});
        platform::setClock({});
    }
    void wallClock(const QDateTime &t)
    {
        platform::setClock([t] { return t; });
    }

    qint64 monotonic = 1000;
    int pumps = 0;
};

TEST(TimeToQuit, RoundsTheTimeOfDayHalfToEvenThenAdds)
{
    const QDate day(2014, 3, 4);
    struct Case {
        int ms;
        int expected;
    };
    // 100500 ms is 100.5 s, which rounds to 100 and gives 102, while 101.5 s rounds to 102 and
    // gives 104. The last case rounds 86399.5 up to 86400 and gives 86402: the deadline runs past
    // the end of the day and does not wrap.
    for (const Case c : {Case{100500, 102}, Case{101500, 104}, Case{100600, 103}, Case{100499, 102},
                         Case{0, 2}, Case{86399500, 86402}}) {
        const QDateTime t(day, QTime::fromMSecsSinceStartOfDay(c.ms));
        EXPECT_EQ(TimeToQuit(2, t), c.expected) << c.ms;
    }
    // Without a second argument the time of day comes from the platform clock.
    platform::setClock([day] { return QDateTime(day, QTime::fromMSecsSinceStartOfDay(101500)); });
    EXPECT_EQ(TimeToQuit(2), 104);
    platform::setClock({});
}

TEST(ClosedWindow, ReasonFollowsTheWeekdayAndTheTwelveHourClock)
{
    const QString closed = QStringLiteral("지금은 온새미대학교 학사행정 서버가 닫혀있는 시간입니다. 일요일 오전 이후에 다시 시도해 주세요.");
    const QString general =
        QStringLiteral("일시적인 오류 혹은 서버에 접속할 수 없는 환경이거나 서버가 닫혀있습니다. 나중에 다시 시도해 주세요.");
    // 8 June 2014 is a Sunday, 7 June a Saturday.
    struct Case {
        QDateTime when;
        bool isClosed;
    };
    // The hour is taken as a twelve-hour clock shows it. Half past midnight on Sunday reads as 12,
    // so it is not before 10 and does not count as closed, while 12:30 on Saturday reads as 12 and
    // does. The Monday and Friday rows get the general reason.
    const Case cases[] = {
        {at(2014, 6, 8, 9, 59, 59), true},  {at(2014, 6, 8, 10, 0, 0), false},
        {at(2014, 6, 8, 0, 30, 0), false},  {at(2014, 6, 8, 23, 30, 0), false},
        {at(2014, 6, 7, 23, 0, 0), true},   {at(2014, 6, 7, 22, 59, 59), false},
        {at(2014, 6, 7, 12, 30, 0), true},  {at(2014, 6, 7, 9, 0, 0), false},
        {at(2014, 6, 9, 3, 0, 0), false},   {at(2014, 6, 13, 23, 30, 0), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(closedReason(c.when), c.isClosed ? closed : general) << c.when.toString().toStdString();
    EXPECT_EQ(closedMessage(at(2014, 6, 8, 9, 0, 0)),
              QStringLiteral("온새미대학교 학사행정 서버에 접속이 되지 않습니다.\r\n\r\n") + closed);
}

TEST_F(ScriptedClocks, ARefusedProbeEndsAfterAboutTwoSecondsAlsoJustBeforeMidnight)
{
    // A port nobody listens on: the connection is refused at once, and the wait still runs out.
    QTcpServer closedPort;
    // Port 0 lets the system choose a free port; closing the listener then leaves a number that
    // refuses connections.
    ASSERT_TRUE(closedPort.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closedPort.serverPort();
    closedPort.close();

    // The first start leaves 43202 - 43200.5 = 1.5 s to wait. The second has its deadline at
    // 86401, which no time of day ever reaches, yet has to end after 2 s.
    for (const QDateTime &t : {at(2014, 6, 3, 12, 0, 0, 500), at(2014, 6, 3, 23, 59, 59)}) {
        // The wall clock stands still during the wait, so only the monotonic clock can bring it to
        // an end.
        wallClock(t);
        platform::TcpProbe probe;
        probe.connectTo(QStringLiteral("127.0.0.1"), port);
        const qint64 start = monotonic;
        EXPECT_FALSE(probeWait(TimeToQuit(2), [&probe] { return probe.connected(); }));
        const qint64 waited = monotonic - start;
        EXPECT_GE(waited, 1500) << t.toString().toStdString();
        EXPECT_LE(waited, 2600) << t.toString().toStdString();
    }
}

TEST_F(ScriptedClocks, AnAnsweringServerEndsTheWaitAtOnce)
{
    wallClock(at(2014, 6, 3, 23, 59, 59));
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    platform::TcpProbe probe;
    probe.connectTo(QStringLiteral("127.0.0.1"), server.serverPort());
    const qint64 start = monotonic;
    // Real pumps serve the socket; the scripted clock would run out only after 40 of them.
    platform::setPumpHook([this] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // At 1 ms a pump the 2000 ms limit is some 2000 pumps away, which leaves the connection
        // real time to complete.
        monotonic += 1;
    });
    EXPECT_TRUE(probeWait(TimeToQuit(2), [&probe] { return probe.connected(); }));
    // Staying under the limit shows that the connection ended the wait and not the deadline.
    EXPECT_LT(monotonic - start, 2000);
    EXPECT_TRUE(probe.connected());
}

TEST(ProbeWait, TimeLeftIsCountedFromTheTimeOfDay)
{
    EXPECT_EQ(msUntilPast(102, at(2014, 6, 3, 0, 1, 40, 500)), 1500);
    EXPECT_EQ(msUntilPast(86401, at(2014, 6, 3, 23, 59, 59)), 2000);
    // A deadline already behind the time of day leaves 0, not a negative wait.
    EXPECT_EQ(msUntilPast(10, at(2014, 6, 3, 0, 0, 11)), 0);
}

} // namespace
