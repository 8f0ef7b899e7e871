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

} // namespace map
