// A calendar file's events as a calendar program reads and shows them, read by libical (an
// independent reader of the files the calendar export writes): title, place, start and end in
// Seoul time ("Mon 09:00"), in the file's order.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <libical/ical.h>

#include <memory>
#include <ostream>

namespace calendarevents {

struct Event {
    QString summary, location, start, end;
    bool operator==(const Event &) const = default;
};

inline void PrintTo(const Event &e, std::ostream *os)
{
    *os << e.summary.toStdString() << " @" << e.location.toStdString() << " " << e.start.toStdString() << "~"
        << e.end.toStdString();
}

inline QString inSeoul(const icaltimetype &t)
{
    const icaltimetype utc = icaltime_convert_to_zone(t, icaltimezone_get_utc_timezone());
    const QDateTime at(QDate(utc.year, utc.month, utc.day), QTime(utc.hour, utc.minute), QTimeZone::utc());
    return at.toOffsetFromUtc(9 * 3600).toString(QStringLiteral("ddd HH:mm"));
}

// Nothing when the bytes are no calendar.
inline QList<Event> read(const QByteArray &bytes)
{
    struct Free {
        void operator()(icalcomponent *c) const { icalcomponent_free(c); }
    };
    const std::unique_ptr<icalcomponent, Free> calendar(icalparser_parse_string(bytes.constData()));
    QList<Event> out;
    if (!calendar)
        return out;
    for (icalcomponent *e = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT))
        out << Event{QString::fromUtf8(icalcomponent_get_summary(e)), QString::fromUtf8(icalcomponent_get_location(e)),
                     inSeoul(icalcomponent_get_dtstart(e)), inSeoul(icalcomponent_get_dtend(e))};
    return out;
}

} // namespace calendarevents
