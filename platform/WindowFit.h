// Every window of the programs fits the usable area of its screen, its title bar and buttons on
// it, whatever the screen's size and scale and whatever frame the window manager gives it; a
// window whose contents cannot shrink that far scrolls them.
#pragma once

#include <QMargins>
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

// Fits `window` with its frame into the usable area of the screen that holds most of it: moved in
// as far as it must, and no larger than the area, its contents scrolled where they cannot shrink.
void fitWindow(QWidget *window);

// From now on every window of the program is fitted as it is shown, and again once the window
// manager has framed it, unless it fits itself (below). Both programs call it at start.
void installWindowFit();

// A window that places and fits itself (the main window, with its kept place and its own
// scrolling) is left to do so.
void setFitsItself(QWidget *window);

} // namespace platform
