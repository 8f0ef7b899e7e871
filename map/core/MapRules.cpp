#include "map/core/MapRules.h"

#include "catalogue/core/ZoneFinder.h"
#include "common/core/Text.h"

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

QPoint dockNavigator(const DockSituation &s)
{
    const QSize size = s.navigator;
    auto within = [&s](const QRect &r) { return s.screen.contains(r); };
    auto clear = [&s](const QRect &r) {
        for (const QRect &k : s.keepClear)
            if (r.intersects(k))
                return false;
        return true;
    };
    // The vertical place the design gives (1350 twips under the window's top), kept on screen.
    auto onScreenTop = [&s, size](int top) {
        return qMax(s.screen.top(), qMin(top, s.screen.bottom() + 1 - size.height()));
    };
    auto onScreenLeft = [&s, size](int left) {
        return qMax(s.screen.left(), qMin(left, s.screen.right() + 1 - size.width()));
    };
    if (!s.maximised) {
        const int top = onScreenTop(s.main.top() + 90);
        for (const int left : {s.main.right() + 1, s.main.left() - size.width()}) {
            const QRect beside(QPoint(left, top), size);
            if (within(beside))
                return beside.topLeft();
        }
    }
    const QRect designed(s.designed, size);
    if (clear(designed))
        return designed.topLeft();
    QRect kept;
    for (const QRect &k : s.keepClear)
        kept |= k;
    const QList<QRect> candidates{
        QRect(QPoint(onScreenLeft(designed.left()), kept.bottom() + 1), size),
        QRect(QPoint(kept.left() - size.width(), onScreenTop(designed.top())), size),
        QRect(QPoint(kept.right() + 1, onScreenTop(designed.top())), size),
    };
    for (const QRect &c : candidates)
        if (within(c) && clear(c))
            return c.topLeft();
    return designed.topLeft();
}

} // namespace map
