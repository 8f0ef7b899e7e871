#include "platform/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace platform {

void centreOnScreen(QWidget *window)
{
    const QWidget *owner = window->parentWidget();
    const QScreen *screen = owner ? owner->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect placed(QPoint(), window->size());
    placed.moveCenter(screen->availableGeometry().center());
    window->move(placed.topLeft());
}

QRect areaHolding(const QRect &outer, const QList<QRect> &areas, const QRect &fallback)
{
    QRect best = fallback;
    qint64 most = 0;
    for (const QRect &a : areas) {
        const QRect common = a & outer;
        const qint64 held = qint64(common.width()) * common.height();
        if (!common.isEmpty() && held > most) {
            most = held;
            best = a;
        }
    }
    return best;
}

QRect fitIntoArea(const QRect &outer, const QRect &area, const QSize &least)
{
    // A pixel short of the area: a window as wide or as high as the whole area is one that some
    // window managers (xfwm4) maximise as they map it, and a maximised window is not the place
    // the person kept.
    const QSize size(std::max(least.width(), std::min(outer.width(), area.width() - 1)),
                     std::max(least.height(), std::min(outer.height(), area.height() - 1)));
    // Right and bottom edges first, then left and top, so that the top-left corner wins.
    const int x = std::max(area.left(), std::min(outer.x(), area.right() + 1 - size.width()));
    const int y = std::max(area.top(), std::min(outer.y(), area.bottom() + 1 - size.height()));
    return QRect(QPoint(x, y), size);
}

} // namespace platform
