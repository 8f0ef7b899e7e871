// The campus-zone map of the "RUVAR UZIR!" window: for each of eleven zones, how many of the
// timetable's courses meet there, on which days, and the list shown while the pointer rests on it.
#pragma once

#include <QString>

#include <array>
#include <span>

namespace search {

// One label of the map: its zone code and its place, in pixels from the picture's top left
// corner. Its zone's letter stands in the room above it, inside the same zone.
struct ZoneLabelPlace {
    const char16_t *zone;
    int x, y;
};
inline constexpr int kZoneLabels = 11;
// Room for the widest caption, "15개 강의" over all six day letters, in the interface font; the
// labels stand apart, so that no caption runs into another or onto a zone's letter.
inline constexpr int kZoneLabelWidth = 62, kZoneLabelHeight = 27; // pixels
inline constexpr int kZoneLetterRoom = 16;                       // pixels above a label
// zone1(0) to zone1(10), in index order.
std::span<const ZoneLabelPlace> zoneLabelPlaces();

// One row of the timetable list as the map reads it: name, time text and rooms.
struct TimetableRow {
    QString name, time, rooms;
};

class ZoneMap
{
public:
    // Every label hidden, "0개 강의" and a line break, an empty list.
    ZoneMap();

    // Whether the timetable is counted at all: at least one real course placed and one row.
    static bool counts(int choclass, int rows);

    // Counts one row for the zone of its first room; a row without times ("null") or whose
    // first room lies outside the zone table is not counted. The label counted, or -1.
    int count(const TimetableRow &row);

    QString caption(int label) const;
    QString tag(int label) const { return m_labels[size_t(label)].tag; }
    bool shown(int label) const { return m_labels[size_t(label)].count > 0; }

private:
    struct Label {
        int count = 0;
        QString texts; // time and room texts of the courses counted, searched for day letters
        QString tag;
    };
    std::array<Label, kZoneLabels> m_labels{};
};

// The notice under the course-condition frame: as designed, or dated by the catalogue's last
// import time, quoted whole.
QString designNotice();
QString catalogueNotice(const QString &logtime);

} // namespace search
