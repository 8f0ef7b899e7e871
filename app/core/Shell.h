// The main window's rules that need no widget: layout by screen height, the busy rule,
// the size limits and the scroll steps.
#pragma once

#include <QString>

namespace app {

// The window's outer size and position are kept in twips, its inside in pixels.
constexpr int kTwipsPerPixel = 15;

// Size limits of the main window's outer frame, in pixels.
constexpr int kMinTrackWidth = 946;
constexpr int kMinTrackHeight = 562;
constexpr int kMaxTrackWidth = 1920;
constexpr int kMaxTrackHeight = 1440;

// The three layouts by screen height (pixels).
struct ScreenLayout {
    int windowHeightTwips = 0;
    int extraWidthPx = 0;       // the window grows by the scroll bar's room on short screens
    bool scrollbarShown = false;
    int scrollbarShrinkPx = 0;  // the scroll bar is this much shorter than designed
    bool wheelHook = false;
    bool listup1Shown = false;
};
ScreenLayout layoutForScreenHeight(double screenHeightPx);

// One scroll position in pixels: 100 on screens at least 767 px high, else 188.
int scrollStep(double screenHeightPx);

// Extra window height (twips) and status-strip top for the Windows version text; 0 elsewhere.
int heightCorrection(const QString &osversion);

// Window top and left (twips) that centre it on the screen, 230 twips above the middle.
struct Position {
    int top;
    int left;
};
Position centredPosition(double screenWidthTwips, double screenHeightTwips, double windowWidthTwips,
                         double windowHeightTwips);

// The status text doubles as the busy flag.
QString busyText();
QString readyText();
QString makerPage();
bool isBusy(const QString &statustext);
// Ready: the first seven characters are the product name. A warning is neither busy nor ready.
bool isReady(const QString &statustext);

} // namespace app
