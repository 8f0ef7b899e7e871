#include "map/core/MapRules.h"

#include "catalogue/core/ZoneFinder.h"
#include "common/core/Text.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace map {

QString mapbuilding(const QString &room)
{
    const QStringList pieces = room.split(QLatin1Char('-'));
    QString id = pieces.value(0);
    if (pieces.size() >= 3 && pieces[1].size() <= 1)
        id += QLatin1Char('-') + pieces[1];
    for (int i = 0; i < 3 && id.startsWith(QLatin1Char('0')); ++i)
        id.remove(0, 1);
    id.replace(QLatin1Char('-'), QLatin1Char('_'));
    // The map names these buildings after another entrance or a neighbour.
    static const std::pair<const char16_t *, const char16_t *> aliases[] = {
        {u"49", u"49_1"}, {u"203", u"1005"}, {u"13_1", u"13"}, {u"52_2", u"52"}, {u"15_1", u"15"},
    };
    for (const auto &[from, to] : aliases)
        if (id == QStringView(from))
            id = QStringView(to).toString();
    return id;
}

QString zonePartOf(const QString &zoneCode)
{
    QString zone = zoneCode.toLower();
    zone.remove(QStringLiteral("-1"));
    zone.remove(QStringLiteral("-2"));
    return zone;
}

QString zonePart(const QString &room)
{
    return zonePartOf(catalogue::zonefinder(room));
}

QString highlightClip(const QString &zonePart, const QString &building)
{
    return QStringLiteral("mc_") + zonePart + QLatin1Char('_') + building;
}

QString labelClip(const QString &building)
{
    return QStringLiteral("n_") + building;
}

ZoomRect roomZoom(double x, double y)
{
    auto even = [](double v) { return int(txt::roundEven(v)); };
    return {even(x * 15 - 1500), even(y * 15 - 1500), even(x * 15 + 3500), even(y * 15 + 2750)};
}

bool roomChangeIgnored(const QString &building, const QString &courseNumber, const QString &room)
{
    if (building.size() == 1 && building[0] >= QLatin1Char('1') && building[0] <= QLatin1Char('9'))
        return false;
    return courseNumber == QLatin1String("999.999") || room == QLatin1String("null") || building.size() == 1;
}

QPoint dockPosition(int mainLeft, int mainTop, int mainWidth, double screenWidthPx, bool maximised)
{
    if (screenWidthPx >= 1280 && maximised)
        return {mainLeft + 10125, mainTop + 6600};
    return {mainLeft + mainWidth - 3425, mainTop + 1350};
}

namespace {

qint64 area(const QRect &r)
{
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

// How many of the rectangles a place covers, and how much of them.
std::pair<qint64, qint64> covered(const QRect &place, const QList<QRect> &rects)
{
    std::pair<qint64, qint64> c{0, 0};
    for (const QRect &r : rects) {
        const qint64 a = area(place & r);
        if (a > 0) {
            ++c.first;
            c.second += a;
        }
    }
    return c;
}

} // namespace

Docking dockNavigator(const DockSituation &s)
{
    const QSize size = s.navigator;
    auto within = [&s](const QRect &r) { return s.screen.contains(r); };
    // A navigator larger than the screen keeps its top-left corner on it.
    auto onScreenTop = [&s, size](int top) {
        return qMax(s.screen.top(), qMin(top, s.screen.bottom() + 1 - size.height()));
    };
    auto onScreenLeft = [&s, size](int left) {
        return qMax(s.screen.left(), qMin(left, s.screen.right() + 1 - size.width()));
    };
    auto coversNothing = [&s](const QRect &r) {
        for (const QList<QRect> *rects : {&s.commands, &s.keepClear, &s.controls})
            if (covered(r, *rects).first > 0)
                return false;
        return true;
    };
    // Beside a window standing at `main`: right of it, else left of it (off everything on it).
    auto beside = [&](const QRect &main) -> std::optional<QPoint> {
        const int top = onScreenTop(main.top() + 90);
        for (const int left : {main.right() + 1, main.left() - size.width()}) {
            const QRect r(QPoint(left, top), size);
            if (within(r))
                return r.topLeft();
        }
        return std::nullopt;
    };
    if (s.maximised) {
        // The window fills its screen: it keeps the designed place while that covers nothing.
        const QRect designed(s.designed, size);
        if (within(designed) && coversNothing(designed))
            return {designed.topLeft(), s.main.topLeft()};
    } else {
        if (const std::optional<QPoint> at = beside(s.main))
            return {*at, s.main.topLeft()};
        if (s.mainMayMove && s.main.width() + size.width() <= s.screen.width()) {
            // The least slide: left to make room on the right, or right to make room on the left.
            const int toRight = s.screen.right() + 1 - size.width() - s.main.width();
            const int toLeft = s.screen.left() + size.width();
            const int left = s.main.left() - toRight <= toLeft - s.main.left() ? toRight : toLeft;
            const QRect moved(QPoint(left, s.main.top()), s.main.size());
            if (const std::optional<QPoint> at = beside(moved))
                return {*at, moved.topLeft()};
        }
    }

    // Every place on the screen whose edges meet an edge of the screen, the window, the designed
    // place, or something on the window.
    QList<int> lefts{s.designed.x(), s.main.left() - size.width(), s.main.right() + 1, s.screen.left(),
                     s.screen.right() + 1 - size.width()};
    QList<int> tops{s.designed.y(), s.main.top() + 90, s.main.top() - size.height(), s.main.bottom() + 1,
                    s.screen.top(), s.screen.bottom() + 1 - size.height()};
    for (const QList<QRect> *rects : {&s.commands, &s.keepClear, &s.controls})
        for (const QRect &r : *rects) {
            lefts << r.left() - size.width() << r.right() + 1;
            tops << r.top() - size.height() << r.bottom() + 1;
        }
    struct Cost {
        std::pair<qint64, qint64> commands;
        qint64 keepClear;
        std::pair<qint64, qint64> controls;
        qint64 window, distance;
        bool operator<(const Cost &o) const
        {
            return std::tie(commands, keepClear, controls, window, distance)
                   < std::tie(o.commands, o.keepClear, o.controls, o.window, o.distance);
        }
    };
    // Brought onto the screen, many of them fall together: each is weighed once.
    for (int &l : lefts)
        l = onScreenLeft(l);
    for (int &t : tops)
        t = onScreenTop(t);
    for (QList<int> *edges : {&lefts, &tops}) {
        std::sort(edges->begin(), edges->end());
        edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
    }
    std::optional<Cost> best;
    QPoint bestAt(onScreenLeft(s.designed.x()), onScreenTop(s.designed.y()));
    for (const int l : lefts)
        for (const int t : tops) {
            const QRect r(QPoint(l, t), size);
            // A maximised window has no outside to go to: only what is on it counts.
            const QPoint d = r.topLeft() - s.designed;
            const Cost c{covered(r, s.commands), covered(r, s.keepClear).second, covered(r, s.controls),
                         s.maximised ? 0 : area(r & s.main), qint64(d.x()) * d.x() + qint64(d.y()) * d.y()};
            if (!best || c < *best) {
                best = c;
                bestAt = r.topLeft();
            }
        }
    return {bestAt, s.main.topLeft()};
}

} // namespace map
