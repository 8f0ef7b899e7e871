// The campus map's rules and its data: building ids, zone parts and clip names, the zoom onto a
// building, the docking rule, and the shipped map holding every building of the zone table.
#include "catalogue/core/ZoneFinder.h"
#include "map/core/MapData.h"
#include "map/core/MapRules.h"

#include <gtest/gtest.h>

using namespace map;

TEST(MapRules, BuildingIdOfARoom)
{
    const struct {
        const char *room, *building;
    } cases[] = {
        {"301-118", "301"},   {"043-1-203", "43_1"}, {"13-1-201", "13"},   {"52-2-101", "52"},
        {"15-1-101", "15"},   {"49-101", "49_1"},    {"203-110", "1005"},  {"220-12-303", "220"},
        {"0001-101", "1"},    {"00001-101", "01"},   {"71-1-101,71-2-202", "71_1"},
        {"null", "null"},     {" ", " "},            {"5-101", "5"},       {"A-101", "A"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mapbuilding(QString::fromUtf8(c.room)), QString::fromUtf8(c.building)) << c.room;
}

TEST(MapRules, ZonePartAndClipNames)
{
    const struct {
        const char *zone, *part;
    } zones[] = {{"A", "a"}, {"B", "b"}, {"C-1", "c"}, {"C-2", "c"}, {"D", "d"},   {"E", "e"},
                 {"F", "f"}, {"G", "g"}, {"H", "h"},   {"I-1", "i"}, {"I-2", "i"}, {"U", "u"}};
    for (const auto &z : zones)
        EXPECT_EQ(zonePartOf(QString::fromUtf8(z.zone)), QString::fromUtf8(z.part)) << z.zone;
    // A room of zone C-2 in building 83.
    const QString building = mapbuilding(QStringLiteral("83-101"));
    EXPECT_EQ(highlightClip(zonePartOf(QStringLiteral("C-2")), building), QStringLiteral("mc_c_83"));
    EXPECT_EQ(labelClip(building), QStringLiteral("n_83"));
    EXPECT_EQ(zonePart(QStringLiteral("043-1-203")), QStringLiteral("e"));
    EXPECT_EQ(zonePart(QStringLiteral("999-101")), QStringLiteral("u"));
}

TEST(MapRules, ZoomOntoABuildingRoundsHalvesToEven)
{
    EXPECT_EQ(roomZoom(400, 300), (ZoomRect{4500, 3000, 9500, 7250}));
    // Halves go to the even neighbour: 22.5 -> 22, 1507.5 -> 1508, 5022.5 -> 5022, 5757.5 -> 5758.
    EXPECT_EQ(roomZoom(101.5, 200.5), (ZoomRect{22, 1508, 5022, 5758}));
    EXPECT_EQ(roomZoom(0, 0), (ZoomRect{-1500, -1500, 3500, 2750}));
}

TEST(MapRules, RoomChangesThatStopBeforeAnything)
{
    const struct {
        const char *building, *number, *room;
        bool ignored;
    } cases[] = {
        {"301", "1234.001", "301-118", false}, {"5", "1234.001", "5-101", false},
        {"A", "1234.001", "A-101", true},      {" ", "1234.001", " ", true},
        {"null", "1234.001", "null", true},    {"301", "999.999", "301-118", true},
        {"5", "999.999", "5-101", false},      {"0", "1234.001", "0-101", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(roomChangeIgnored(QString::fromUtf8(c.building), QString::fromUtf8(c.number),
                                    QString::fromUtf8(c.room)),
                  c.ignored)
            << c.room << " " << c.number;
}

TEST(MapRules, DockingBesideTheMainWindow)
{
    EXPECT_EQ(dockPosition(1500, 3000, 14190, 1920, false), QPoint(1500 + 14190 - 3425, 3000 + 1350));
    EXPECT_EQ(dockPosition(1500, 3000, 14190, 1920, true), QPoint(1500 + 10125, 3000 + 6600));
    EXPECT_EQ(dockPosition(0, 0, 14190, 1280, true), QPoint(10125, 6600));
    // A narrower screen docks at the edge, maximised or not.
    EXPECT_EQ(dockPosition(0, 0, 14190, 1279, true), QPoint(14190 - 3425, 1350));
}

TEST(MapData, ReadsBuildingsAndRefusesADamagedFile)
{
    const MapData data = parseMapData("# note\n\n301 f 100 200 700 900\r\n43_1 e 0 0 15 15\n");
    ASSERT_TRUE(data.error.isEmpty()) << data.error.toStdString();
    ASSERT_EQ(data.buildings.size(), 2);
    EXPECT_EQ(data.buildings[0].id, QStringLiteral("301"));
    EXPECT_EQ(data.buildings[0].rect, QRect(QPoint(100, 200), QPoint(699, 899)));
    EXPECT_EQ(data.byHighlightClip(QStringLiteral("mc_e_43_1")), &data.buildings[1]);
    EXPECT_EQ(data.byLabelClip(QStringLiteral("n_301")), &data.buildings[0]);
    EXPECT_EQ(data.byHighlightClip(QStringLiteral("mc_f_43_1")), nullptr);
    EXPECT_EQ(data.byLabelClip(QStringLiteral("mc_f_301")), nullptr);

    for (const char *bad : {"301 f 100 200 700\n", "301 F 1 1 2 2\n", "301 f 5 5 5 9\n", "301 f 0 0 19141 10\n",
                            "301 f a 0 10 10\n", "30-1 f 0 0 10 10\n"}) {
        const MapData refused = parseMapData(QByteArray("1 h 0 0 10 10\n") + bad);
        EXPECT_TRUE(refused.buildings.isEmpty()) << bad;
        EXPECT_TRUE(refused.error.startsWith(QStringLiteral("Line 2 "))) << bad;
    }
    const MapData missing = readMapFile(QStringLiteral("/nonexistent/campus.map"));
    EXPECT_TRUE(missing.buildings.isEmpty());
    EXPECT_FALSE(missing.error.isEmpty());
}

TEST(MapData, ShippedMapHoldsEveryBuildingOfTheZoneTable)
{
    const MapData data = readMapFile(QStringLiteral(TAVOLIN_BINARY_DIR "/app/") + mapFileName());
    ASSERT_TRUE(data.error.isEmpty()) << data.error.toStdString();
    int checked = 0;
    for (const catalogue::ZoneEntry &e : catalogue::zoneTable()) {
        for (const char16_t *prefix : {e.prefix, e.paddedPrefix}) {
            if (!prefix)
                continue;
            const QString room = QStringView(prefix).toString() + QStringLiteral("101");
            const QString building = mapbuilding(room);
            const QString zone = zonePart(room);
            EXPECT_NE(zone, QStringLiteral("u")) << room.toStdString();
            EXPECT_NE(data.byHighlightClip(highlightClip(zone, building)), nullptr) << room.toStdString();
            EXPECT_NE(data.byLabelClip(labelClip(building)), nullptr) << room.toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 200);
    // Every building lies inside the whole map and no two share an id.
    QStringList ids;
    for (const MapBuilding &b : data.buildings) {
        EXPECT_TRUE(QRect(0, 0, 19140, 9540).contains(b.rect)) << b.id.toStdString();
        EXPECT_FALSE(ids.contains(b.id)) << b.id.toStdString();
        ids.append(b.id);
    }
}

TEST(MapRules, DockingLeavesTheDetailPanelFree)
{
    // A window 946 x 960 whose panel is at its right; the navigator 366 x 239.
    const QSize nav(366, 239);
    auto situation = [nav](QRect main, QRect screen, bool bringingUp = false) {
        map::DockSituation s;
        s.main = main;
        s.screen = screen;
        s.navigator = nav;
        s.designed = QPoint(main.right() + 1 - 228, main.top() + 90);
        s.keepClear = {QRect(main.left() + 694, main.top() + 26, 230, 367)};
        s.mainMayMove = bringingUp;
        return s;
    };
    const QRect wide(0, 0, 1920, 1080), mid(0, 0, 1400, 1000);
    const struct {
        const char *what;
        map::DockSituation s;
        QPoint navigator, main;
    } cases[] = {
        {"room on the right", situation(QRect(100, 40, 946, 960), wide), QPoint(1046, 130), QPoint(100, 40)},
        {"room on the left only", situation(QRect(454, 20, 946, 960), mid), QPoint(88, 110), QPoint(454, 20)},
        {"beside, kept on the screen's height", situation(QRect(0, 900, 946, 960), wide), QPoint(946, 1080 - 239),
         QPoint(0, 900)},
        // Centred on a screen wide enough for both: the window slides left to make room.
        {"no room beside: the window joined by the navigator slides", situation(QRect(227, 20, 946, 960), mid, true),
         QPoint(1400 - 366, 110), QPoint(1400 - 366 - 946, 20)},
        {"a slide to the right is the shorter", situation(QRect(300, 20, 946, 960), mid, true), QPoint(0, 110),
         QPoint(366, 20)},
        // Following the window, it does not move the window: off the panel, the least of the
        // window hidden (at a corner of the screen, half off the window), nearest the designed place.
        {"no room beside, following the window", situation(QRect(227, 20, 946, 960), mid),
         QPoint(1400 - 366, 1000 - 239), QPoint(227, 20)},
        {"too wide a window to slide", situation(QRect(227, 20, 1100, 960), mid, true), QPoint(0, 0),
         QPoint(227, 20)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const map::Docking d = dockNavigator(c.s);
        EXPECT_EQ(d.navigator, c.navigator);
        EXPECT_EQ(d.main, c.main);
        EXPECT_FALSE(QRect(d.navigator, nav).intersects(c.s.keepClear.first().translated(d.main - c.s.main.topLeft())));
    }
    // Maximised: the window fills its screen, so the designed place, which is clear there; a
    // control under it moves the navigator just off it.
    map::DockSituation maximised = situation(QRect(0, 0, 1920, 1050), wide, true);
    maximised.maximised = true;
    maximised.designed = QPoint(675, 440);
    maximised.keepClear = {QRect(1668, 26, 230, 367)};
    EXPECT_EQ(dockNavigator(maximised).navigator, QPoint(675, 440));
    EXPECT_EQ(dockNavigator(maximised).main, QPoint(0, 0));
    maximised.controls = {QRect(10, 300, 682, 560)};
    EXPECT_EQ(dockNavigator(maximised).navigator, QPoint(692, 440));
}

TEST(MapRules, DockingWithNoRoomBesideTheWindow)
{
    // A window filling a 1000 x 800 screen, not maximised: the navigator 300 x 200 can only go
    // over it.
    const QRect screen(0, 0, 1000, 800);
    auto situation = [&screen](QSize nav, QPoint designed) {
        map::DockSituation s;
        s.main = screen;
        s.screen = screen;
        s.navigator = nav;
        s.designed = designed;
        return s;
    };
    const QSize nav(300, 200);

    // The commands come first: a place over the lists rather than over the empty room behind
    // the menu bar and the tabs.
    map::DockSituation commandsFree = situation(nav, QPoint(700, 90));
    commandsFree.commands = {QRect(0, 0, 1000, 10), QRect(0, 10, 700, 10)};
    commandsFree.keepClear = {QRect(700, 20, 300, 780)};
    commandsFree.controls = {QRect(0, 120, 700, 680)};

    // Then the fewest controls: the whole of one list rather than parts of two blocks, though
    // the blocks' parts are the smaller area.
    map::DockSituation fewest = situation(nav, QPoint(0, 0));
    fewest.controls = {QRect(0, 0, 1000, 400)};
    for (int i = 0; i < 6; ++i)
        fewest.controls << QRect(i * 170, 400, 150, 400);

    // No place keeps off the panel (a big navigator on a narrow screen): the least of the panel
    // is covered, wholly on the screen, off the commands, though the designed place lies past
    // the screen's edge.
    map::DockSituation noFreePlace = situation(QSize(732, 439), QPoint(950, 90));
    noFreePlace.commands = {QRect(0, 0, 1000, 20), QRect(760, 300, 110, 120)};
    noFreePlace.keepClear = {QRect(702, 20, 234, 780)};

    const struct {
        const char *what;
        const map::DockSituation &s;
        QPoint navigator;
    } cases[] = {
        {"the commands kept free", commandsFree, QPoint(400, 20)},
        {"the fewest controls", fewest, QPoint(0, 0)},
        {"no place free of the panel", noFreePlace, QPoint(0, 90)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const map::Docking d = dockNavigator(c.s);
        EXPECT_EQ(d.navigator, c.navigator);
        EXPECT_EQ(d.main, c.s.main.topLeft());
        const QRect placed(d.navigator, c.s.navigator);
        EXPECT_TRUE(screen.contains(placed));
        for (const QRect &r : c.s.commands)
            EXPECT_FALSE(placed.intersects(r));
    }
}
