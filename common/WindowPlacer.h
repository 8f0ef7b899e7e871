// Where a window of either program stands on the screen, from its start to its close: one object
// per window owns its placement.
//
// Every window is fitted into the usable area of the screen it stands on, frame included (title
// bar, menu bar, status strip), in the screen's own pixels, which the program's pixels at a
// fractional scale only round to. A window larger than that room is made smaller: Tavolin's main
// window then has its panes scroll on their own (`tooSmall`), any other window scrolls its
// contents where they cannot shrink.
//
// What is kept from one start to the next (`Kept`):
//   - Tavolin's main window keeps its place in "\Tavolin3.ini" (six records an older program reads
//     too: the client area's corner and the outer size by the designed frame, in twips) and, after
//     them, the frame a window manager that never answers the frame question gave it;
//   - Pellund's window counts the frame Tavolin kept, or its own in "\Pellund.ini", where it keeps
//     only a frame neither file holds;
//   - a dialog keeps nothing and opens where its window asked.
//
// The states a window goes through (`State`):
//   Placed              the fit answers for the window: where the window manager frames it
//                       otherwise than the fit counted (the frame told, kept or guessed), and the
//                       window still stands where the fit put it, or was placed by a guessed frame
//                       and never framed yet, it is fitted again, always from the place first asked
//                       for. A move or resize of the person's leaves it where it is; the close keeps
//                       the file's place where nobody moved it.
//   StartedMaximised    the kept place said maximised: fitted first at its designed, centred size,
//                       then maximised. The window manager knows no restored place for it.
//   WatchedUntilRestored  the first restore: a window manager may restore such a window at its
//                       maximised size, borders past the screen's edges. It is watched on every move
//                       and resize (and once after the restore, for one that sends neither), however
//                       long the window manager takes: found partly off the screen it is fitted;
//                       found whole at another place or in another frame than it had maximised, the
//                       window manager has restored it.
//   PersonsPlace        from then on the window stays where the person puts it, partly past the
//                       screen's edges too, and a later restore brings back a place it stood in.
// A start goes to Placed, or from a place kept maximised to StartedMaximised; the first restore
// of that goes to WatchedUntilRestored, and the window found restored to PersonsPlace (so does
// any other change of the window's state while it is watched). A dialog is Placed while the window
// manager frames and places it (fitted again for each frame it is given, and up to three times
// while it stands off the area), then stands in the person's place.
#pragma once

#include "common/core/SettingsFiles.h"
#include "platform/Placement.h"

#include <QEvent>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>

class QWidget;

namespace common {

class WindowPlacer : public QObject
{
public:
    enum class Kept { Nothing, Frame, PlaceAndFrame };
    enum class State { Placed, StartedMaximised, WatchedUntilRestored, PersonsPlace };

    // A window's own size rules, in pixels at 100 %, frame included: the least and the largest
    // outer size (none: no rule), and the frame the layout reckons the outer size by.
    struct Sizes {
        QSize least;
        QSize most;
        QSize designedFrame;
    };

    WindowPlacer(QWidget *window, Kept kept, Sizes sizes = {});
    // The placer of a window, if it has one.
    static WindowPlacer *of(const QWidget *window);
    // From now on every window of the program is given a placer (keeping nothing) as it is first
    // shown, unless it has one. Both programs call it at start.
    static void placeEveryWindow();

    // Before the window is first shown, laid out and where the program opens it (the centring
    // places the frame's corner): what is kept is read, and the window placed and fitted.
    void start();
    // Right after the window was shown: the frame the window manager may already have given.
    void shown();
    // A window that opens where it is put, as it is shown: fitted, and again while the window
    // manager frames and places it.
    void opened();
    // The size limits: the least and largest size, frame included, where the screen has the room,
    // or none.
    void limit(bool on);
    // The least size of the client area: the window's least, or less where the screen it stands on
    // has not that much room for it and the frame its window manager gives.
    QSize leastClientSize() const;
    // At the close, unless the window is minimised: the place kept, as the window stands, or as the
    // file held it where the window stands where the start-up placed it.
    void save();

    State state() const { return m_state; }
    // Called once the fit has made the window smaller than its least size (Tavolin's main window:
    // its panes scroll on their own then).
    std::function<void()> tooSmall;
    // The usable areas of the screens the window is fitted into, the primary's first, in the
    // program's pixels; none given: the screens' own.
    QList<QRect> areas;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchHandle();
    void startKeptPlace();
    void startKeptFrame();
    void fit();
    void fitAsOpened();
    void refitIfMisplaced();
    void fitIfRestoredOffTheScreen();
    void keepFrame();
    void stateChanged(Qt::WindowStates was);
    // The largest client size, from the limit, the frame and the screen's room.
    QSize largest() const;
    // The frame as the window knows it now (none before the window manager framed it).
    QMargins frame() const;
    bool framedOtherwise() const;
    QRect placeNow() const;
    bool standsAsPlaced() const;
    bool fitForTheFrameGiven() const;
    QRect areaHolding(const QRect &outer) const;

    QWidget *m_window;
    Kept m_kept;
    Sizes m_sizes;
    State m_state = State::Placed;
    bool m_limited = false;
    bool m_handleWatched = false;
    // Where the start-up asked the window to stand (a client area, or by its frame's corner and
    // its client area's size), the frame the last fit counted, the place that fit gave (as
    // placeNow) and the client area that place has with that frame.
    bool m_wantedByFrame = false;
    QRect m_wanted;
    QMargins m_fittedWith;
    QRect m_placed;
    QRect m_placedClient;
    // The start-up's fit counted a frame kept by an earlier start, before the window had one: the
    // window manager places the window by that guess, perhaps elsewhere than asked, and the first
    // frame it gives decides the fit, wherever the window then stands.
    bool m_fitOnAGuess = false;
    // The place the last fit for the frame given asked for, in the screen's own pixels, until the
    // window stands there: the map's pixel a window manager takes may be heard after that fit.
    platform::AskedPlace m_askedPlace;
    // Fits left to a dialog while the window manager frames and places it.
    int m_refitsLeft = 0;
    // The kept place's records as read (a normal window's only).
    WindowPlacement m_keptPlace;
    // The frame kept (as read, or as kept since), and Tavolin's where Pellund reads it; whether
    // this start has seen the window manager's frame to keep; whether a frame kept by the window
    // manager that framed the window only maximised yet stays.
    std::optional<KeptFrame> m_keptFrame, m_tavolinsFrame;
    bool m_frameSeen = false;
    bool m_keptFrameStays = false;
    // Where the window stood maximised, and in what frame: a restored window that still stands so
    // has not been restored by the window manager yet.
    QRect m_maximisedClient;
    QMargins m_maximisedFrame;
};

} // namespace common
