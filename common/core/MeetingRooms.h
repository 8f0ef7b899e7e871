// Which room a meeting of a course takes: the i-th meeting of its time text takes the i-th room
// of its room text, wherever the meeting is shown (a block, an event) and whether or not the
// meetings before it have a block.
#pragma once

#include "common/core/TimeText.h"

#include <QString>
#include <QVector>

namespace common {

// The meetings of a course's time text, in the order its rooms are written.
class MeetingRooms
{
public:
    MeetingRooms() = default;
    explicit MeetingRooms(const QString &timeText) : m_meetings(meetingsOf(timeText)) {}

    // The number (from 0) of the meeting that a block or an event on `weekday` over rows
    // first..last stands for: the first meeting of that day whose rows meet them; -1 when none
    // does. A block of two touching meetings joined stands for the first of them.
    int meetingAt(int weekday, long long first, long long last) const;

private:
    QVector<Meeting> m_meetings;
};

// The room of meeting `index` of a `roomtext`: a text without "," is every meeting's room; of a
// list, the entry at `index`, or the whole text when there is none there.
QString roomOfMeeting(const QString &rooms, int index);

} // namespace common
