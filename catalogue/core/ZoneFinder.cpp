// The campus zone table and its lookup.
#include "catalogue/core/ZoneFinder.h"


#include <QStringView>

namespace catalogue {

namespace {

// In test order, grouped by zone. Every prefix ends in "-", so a room matches at most its
// building and that building's sub-building, which always share a zone.
constexpr ZoneEntry kZones[] = {
    {u"H", u"1-", u"001-"},
    {u"H", u"2-", u"002-"},
    {u"H", u"3-", u"003-"},
    {u"H", u"4-", u"004-"},
    {u"H", u"5-", u"005-"},
    {u"H", u"6-", u"006-"},
    {u"H", u"7-", u"007-"},
    {u"H", u"8-", u"008-"},
    {u"H", u"9-", u"009-"},
    {u"H", u"10-", u"010-"},
    {u"H", u"11-", u"011-"},
    {u"H", u"10-1-", u"010-1-"},
    {u"H", u"12-", u"012-"},
    {u"H", u"14-", u"014-"},
    {u"H", u"61-", u"061-"},
    {u"B", u"15-", u"015-"},
    {u"B", u"16-", u"016-"},
    {u"B", u"17-", u"017-"},
    {u"B", u"83-", u"083-"},
    {u"B", u"84-", u"084-"},
    {u"I-1", u"57-", u"057-"},
    {u"I-1", u"58-", u"058-"},
    {u"I-1", u"59-", u"059-"},
    {u"I-1", u"70-", u"070-"},
    {u"I-2", u"49-", u"049-"},
    {u"I-2", u"50-", u"050-"},
    {u"I-2", u"51-", u"051-"},
    {u"I-2", u"52-", u"052-"},
    {u"I-2", u"53-", u"053-"},
    {u"I-2", u"54-", u"054-"},
    {u"I-2", u"55-", u"055-"},
    {u"I-2", u"52-1-", u"052-1-"},
    {u"I-2", u"82-", u"082-"},
    {u"I-2", u"140-", nullptr},
    {u"I-2", u"140-1-", nullptr},
    {u"I-2", u"220-", nullptr},
    {u"I-2", u"221-", nullptr},
    {u"I-2", u"222-", nullptr},
    {u"I-2", u"223-", nullptr},
    {u"C-2", u"13-", u"013-"},
    {u"C-2", u"20-", u"020-"},
    {u"C-2", u"21-", u"021-"},
    {u"C-1", u"22-", u"022-"},
    {u"C-1", u"23-", u"023-"},
    {u"C-1", u"24-", u"024-"},
    {u"C-1", u"25-", u"025-"},
    {u"C-1", u"26-", u"026-"},
    {u"C-1", u"27-", u"027-"},
    {u"C-1", u"28-", u"028-"},
    {u"C-1", u"25-1-", u"025-1-"},
    {u"C-1", u"56-", u"056-"},
    {u"C-1", u"73-", u"073-"},
    {u"C-1", u"102-", nullptr},
    {u"C-1", u"103-", nullptr},
    {u"C-1", u"129-", nullptr},
    {u"D", u"200-", nullptr},
    {u"D", u"201-", nullptr},
    {u"D", u"203-", nullptr},
    {u"D", u"500-", nullptr},
    {u"D", u"501-", nullptr},
    {u"D", u"502-", nullptr},
    {u"D", u"503-", nullptr},
    {u"D", u"75-1-", u"075-1-"},
    {u"D", u"504-", nullptr},
    {u"E", u"30-", u"030-"},
    {u"E", u"31-", u"031-"},
    {u"E", u"32-", u"032-"},
    {u"E", u"33-", u"033-"},
    {u"E", u"33-1-", u"033-1-"},
    {u"E", u"34-", u"034-"},
    {u"E", u"35-", u"035-"},
    {u"E", u"36-", u"036-"},
    {u"E", u"37-", u"037-"},
    {u"E", u"38-", u"038-"},
    {u"E", u"39-", u"039-"},
    {u"E", u"40-", u"040-"},
    {u"E", u"43-", u"043-"},
    {u"E", u"47-", u"047-"},
    {u"E", u"43-1-", u"043-1-"},
    {u"F", u"101-", nullptr},
    {u"F", u"131-", nullptr},
    {u"F", u"301-", nullptr},
    {u"F", u"302-", nullptr},
    {u"F", u"310-", nullptr},
    {u"F", u"311-", nullptr},
    {u"F", u"312-", nullptr},
    {u"F", u"313-", nullptr},
    {u"F", u"314-", nullptr},
    {u"F", u"330-", nullptr},
    {u"F", u"331-", nullptr},
    {u"A", u"71-", u"071-"},
    {u"A", u"71-1-", u"071-1-"},
    {u"A", u"71-2-", u"071-2-"},
    {u"A", u"80-", u"080-"},
    {u"A", u"80-1-", u"080-1-"},
    {u"A", u"85-", u"085-"},
    {u"A", u"137-", nullptr},
    {u"A", u"150-", nullptr},
    {u"A", u"151-", nullptr},
    {u"A", u"152-", nullptr},
    {u"A", u"137-1-", nullptr},
    {u"G", u"18-", u"018-"},
    {u"G", u"19-", u"019-"},
    {u"G", u"29-", u"029-"},
    {u"G", u"41-", u"041-"},
    {u"G", u"42-", u"042-"},
    {u"G", u"44-", u"044-"},
    {u"G", u"45-", u"045-"},
    {u"G", u"46-", u"046-"},
    {u"G", u"48-", u"048-"},
    {u"G", u"64-", u"064-"},
    {u"G", u"66-", u"066-"},
    {u"G", u"69-", u"069-"},
    {u"G", u"65-", u"065-"},
    {u"G", u"44-1-", u"044-1-"},
    {u"G", u"45-1-", u"045-1-"},
    {u"G", u"100-", nullptr},
    {u"G", u"104-", nullptr},
    {u"G", u"105-", nullptr},
    {u"G", u"106-", nullptr},
    {u"G", u"132-", nullptr},
    {u"G", u"135-", nullptr},
    {u"G", u"138-", nullptr},
    {u"G", u"139-", nullptr},
    {u"G", u"141-", nullptr},
    {u"G", u"142-", nullptr},
    {u"G", u"104-1-", nullptr},
    {u"G", u"139-1-", nullptr},
};

// The order here is the order of the filter, not the test order of kZones. Each zone code used in
// kZones needs one caption here, spelled the same, or its rooms would have no entry to be filtered
// by. "U" stands in no kZones entry: it is the fallback of zonefinder.
constexpr ZoneCaption kCaptions[] = {
    {u"A", u"A (체육관, 수의대 등)"},
    {u"B", u"B (사회대, 법대 등)"},
    {u"C-1", u"C-1 (자연대 등)"},
    {u"C-2", u"C-2 (생과대, 약대 등)"},
    {u"D", u"D (농생대 등)"},
    {u"E", u"E (공대 등)"},
    {u"F", u"F (301동, 302동 등)"},
    {u"G", u"G (자연대, 약대 등)"},
    {u"H", u"H (인문대, 사범대 등)"},
    {u"I-1", u"I-1 (경영대 등)"},
    {u"I-2", u"I-2 (음, 미대 등)"},
    {u"U", u"기타 강의실 미확정 등"},
};

// Shared by zonefinder, which writes it, and lastzone, which reads it. It has no lock, so both
// belong on one thread.
QString g_lastzone;

// Tests one spelling of a building against the start of the room text. The null test must come
// first: a view over a null pointer is empty, and every non-empty text starts with an empty one.
// Without it the first entry that has no padded form, "140-" in I-2, would claim each room that no
// earlier entry had matched.
bool begins(QStringView room, const char16_t *prefix)
{
    return prefix != nullptr && room.startsWith(QStringView(prefix));
}

} // namespace

// The view points at constant data that lives as long as the program, so a caller may keep it.
// paddedPrefix can be null and must be tested before use.
std::span<const ZoneEntry> zoneTable()
{
    return kZones;
}

std::span<const ZoneCaption> zoneCaptions()
{
    return kCaptions;
}

// Walks the table from the top and stops at the first match. For "301-118,043-101" the prefix
// "30-" fails at its third character and "301-" then gives F; the second room is not looked at,
// since only the start of the text is compared.
QString zonefinder(const QString &room)
{
    // Stays in force when the loop finds nothing, as for an empty text or for "75-101": the table
    // holds "75-1-" but no plain "75-".
    QString zone = QStringLiteral("U");
    for (const ZoneEntry &e : kZones) {
        // "25-1-101" already matches "25-" and never reaches the entry "25-1-". Both give C-1; a
        // sub-building in another zone would have to stand before its main building.
        if (begins(room, e.prefix) || begins(room, e.paddedPrefix)) {
            zone = QStringView(e.zone).toString();
            break;
        }
    }
    // Stored for a miss too, so lastzone gives "U" after an unknown room and not the zone of the
    // call before.
    g_lastzone = zone;
    return zone;
}

QString lastzone()
{
    return g_lastzone;
}

} // namespace catalogue
