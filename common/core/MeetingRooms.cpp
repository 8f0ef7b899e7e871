/*
 * Finds the first meeting of a time text that overlaps the given rows on a weekday, and picks that
 * index from the comma-separated rooms; an index of -1 gives the whole room text.
 */
#include "common/core/MeetingRooms.h"

#include <QStringList>

namespace common {

int MeetingRooms::meetingAt(int weekday, long long first, long long last) const
{
    for (qsizetype i = 0; i < m_meetings.size(); ++i) {
        const Meeting &m = m_meetings.at(i);
        if (m.weekday == weekday && m.first <= last && first <= m.last)
            return int(i);
    }
    return -1;
}

QString roomOfMeeting(const QString &rooms, int index)
{
    if (!rooms.contains(QLatin1Char(',')))
        return rooms;
    const QStringList list = rooms.split(QLatin1Char(','));
    return index >= 0 && index < list.size() ? list.at(index) : rooms;
}

} // namespace common
