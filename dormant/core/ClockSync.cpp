/*
 * Writes the request of the clock check, reads the time from the reply and drives the exchanges
 * until the final box. A run starts with begin(); each reply then goes to reply(), which moves
 * syncstate, records the offset and tells the caller whether another exchange follows. step() only
 * reads syncstate to choose a label and bar value. finalText() reads what the replies left in the
 * public fields and in m_offsetMs.
 */
#include "dormant/core/ClockSync.h"

#include "common/core/Text.h"

#include <QTimeZone>

#include <cmath>

namespace dormant {

QByteArray clockRequest(const QString &host)
{
    return "GET /sugang/JACC110.do HTTP/1.1\r\nHost: " + host.toLatin1() + "\r\n\r\n";
}

namespace {

// Two decimal digits at pos, or -1.
int twoDigits(const QString &s, qsizetype pos)
{
    // The length test comes first, so the two index reads stay inside the string.
    if (pos + 2 > s.size() || !s[pos].isDigit() || !s[pos + 1].isDigit())
        return -1;
    return s[pos].digitValue() * 10 + s[pos + 1].digitValue();
}

int monthOf(const QString &name)
{
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 0; m < 12; ++m)
        if (name == QLatin1String(months[m]))
            return m + 1;
    return 0;
}

// A time of day in the Korean regional form, "오후 3:04:05".
QString timeText(int hour, int minute, int second)
{
    // The date is only a carrier, and mid(11) cuts it off with the blank after it. The hour must
    // be 0 to 23, which is why finalText takes 24 off a later hour first.
    return txt::koreanDateTime(QDateTime(QDate(2000, 1, 1), QTime(hour, minute, second))).mid(11);
}

QString offsetText(qint64 ms)
{
    // Halves round away from zero: 2500 ms shows as +3 and -2500 ms as -3. Zero gets no sign.
    const qint64 seconds = std::llround(double(ms) / 1000.0);
    return (seconds > 0 ? QStringLiteral("+") : QString()) + QString::number(seconds) + QStringLiteral("초");
}

const QString kExchanging = QStringLiteral("오차를 줄이기 위해 대상 서버와 통신 중입니다.");

} // namespace

std::optional<ReplyDate> replyDate(const QString &reply)
{
    // "Date: Sat, 12 Dec 2026 15:04:05 GMT": the time is the 24th to 31st character from "D".
    const QString head = reply.left(100);
    const qsizetype d = head.indexOf(QLatin1String("Date"));
    // The 31 characters end with the seconds, so " GMT" may lie beyond the first 100; the field is
    // therefore cut from reply and not from head.
    if (d < 0 || d + 31 > head.size())
        return std::nullopt;
    const QString field = reply.mid(d, 35);
    if (field.size() < 35 || !field.startsWith(QLatin1String("Date: ")) || field.mid(9, 2) != QLatin1String(", ")
        || field[13] != QLatin1Char(' ') || field[17] != QLatin1Char(' ') || field[22] != QLatin1Char(' ')
        || field[25] != QLatin1Char(':') || field[28] != QLatin1Char(':') || field.mid(31) != QLatin1String(" GMT"))
        return std::nullopt;
    const int day = twoDigits(field, 11);
    const int month = monthOf(field.mid(14, 3));
    const int year = field.mid(18, 4).toInt();
    ReplyDate r;
    r.hour = twoDigits(field, 23);
    r.minute = twoDigits(field, 26);
    r.second = twoDigits(field, 29);
    const QDate date(year, month, day);
    const QTime time(r.hour, r.minute, r.second);
    // The parts need no checks of their own: bad digits give -1, an unknown month 0 and an
    // unreadable year 0, and each makes the date or the time invalid.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    r.utc = QDateTime(date, time, QTimeZone::utc());
    return r;
}

SyncStep ClockSync::step(Phase phase) const
{
    // Rows follow the order of Phase and columns follow syncstate, so a new or moved Phase needs
    // its row here. Request in the second exchange gives 60.
    static const int bars[4][3] = {{5, 45, 80}, {10, 50, 85}, {20, 60, 85}, {30, 70, 90}};
    // syncstate is a public field, so the clamp keeps the index inside the table.
    const int s = std::clamp(syncstate, 0, 2);
    const int bar = bars[int(phase)][s];
    switch (phase) {
    case Phase::Start:
        return {s == 0 ? QStringLiteral("대상 서버에 접속을 시도합니다.") : kExchanging, bar};
    case Phase::Connected:
        return {QStringLiteral("대상 서버에 접속했습니다."), bar};
    case Phase::Request:
        return {QStringLiteral("대상 서버에 시각 정보를 요청합니다."), bar};
    case Phase::Reply:
        return {QStringLiteral("대상 서버의 시각 정보를 수신합니다."), bar};
    }
    return {};
}

void ClockSync::begin()
{
    // State 0 makes the next readable reply store the PC's time afresh, so the pc fields need no
    // reset here.
    syncstate = 0;
    synccount = 0;
    m_offsetMs.reset();
}

ClockSync::Outcome ClockSync::reply(const QString &text, const QDateTime &pcNow)
{
    Outcome out;
    const std::optional<ReplyDate> date = replyDate(text);
    if (!date) {
        // An unreadable reply leaves the state, the count and the offset as they were, and sets
        // neither again nor finished.
        out.readable = false;
        return out;
    }
    const int h = date->hour + 9;
    serverhour = h;
    serverminute = date->minute;
    const int s = date->second;
    // The PC's second as the server would read it: the PC clock moved by the recorded offset.
    const int p = pcNow.addMSecs(m_offsetMs.value_or(0)).toUTC().time().second();

    // An agreeing check goes straight to state 2 and keeps the recorded offset, so the switch
    // below ends the sync in this same call.
    if (syncstate == 1 && s == p) {
        syncstate = 2;
    } else {
        // A disagreeing correction falls back to state 1, and the switch then asks for one more
        // exchange. The count limits this to five: if no second ever agrees, the sync ends with
        // the eighth readable reply, after one first exchange, one check, five repeats and a last
        // one.
        if (syncstate == 2 && synccount < 5 && s != p) {
            syncstate = 1;
            ++synccount;
            out.pauseMs = 150;
        }
        serversecond = s;
        if (h > 23)
            serverhour = h - 24;
        // Only the first exchange stores the PC's time, so the final box shows the clock as it
        // stood before the sync.
        if (syncstate == 0) {
            const QTime before = pcNow.time();
            pchour = before.hour();
            pcminute = before.minute();
            pcsecond = before.second();
        }
        // Where the clock used to be set: the offset is recorded, the clock left alone.
        m_offsetMs = pcNow.msecsTo(date->utc);
    }

    // The switch works on the state the branch above left, not on the one the call began with.
    switch (syncstate) {
    case 0:
        out.steps = {{QStringLiteral("대상 서버와 사용자 PC 시각을 같게 합니다."), 40}};
        syncstate = 1;
        out.again = true;
        break;
    case 1:
        out.steps = {{QStringLiteral("대상 서버와 사용자 PC 시각의 차이를 보정합니다."), 75}};
        syncstate = 2;
        out.again = true;
        break;
    default:
        out.steps = {{QStringLiteral("오차를 보정하여 시각을 동기화하고 있습니다."), 95},
                     {QStringLiteral("시각 동기화가 완료되었습니다."), 100}};
        out.finished = true;
        break;
    }
    return out;
}

QString clockLeftAloneText()
{
    return QStringLiteral("사용자 PC 시각은 바꾸지 않았습니다. (대상 서버 시각과의 차이만 기록함)");
}

QString ClockSync::finalText() const
{
    // An hour of 24 or more (an agreeing check keeps the reply's hour plus 9) is a time of the
    // next day; the box shows its time of day after a blank, as it always has.
    const QString server = serverhour >= 24 ? QLatin1Char(' ') + timeText(serverhour - 24, serverminute, serversecond)
                                            : timeText(serverhour, serverminute, serversecond);
    const QString br = QStringLiteral("\r\n");
    return QStringLiteral("원래 사용자 PC 시각 : ") + timeText(pchour, pcminute, pcsecond) + br + br
           + QStringLiteral("대상 서버 시각 : ") + server + br + br
           + QStringLiteral("대상 서버 시각 - 사용자 PC 시각 : ") + offsetText(m_offsetMs.value_or(0)) + br + br
           + clockLeftAloneText() + br + br
           + QStringLiteral("단, 서버에 접속하는데 걸리는 시간 때문에 오차가 생길 수 있음을 주의해 주세요.") + br + br + br
           + QStringLiteral("※ 즉, 이 시스템 시각은 실제 수강신청 시 정확성을 보장하지 않습니다.") + br + br
           + QStringLiteral("또, 가급적이면 위의 두 시각이 동일하게 나타날 때까지 시간 동기화를 다시 실행해 주십시오.");
}

} // namespace dormant
