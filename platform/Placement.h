// Where a window opens: the dialogs of the program open in the middle of the screen, not over
// their owner, whatever the main window's place.
#pragma once

#include <QList>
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

} // namespace platform
