/*
 * Drives ClockSync and its two helpers, clockRequest and replyDate, with HTTP replies built as
 * strings and a PC time that is passed in, so the tests themselves open no connection. A sync
 * begins with begin(), then takes one reply() per exchange; the Outcome tells the steps to show, a
 * pause, and through `again` whether another request is due. State is carried between exchanges in
 * the object's public members (syncstate, synccount, the server and PC times), which the tests
 * read and in one place set directly. offsetMs() and finalText() are read after the replies they
 * depend on.
 */
#include "dormant/core/ClockSync.h"

#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using dormant::ClockSync;
using dormant::SyncStep;
using Phase = ClockSync::Phase;

// Puts Date straight after the status line: 17 characters of status line and 6 of "Date: " come
// first, so the value ends well within the first hundred characters. The C locale keeps the day
// and month names English on any machine. The format has whole seconds, so milliseconds in `utc`
// are dropped.
QString dateReply(const QDateTime &utc)
{
    return QStringLiteral("HTTP/1.1 200 OK\r\nDate: ")
           + QLocale::c().toString(utc.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss"))
           + QStringLiteral(" GMT\r\nServer: test\r\nContent-Length: 0\r\n\r\n");
}

QDateTime gmt(int h, int m, int s)
{
    return QDateTime(QDate(2026, 12, 12), QTime(h, m, s), QTimeZone::utc());
}

// The PC clock of the tests: a local time with a fraction of a second.
const QDateTime kPc(QDate(2026, 12, 12), QTime(20, 15, 30, 300));

TEST(ClockSync, RequestIsTheThreeLinesAlone)
{
    EXPECT_EQ(dormant::clockRequest(QStringLiteral("sugang.example.ac.kr")),
              QByteArray("GET /sugang/JACC110.do HTTP/1.1\r\nHost: sugang.example.ac.kr\r\n\r\n"));
}

TEST(ClockSync, DateHeaderIsReadFromTheFirstHundredCharacters)
{
    const auto date = dormant::replyDate(dateReply(gmt(15, 4, 5)));
    ASSERT_TRUE(date);
    EXPECT_EQ(std::tuple(date->hour, date->minute, date->second), std::tuple(15, 4, 5));
    EXPECT_EQ(date->utc, gmt(15, 4, 5));

    // 17 characters of status line, 11 of "X-Padding: " and 80 of filler make 108, so the Date
    // header starts after the hundredth character.
    const QString late = QStringLiteral("HTTP/1.1 200 OK\r\nX-Padding: ") + QString(80, QLatin1Char('x'))
                         + QStringLiteral("\r\nDate: Sat, 12 Dec 2026 15:04:05 GMT\r\n\r\n");
    // Here Date starts in time but is cut: 17 + 3 + 55 + 2 + 6 = 83 characters stand before the
    // value, and the 17 that still fit are "Sat, 12 Dec 2026 ", without the time.
    const QString cut = QStringLiteral("HTTP/1.1 200 OK\r\nX: ") + QString(55, QLatin1Char('x'))
                        + QStringLiteral("\r\nDate: Sat, 12 Dec 2026 15:04:05 GMT\r\n\r\n");
    // Besides the two long replies, these must be refused: no Date at all, a lower-case header
    // name, a one-digit minute, a day that does not exist, a date broken off, and a null string.
    for (const QString &reply : {QStringLiteral("HTTP/1.1 200 OK\r\nServer: x\r\n\r\n"),
                                 QStringLiteral("HTTP/1.1 200 OK\r\ndate: Sat, 12 Dec 2026 15:04:05 GMT\r\n\r\n"),
                                 QStringLiteral("HTTP/1.1 200 OK\r\nDate: Sat, 12 Dec 2026 15:4:05 GMT\r\n\r\n"),
                                 QStringLiteral("HTTP/1.1 200 OK\r\nDate: Sat, 31 Feb 2026 15:04:05 GMT\r\n\r\n"),
                                 QStringLiteral("HTTP/1.1 200 OK\r\nDate: Sat, 12 Dec"), late, cut, QString()})
        EXPECT_FALSE(dormant::replyDate(reply)) << reply.toStdString();
}

TEST(ClockSync, StepsFollowTheExchange)
{
    ClockSync sync;
    const SyncStep expected[3][4] = {
        {{"대상 서버에 접속을 시도합니다.", 5}, {"대상 서버에 접속했습니다.", 10},
         {"대상 서버에 시각 정보를 요청합니다.", 20}, {"대상 서버의 시각 정보를 수신합니다.", 30}},
        {{"오차를 줄이기 위해 대상 서버와 통신 중입니다.", 45}, {"대상 서버에 접속했습니다.", 50},
         {"대상 서버에 시각 정보를 요청합니다.", 60}, {"대상 서버의 시각 정보를 수신합니다.", 70}},
        {{"오차를 줄이기 위해 대상 서버와 통신 중입니다.", 80}, {"대상 서버에 접속했습니다.", 85},
         {"대상 서버에 시각 정보를 요청합니다.", 85}, {"대상 서버의 시각 정보를 수신합니다.", 90}},
    };
    // The rows follow syncstate and the columns the Phase values 0 to 3, so reordering the enum
    // breaks this table. In the last row connected and requesting share bar 85.
    for (int s = 0; s < 3; ++s) {
        sync.syncstate = s;
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(sync.step(Phase(p)), expected[s][p]) << s << " " << p;
    }
}

TEST(ClockSync, ServerTimeIsGmtPlusNineOnThePcDate)
{
    struct Case {
        QDateTime reply;
        int hour, minute, second;
    };
    // Nine hours are added and a full day taken off: 15 + 9 = 24 gives 0, 23 + 9 = 32 gives 8, and
    // 14 + 9 = 23 stays.
    const Case cases[] = {{gmt(15, 4, 5), 0, 4, 5}, {gmt(23, 59, 59), 8, 59, 59}, {gmt(14, 0, 0), 23, 0, 0}};
    for (const Case &c : cases) {
        ClockSync sync;
        sync.begin();
        const ClockSync::Outcome out = sync.reply(dateReply(c.reply), kPc);
        ASSERT_TRUE(out.readable);
        EXPECT_EQ(std::tuple(sync.serverhour, sync.serverminute, sync.serversecond),
                  std::tuple(c.hour, c.minute, c.second));
        EXPECT_EQ(std::tuple(sync.pchour, sync.pcminute, sync.pcsecond), std::tuple(20, 15, 30));
        // The offset compares the two instants, not the wrapped hours, so an hour of 0 here does
        // not move it by a day.
        EXPECT_EQ(sync.offsetMs(), kPc.msecsTo(c.reply));
        EXPECT_EQ(out.steps, (QList<SyncStep>{{"대상 서버와 사용자 PC 시각을 같게 합니다.", 40}}));
        EXPECT_TRUE(out.again);
    }
}

// Runs a whole sync against replies made by `server` from the exchange's number; the PC clock
// stands still. Gives the number of exchanges.
int runSync(ClockSync &sync, const std::function<QDateTime(int)> &server, QList<ClockSync::Outcome> *outcomes)
{
    sync.begin();
    // The limit of 20 turns a sync that never ends into a result of -1 instead of a hanging test.
    for (int exchange = 1; exchange <= 20; ++exchange) {
        const ClockSync::Outcome out = sync.reply(dateReply(server(exchange)), kPc);
        outcomes->append(out);
        if (!out.again)
            return exchange;
    }
    return -1;
}

TEST(ClockSync, AnAgreeingCheckEndsTheSyncAfterTwoRequests)
{
    ClockSync sync;
    QList<ClockSync::Outcome> outcomes;
    const QDateTime server = kPc.toUTC().addSecs(3600 + 7);
    EXPECT_EQ(runSync(sync, [&](int) { return server; }, &outcomes), 2);
    EXPECT_TRUE(outcomes.last().finished);
    EXPECT_EQ(outcomes.last().steps, (QList<SyncStep>{{"오차를 보정하여 시각을 동기화하고 있습니다.", 95},
                                                      {"시각 동기화가 완료되었습니다.", 100}}));
    EXPECT_EQ(sync.syncstate, 2);
    // The offset server - PC: an hour and seven seconds, less the PC's fraction of a second.
    EXPECT_EQ(sync.offsetMs(), (3600 + 7) * 1000 - 300);
}

TEST(ClockSync, FiveDisagreeingCorrectionsAreFollowedByASixthThatEnds)
{
    ClockSync sync;
    QList<ClockSync::Outcome> outcomes;
    // Every reply a second on from the last: no check or correction ever agrees.
    const QDateTime first = kPc.toUTC().addSecs(-20);
    // Eight exchanges: the first reply, the check that disagrees, five corrections that disagree
    // and the sixth that ends. The pause of 150 ms belongs to the five, and synccount stops at 5.
    EXPECT_EQ(runSync(sync, [&](int n) { return first.addSecs(n); }, &outcomes), 8);
    QList<int> bars, pauses;
    for (const ClockSync::Outcome &o : outcomes) {
        bars << o.steps.first().bar;
        pauses << o.pauseMs;
    }
    EXPECT_EQ(bars, (QList<int>{40, 75, 75, 75, 75, 75, 75, 95}));
    EXPECT_EQ(pauses, (QList<int>{0, 0, 150, 150, 150, 150, 150, 0}));
    EXPECT_EQ(sync.synccount, 5);
    EXPECT_TRUE(outcomes.last().finished);
}

TEST(ClockSync, FinalBoxShowsBothTimesAndTheOffsetAndLeavesTheClock)
{
    ClockSync sync;
    QList<ClockSync::Outcome> outcomes;
    // 15:04:05 GMT twice: the agreeing check keeps hour 24, a time of the next day.
    ASSERT_EQ(runSync(sync, [](int) { return gmt(15, 4, 5); }, &outcomes), 2);
    // The first reply turned 15 + 9 into 0; the agreeing check leaves 24, which finalText() must
    // still print as 오전 12.
    EXPECT_EQ(sync.serverhour, 24);
    const QString text = sync.finalText();
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("원래 사용자 PC 시각 : 오후 8:15:30"));
    EXPECT_EQ(lines[2], QStringLiteral("대상 서버 시각 :  오전 12:04:05"));
    EXPECT_EQ(lines[4], QStringLiteral("대상 서버 시각 - 사용자 PC 시각 : ") + QString::number(qRound64(kPc.msecsTo(gmt(15, 4, 5)) / 1000.0)) + QStringLiteral("초"));
    EXPECT_EQ(lines[6], dormant::clockLeftAloneText());
    EXPECT_FALSE(text.contains(QStringLiteral("바뀌었습니다")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\r\n또, 가급적이면 위의 두 시각이 동일하게 나타날 때까지 시간 동기화를 다시 실행해 주십시오.")));
}

TEST(ClockSync, AReplyWithoutDateRecordsNothing)
{
    ClockSync sync;
    sync.begin();
    ASSERT_TRUE(sync.reply(dateReply(gmt(10, 0, 0)), kPc).readable);
    const auto offset = sync.offsetMs();
    // The PC time is 5 seconds later than in the first exchange, so an unreadable reply that still
    // recorded it would shift the offset.
    const ClockSync::Outcome out = sync.reply(QStringLiteral("HTTP/1.1 200 OK\r\n\r\n"), kPc.addSecs(5));
    EXPECT_FALSE(out.readable);
    EXPECT_TRUE(out.steps.isEmpty());
    EXPECT_FALSE(out.again);
    EXPECT_EQ(sync.syncstate, 1);
    EXPECT_EQ(sync.offsetMs(), offset);
    EXPECT_EQ(sync.serverhour, 19);
}

} // namespace
