/*
 * Parses a campus map file into buildings and finds a building again by clip name. An unreadable
 * file and a malformed line both come back as an error text beside an empty list. The lookups
 * compare against names built by MapRules, walking the list in file order.
 */
#include "map/core/MapData.h"

#include "map/core/MapRules.h"

#include <QFile>
#include <QRegularExpression>

namespace map {

const MapBuilding *MapData::byHighlightClip(const QString &clip) const
{
    // The first match wins when lines repeat a building. The pointer leads into buildings and
    // holds only while that list stays unchanged.
    for (const MapBuilding &b : buildings)
        if (highlightClip(b.zone, b.id) == clip)
            return &b;
    return nullptr;
}

const MapBuilding *MapData::byLabelClip(const QString &clip) const
{
    for (const MapBuilding &b : buildings)
        if (labelClip(b.id) == clip)
            return &b;
    return nullptr;
}

MapData parseMapData(const QByteArray &bytes)
{
    MapData data;
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    static const QRegularExpression blanks(QStringLiteral("[ \\t\\r]+"));
    static const QRegularExpression idPattern(QStringLiteral("^[0-9A-Za-z_]+$"));
    static const QRegularExpression zonePattern(QStringLiteral("^[a-z]$"));
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(blanks, Qt::SkipEmptyParts);
        bool ok = f.size() == 6 && idPattern.match(f[0]).hasMatch() && zonePattern.match(f[1]).hasMatch();
        int v[4] = {};
        // Stops at the first bad number. With other than six fields ok is already false, so f is
        // not read past its end.
        for (int i = 0; ok && i < 4; ++i)
            v[i] = f[2 + i].toInt(&ok);
        ok = ok && v[0] >= 0 && v[1] >= 0 && v[2] > v[0] && v[3] > v[1] && v[2] <= kWholeMap.right
             && v[3] <= kWholeMap.bottom;
        if (!ok) {
            data.buildings.clear();
            data.error = QStringLiteral("Line %1 of the map is not a building: %2").arg(n + 1).arg(line);
            return data;
        }
        // QRect takes inclusive corners, so 100 to 300 is stored as 100 to 299, which has width
        // 200.
        data.buildings.append({f[0], f[1], QRect(QPoint(v[0], v[1]), QPoint(v[2] - 1, v[3] - 1))});
    }
    return data;
}

MapData readMapFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MapData data;
        data.error = file.errorString();
        return data;
    }
    return parseMapData(file.readAll());
}

QString mapFileName()
{
    return QStringLiteral("campus.map");
}

} // namespace map
