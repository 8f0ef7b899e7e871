// The campus map control: draws the map file's buildings in their zones, zooms to a rectangle in
// map twips, highlights a building and shows its number when their clips are played, and lets
// the person zoom with the right button and drag a zoomed map.
#pragma once

#include "map/core/MapData.h"
#include "map/core/MapRules.h"

#include <QPoint>
#include <QSet>
#include <QWidget>

#include <optional>

namespace map {

class CampusMap : public QWidget
{
    Q_OBJECT
public:
    explicit CampusMap(QWidget *parent = nullptr);

    // Loads the map file into the layer (only layer 0 is drawn) and shows the whole map. A file
    // that is missing or not a map leaves an empty map on which every request does nothing.
    void loadMovie(int layer, const QString &path);
    // Shows the rectangle (left, top, right, bottom in map twips) as large as it fits.
    void zoomRect(int left, int top, int right, int bottom);
    // The map stands still between requests: nothing plays on its own.
    void stop() {}
    // Frame 1 of a clip is its rest: no highlight, no number. Other frames and unknown names
    // change nothing.
    void gotoFrame(const QString &clip, int frame);
    // Playing a highlight clip fills its building in the highlight colour; a label clip shows the
    // building's number. Unknown names change nothing.
    void play(const QString &clip);
    // A clip's horizontal (0) or vertical (1) position in map pixels, as text; nothing for a
    // clip the map does not hold or another property.
    std::optional<QString> clipProperty(const QString &clip, int property) const;

    // Whether a clip was played and not rested since.
    bool isPlaying(const QString &clip) const { return m_highlighted.contains(clip) || m_labelled.contains(clip); }
    const MapData &data() const { return m_data; }
    ZoomRect view() const { return m_view; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Map twips per pixel and the pixel where the view's left top corner lies.
    double scale() const;
    QPointF origin() const;
    QPointF toMap(QPointF pixel) const;
    void zoomAt(QPoint pixel, double factor);
    void keepInMap();

    MapData m_data;
    ZoomRect m_view = kWholeMap;
    QSet<QString> m_highlighted; // highlight clips playing
    QSet<QString> m_labelled;    // label clips playing
    std::optional<QPoint> m_dragFrom;
    ZoomRect m_dragView;
};

} // namespace map
