// Where a window opens: the dialogs of the program open in the middle of the screen, not over
// their owner, whatever the main window's place; and the geometry of a window's fit on a screen,
// in the screen's own pixels.
#pragma once

#include <QList>
#include <QMargins>
#include <QRect>

class QWidget;

namespace platform {

// Moves the window, at its present size, to the middle of its owner's screen (or its own).
void centreOnScreen(QWidget *window);

// Of the screens' usable areas, the one that holds the most of `outer`; `fallback` (the primary
// screen's) when `outer` meets none of them, as when its screen has been taken away.
QRect areaHolding(const QRect &outer, const QList<QRect> &areas, const QRect &fallback);

// `outer` made to fit `area`: smaller than the area, though never smaller than `least`, and
// moved in as far as it must. A window larger than the area keeps its top-left corner (where
// its menu bar begins) in the area's top-left corner.
QRect fitIntoArea(const QRect &outer, const QRect &area, const QSize &least);

// How the toolkit turns a top-level window's place in the program's pixels into the screen's own
// at a scale (1.5 at 150 %): a point around the screen's corner and a length, each rounded to a
// whole pixel. Place and size are rounded apart, so a fit worked in the program's pixels may put
// the window's last row a pixel past the screen's edge; a fit is worked in the screen's pixels
// and the place asked for is one whose rounding stays inside.
struct ScreenScale {
    qreal factor = 1;
    QPoint origin; // the screen's top-left corner, the same in both

    QPoint toScreen(const QPoint &p) const { return (p - origin) * factor + origin; }
    int toScreen(int length) const { return qRound(length * factor); }
    QSize toScreen(const QSize &s) const { return QSize(toScreen(s.width()), toScreen(s.height())); }
    QRect toScreen(const QRect &r) const { return QRect(toScreen(r.topLeft()), toScreen(r.size())); }
    // The first point of the program's that lands at or past `p`, each way.
    QPoint atOrPast(const QPoint &p) const;
    // The longest length of the program's that takes at most `room` screen pixels.
    int within(int room) const;
};

// The place to ask for, in the program's pixels, so that the window framed by `frame` lies within
// `fitted` on the screen (both in the screen's pixels): its client area, or with `byFrame` its
// frame's corner and its client area's size, no larger than `most`.
QRect placeWithin(const QRect &fitted, const QMargins &frame, const ScreenScale &scale, bool byFrame, const QSize &most);

// The place a fit for the frame the window manager gave asked for, followed until the window stands
// there, in the screen's own pixels. A window manager may take a pixel off a window as it maps it
// (fluxbox, by its own count of the room below it) and grant the same place asked again once the
// window is mapped; whether the program has heard of that pixel when the frame arrives depends on
// the order the window manager's messages are handled in. A fit that found the window where it
// asked, before that, is asked once more when the window is found a pixel off in the same frame:
// the same screen, scale, place and frame give the same window, whatever the order.
class AskedPlace
{
public:
    // A fit for the frame the window manager gave asked for `client` (or found the window there).
    void fitted(const QRect &client);
    // The window stands at `client` in the frame the fit counted: whether its place is asked for
    // again. Once only: a window manager that rounds every place it grants keeps its pixel.
    bool askAgain(const QRect &client);
    // A move or resize not the window manager's rounding (the person's, another frame's fit).
    void forget() { m_watched = false; }

private:
    QRect m_client;
    bool m_watched = false;
};

} // namespace platform
