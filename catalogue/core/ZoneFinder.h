// The campus zone of a room: its building looked up in a fixed table of building prefixes.
#pragma once

#include <QString>
#include <span>

namespace catalogue {

// One building or sub-building of the table. Buildings below 100 are written both ways by
// the server ("43-" and "043-"), so their entry carries both prefixes; the second is null
// for the others.
struct ZoneEntry
{
    const char16_t *zone;
    const char16_t *prefix;
    const char16_t *paddedPrefix;
};

// A zone code and the caption under which the zone filter offers it.
struct ZoneCaption
{
    const char16_t *zone;
    const char16_t *caption;
};

std::span<const ZoneEntry> zoneTable();
// The twelve codes, "A" to "I-2" and "U" (no zone), in the order the filter offers them.
std::span<const ZoneCaption> zoneCaptions();

// The zone code of the first room of a room text ("301-118,043-101" -> "F"); "U" when the
// text begins with no building of the table. A pure lookup: it never pumps; the loops that call
// it pump once a frame.
QString zonefinder(const QString &room);

// The code the most recent zonefinder call returned; empty before the first call.
QString lastzone();

} // namespace catalogue
