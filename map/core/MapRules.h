// The campus map's rules: a room's building on the map, its zone part and clip names, the zoom
// onto a building and where the navigator docks beside the main window.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace map {

// The map building of a room text: its building and sub-building ("043-1-203" -> "43_1"),
// leading zeros dropped at most three times, then the map's own names for a few buildings.
// Only the first room of several counts.
QString mapbuilding(const QString &room);

// A zone code in lower case with "-1" and "-2" removed ("C-2" -> "c", "U" -> "u"), and the
// zone part of a room's zone.
QString zonePartOf(const QString &zoneCode);
QString zonePart(const QString &room);

// The clip that highlights a building and the one that shows its number.
QString highlightClip(const QString &zonePart, const QString &building);
QString labelClip(const QString &building);

// A zoom rectangle in map twips.
struct ZoomRect
{
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const ZoomRect &) const = default;
};

inline constexpr ZoomRect kWholeMap{0, 0, 19140, 9540};
inline constexpr ZoomRect kNorthZoom{1500, 2000, 11700, 7000};
inline constexpr ZoomRect kSouthZoom{11800, 500, 12600, 7500};

// The zoom onto a building whose clip stands at (x, y) map pixels; halves round to even.
ZoomRect roomZoom(double x, double y);

// A room change stops before anything happens: a user-defined block, a room "null" or a
// one-character building, except the buildings "1" to "9".
bool roomChangeIgnored(const QString &building, const QString &courseNumber, const QString &room);

// The navigator's designed place (twips): at the main window's right edge, or inside its lower
// right when it is maximised on a screen at least 1280 pixels wide.
QPoint dockPosition(int mainLeft, int mainTop, int mainWidth, double screenWidthPx, bool maximised);

// What the docking looks at, in screen pixels.
struct DockSituation
{
    QRect main;          // the main window's outer rectangle
    bool maximised = false;
    QRect screen;        // the part of the screen windows may use (panels and docks left out)
    QSize navigator;     // the navigator's outer size
    QPoint designed;     // dockPosition's place
    // What the navigator never covers while the screen holds a place that leaves them free: the
    // menu bar, the list tabs, the search box and the detail panel's buttons.
    QList<QRect> commands;
    QList<QRect> keepClear; // what it keeps off next: the detail panel and the search conditions
    QList<QRect> controls;  // the window's other shown controls, as few of them covered as can be
    // The navigator is being brought up or has changed its size (not following the window): a
    // window that leaves no room beside it on a screen wide enough for both may slide sideways
    // to make that room.
    bool mainMayMove = false;
};

// Where the navigator goes and where the main window then stands (outer top-left corners,
// screen pixels).
struct Docking
{
    QPoint navigator;
    QPoint main;
};

// Where the navigator docks; always wholly on the screen. The designed place lies over the
// detail panel of the present layout, hiding the course and its add button; so the navigator
// goes beside the window (right, else left, 1350 twips below its top) where the screen has room
// for it whole. When it has not, a window being joined by the navigator slides sideways the
// least that makes that room, if the screen is wide enough for both. Otherwise (a maximised
// window, a narrow screen, a window the person made wide, a big navigator) it takes the place on
// the screen that covers the fewest commands, then the least of the panel and the conditions,
// then the fewest other controls and the least of them, then the least of the window; of equal
// places the one nearest the designed place. A maximised window keeps the designed place while
// that covers nothing.
Docking dockNavigator(const DockSituation &situation);

} // namespace map
