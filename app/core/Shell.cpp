/*
 * Turns screen and window measurements into layout figures, and tells a running fill from an idle
 * window by comparing status texts. The texts therefore act as state: rewording one can change
 * what the tests answer.
 */
#include "app/core/Shell.h"

#include "common/core/Hosts.h"
#include "common/core/Text.h"

namespace app {

ScreenLayout layoutForScreenHeight(double h)
{
    ScreenLayout l;
    if (h < 964) {
        l.extraWidthPx = 18;
        l.scrollbarShown = true;
        l.windowHeightTwips = 11070;
        l.wheelHook = true;
        l.listup1Shown = true;
    }
    // Adds to the block above instead of replacing it: a 700 px screen keeps the scroll bar and
    // wheel hook, but its height goes from 11070 to 8430.
    if (h < 767) {
        l.scrollbarShrinkPx = 178;
        l.windowHeightTwips = 8430;
    }
    if (h >= 964) {
        l.windowHeightTwips = 14070;
        l.listup1Shown = false;
    }
    return l;
}

int scrollStep(double screenHeightPx) { return screenHeightPx >= 767 ? 100 : 188; }

int heightCorrection(const QString &osversion)
{
    const double v = txt::val(osversion);
    if (v >= 6.1)
        return 90;
    if (v >= 6)
        return 60;
    if (v >= 5)
        return 30;
    return 0;
}

Position centredPosition(double screenW, double screenH, double winW, double winH)
{
    // For example, heights of 16200 and 14070 twips give a top of 8100 - 7035 - 230 = 835.
    auto half = [](double x) { return static_cast<int>(txt::roundEven(x) / 2); };
    return {half(screenH) - half(winH) - 230, half(screenW) - half(winW)};
}

QString busyText() { return QStringLiteral("검색 중입니다. 잠시만 기다려 주세요."); }

// The maker's pages live in the configured web space, so the address shown is the one in use.
QString makerPage() { return common::webSpace() + QLatin1Char('/'); }

QString readyText()
{
    return QStringLiteral("Tavolin 1.6B :: Ready - Created by Brenwic (%1)").arg(makerPage());
}

bool isBusy(const QString &s) { return s == busyText(); }

bool isReady(const QString &s) { return s.left(7) == QLatin1String("Tavolin"); }

} // namespace app
