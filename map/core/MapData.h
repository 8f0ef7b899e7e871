// The campus map's data: one building a line, with its zone part and its rectangle in map twips.
#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>

namespace map {

struct MapBuilding
{
    QString id;   // as mapbuilding gives it: "301", "43_1", "1005"
    QString zone; // the zone part: "a" … "i"
    QRect rect;   // in map twips
};

// The buildings of a map file, or nothing with the reason when the file is not a map. A line is
// "id zone left top right bottom" separated by blanks; blank lines and lines beginning with "#"
// are notes. One malformed line refuses the whole file: half a campus would mislead.
struct MapData
{
    QList<MapBuilding> buildings;
    QString error;

    // The building whose highlight ("mc_<zone>_<id>") or label ("n_<id>") clip this is; null
    // for a name the map does not hold.
    const MapBuilding *byHighlightClip(const QString &clip) const;
    const MapBuilding *byLabelClip(const QString &clip) const;
};

MapData parseMapData(const QByteArray &bytes);
MapData readMapFile(const QString &path);

// The map file's name, beside the program.
QString mapFileName();

} // namespace map
