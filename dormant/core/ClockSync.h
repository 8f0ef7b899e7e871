// The registration wizard's clock check: the request sent to the registration server, the time
// read from its reply's Date header, and the exchanges from the first one to the final box.
//
// The check never sets the machine's clock. Where an exchange would have set it, it records the
// offset server - PC instead, and the exchanges after it compare the server's seconds with the
// PC clock plus that offset, so the sequence of exchanges, texts and bar values stays the same.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace dormant {

// The three lines sent once per exchange, each ended by CR LF; no other header.
QByteArray clockRequest(const QString &host);

// The Date header of a reply: found (exact case) within its first 100 characters, the 31
// characters from its "D" within them too, in the fixed form "Date: Sat, 12 Dec 2026 15:04:05
// GMT". Nothing when the reply holds no such header.
struct ReplyDate {
    int hour = 0, minute = 0, second = 0; // GMT, as the header writes them
    QDateTime utc;                        // the whole moment
};
std::optional<ReplyDate> replyDate(const QString &reply);

// What the label and the bar show.
struct SyncStep {
    QString label;
    int bar = 0;
    bool operator==(const SyncStep &) const = default;
};

class ClockSync
{
public:
    enum class Phase { Start, Connected, Request, Reply };
    // The text and value of a phase of the current exchange.
    SyncStep step(Phase phase) const;

    // The click: every sync starts over at the first exchange and forgets what an earlier one
    // recorded.
    void begin();

    struct Outcome {
        bool readable = true;   // false: no Date header; nothing was recorded
        int pauseMs = 0;        // a pause before the steps (a disagreeing correction)
        QList<SyncStep> steps;  // shown after the exchange, in order
        bool again = false;     // another exchange follows, after a pause of 200 ms
        bool finished = false;  // the sync is over; the final box follows
    };
    // The reply of the current exchange, read when the PC clock showed pcNow.
    Outcome reply(const QString &text, const QDateTime &pcNow);

    // The final box: the PC's time before the sync, the server's time (GMT + 9), the offset, and
    // that the PC clock was left alone.
    QString finalText() const;

    // server - PC in milliseconds, as the last exchange that would have set the clock found it.
    std::optional<qint64> offsetMs() const { return m_offsetMs; }

    int syncstate = 0;    // 0 first exchange, 1 check, 2 correction
    int synccount = 0;    // disagreeing corrections so far, 0 to 5
    int serverhour = 0, serverminute = 0, serversecond = 0;
    int pchour = 0, pcminute = 0, pcsecond = 0;

private:
    std::optional<qint64> m_offsetMs;
};

// The box's sentence that replaces the old one about the changed clock.
QString clockLeftAloneText();

} // namespace dormant
