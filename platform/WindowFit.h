// What the window system tells of a window's frame and of the screen it stands on, for the fit
// of every window (common/WindowPlacer.h): the frame the window manager gives or will give, asked
// before a window is shown, kept where a window manager never answers, watched as it changes; the
// screen's usable area and a window's place in the screen's own pixels.
#pragma once

#include "platform/Placement.h"

#include <QMargins>
#include <QRect>
#include <QString>

#include <optional>

class QWidget;

namespace platform {

// The frame the window manager puts around `window`, in the program's (scaled) pixels: the frame
// it has once it is framed; before that, the extents the window manager tells on request
// (_NET_REQUEST_FRAME_EXTENTS); where none answers, the last frame seen on a window of this
// program, or the one kept from an earlier start (useKeptFrame); else a margin no ordinary frame
// exceeds.
QMargins expectedFrame(QWidget *window);

// A window manager's frame, in the screen's own pixels, and the name the window manager gives
// itself (empty where it gives none).
struct ManagerFrame {
    QString manager;
    QMargins frame;
    bool operator==(const ManagerFrame &) const = default;
};

// A window manager may list the frame question as supported and never answer it (fluxbox, for a
// window not yet shown): a start would wait half a second for it every time. The frame such a
// window manager has put around `window`, for the next start to count in place of asking; nothing
// under a window manager that answers, even late, or that is not asked, nor before `window` is
// framed.
std::optional<ManagerFrame> frameToKeep(const QWidget *window);

// What an earlier start kept (frameToKeep): while the window manager it names runs, that frame is
// counted before a window is framed, and the window manager is not asked. Called before the
// first window is fitted.
void useKeptFrame(const ManagerFrame &kept);

// The frame the window manager has put around `window` now, as the window system tells it (the
// widget's own frame geometry may still tell an older one); none before it is framed.
QMargins currentFrame(const QWidget *window);

// The frame expectedFrame counts, in the screen's own pixels, and for a framed window the one the
// window manager tells, unrounded by the program's scale.
QMargins expectedScreenFrame(QWidget *window);

// How the program's pixels of `window` land on its screen.
ScreenScale screenScale(const QWidget *window);

// `area`, a usable area in the program's pixels (a screen's, or one a test lays the window out
// for), in the screen's own pixels: as the window manager tells it, for a real screen.
QRect usableAreaOnScreen(const QRect &area, const QWidget *window);

// Where the window's client area stands, in the screen's own pixels.
QRect clientOnScreen(const QWidget *window);

// From now on, a window whose frame the window manager sets or changes without moving it is told
// that it stands where it stands, so that the toolkit takes the frame anew and whoever places the
// window hears of it.
void watchFrames();

} // namespace platform
