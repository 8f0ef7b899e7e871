/*
 * Checks the table that assigns buildings to zones and the lookup that uses it. The first test
 * counts the table's entries and spellings, then sends a room of each building through zonefinder,
 * so the data and the search are tested together. The second gives zonefinder single room texts,
 * with U as the answer for whatever matches no building.
 */
#include "catalogue/core/ZoneFinder.h"

#include <QMap>
#include <QSet>
#include <QStringView>
#include <gtest/gtest.h>

using namespace catalogue;

TEST(ZoneFinder, TableHoldsEveryBuildingOnce)
{
    const auto table = zoneTable();
    EXPECT_EQ(table.size(), 128u);

    QMap<QString, int> perZone;
    QSet<QString> prefixes;
    int written = 0;
    for (const ZoneEntry &e : table) {
        ++perZone[QStringView(e.zone).toString()];
        const QString prefix = QStringView(e.prefix).toString();
        prefixes.insert(prefix);
        ++written;
        EXPECT_TRUE(prefix.endsWith(QLatin1Char('-'))) << qPrintable(prefix);
        // Buildings below 100 need both spellings; the others have exactly one.
        const bool below100 = prefix.section(QLatin1Char('-'), 0, 0).size() < 3;
        EXPECT_EQ(e.paddedPrefix != nullptr, below100) << qPrintable(prefix);
        if (e.paddedPrefix) {
            const QString padded = QStringView(e.paddedPrefix).toString();
            // The number is filled up to three digits: "1-" gets two zeros and becomes "001-",
            // "43-" gets one and becomes "043-".
            EXPECT_EQ(padded, QString(3 - prefix.indexOf(QLatin1Char('-')), QLatin1Char('0')) + prefix);
            prefixes.insert(padded);
            ++written;
        }
    }
    EXPECT_EQ(prefixes.size(), written) << "a prefix occurs twice";
    // The 128 entries have one spelling each and 83 of them a padded one as well, which makes 211.
    EXPECT_EQ(written, 211);
    const QMap<QString, int> expected{{"H", 15}, {"B", 5}, {"I-1", 4}, {"I-2", 15}, {"C-2", 3},
                                      {"C-1", 13}, {"D", 9}, {"E", 15}, {"F", 11}, {"A", 11},
                                      {"G", 27}};
    EXPECT_EQ(perZone, expected);

    // Every room of every building lands in its own zone, whichever spelling it comes in:
    // no building shadows another.
    for (const ZoneEntry &e : table) {
        EXPECT_EQ(zonefinder(QStringView(e.prefix).toString() + "101"), QStringView(e.zone));
        if (e.paddedPrefix) {
            EXPECT_EQ(zonefinder(QStringView(e.paddedPrefix).toString() + "101"), QStringView(e.zone));
        }
    }

    const auto captions = zoneCaptions();
    ASSERT_EQ(captions.size(), 12u);
    EXPECT_EQ(QStringView(captions[6].caption), QString::fromUtf8("F (301동, 302동 등)"));
    EXPECT_EQ(QStringView(captions[11].zone), QStringLiteral("U"));
    EXPECT_EQ(QStringView(captions[11].caption), QString::fromUtf8("기타 강의실 미확정 등"));
}

TEST(ZoneFinder, ZoneOfTheFirstRoom)
{
    struct Case
    {
        const char *room, *zone;
    };
    // Only the first room counts, and its text must begin with a listed spelling, hyphen included:
    // "1-" is found but "1" and "01-101" are not. Some buildings need their second number, so
    // "75-1-101" gives D and "75-101" gives U.
    const Case cases[] = {
        {"", "U"}, {" ", "U"},
        {"301-118", "F"}, {"301-118,043-101", "F"}, {"043-101,301-118", "E"},
        {"43-1-201", "E"}, {"043-1-201", "E"}, {"43-201", "E"},
        {"1-101", "H"}, {"001-101", "H"}, {"01-101", "U"},
        {"10-101", "H"}, {"010-1-101", "H"}, {"100-101", "G"}, {"1000-1", "U"},
        {"75-1-101", "D"}, {"075-1-101", "D"}, {"75-101", "U"}, {"075-101", "U"},
        {"202-101", "U"}, {"60-101", "U"}, {"81-101", "U"},
        {" 301-118", "U"}, {"1-", "H"}, {"1", "U"}, {"301", "U"},
        {"실습반", "U"}, {"140-1-101", "I-2"}, {"137-1-1", "A"}, {"504-201", "D"},
        {"83-101", "B"}, {"70-101", "I-1"}, {"021-101", "C-2"}, {"129-101", "C-1"},
    };
    for (const Case &c : cases) {
        const QString zone = zonefinder(QString::fromUtf8(c.room));
        EXPECT_EQ(zone, QString::fromUtf8(c.zone)) << c.room;
        // lastzone gives the result of the latest zonefinder call, so it is asked before the next
        // one.
        EXPECT_EQ(lastzone(), zone) << c.room;
    }
}

