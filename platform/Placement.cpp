#include "platform/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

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

QPoint ScreenScale::atOrPast(const QPoint &p) const
{
    auto first = [this](int at, int from) {
        int l = from + int(std::floor((at - from) / factor));
        while (qRound((l - from) * factor) + from < at)
            ++l;
        while (qRound((l - 1 - from) * factor) + from >= at)
            --l;
        return l;
    };
    return QPoint(first(p.x(), origin.x()), first(p.y(), origin.y()));
}

int ScreenScale::within(int room) const
{
    int n = std::max(0, int(std::floor(room / factor)) + 1);
    while (n > 0 && toScreen(n) > room)
        --n;
    return n;
}

QRect placeWithin(const QRect &fitted, const QMargins &frame, const ScreenScale &scale, bool byFrame, const QSize &most)
{
    const QPoint corner(frame.left(), frame.top());
    const QPoint at = scale.atOrPast(byFrame ? fitted.topLeft() : fitted.topLeft() + corner);
    const QPoint client = scale.toScreen(at) + (byFrame ? corner : QPoint());
    const QSize room(fitted.right() + 1 - frame.right() - client.x(), fitted.bottom() + 1 - frame.bottom() - client.y());
    return QRect(at, QSize(std::min(most.width(), scale.within(room.width())),
                           std::min(most.height(), scale.within(room.height()))));
}

void AskedPlace::fitted(const QRect &client)
{
    m_client = client;
    m_watched = true;
}

bool AskedPlace::askAgain(const QRect &client)
{
    if (!m_watched || client == m_client)
        return false;
    m_watched = false;
    // The window manager's rounding moves an edge by a pixel at most; more is someone's move.
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    return near(client.left(), m_client.left()) && near(client.top(), m_client.top())
           && near(client.right(), m_client.right()) && near(client.bottom(), m_client.bottom());
}

} // namespace platform
