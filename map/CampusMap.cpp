/*
 * Draws the campus map and keeps what is shown of it: the loaded data, the visible rectangle in
 * map twips, and the sets of clips being played. Requests and mouse actions change that state and
 * call update(); paintEvent() then redraws everything from it. scale() and origin() tie twips to
 * pixels for painting, zooming and dragging alike, so a change to either affects all three.
 * Zooming and dragging end in keepInMap(), while zoomRect() takes its rectangle as given.
 */
#include "map/CampusMap.h"

#include "platform/Dialogs.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace map {

namespace {

// A pale ground for each zone, the buildings grey, the highlight a strong orange.
const QColor kZoneGround(232, 240, 226);
const QColor kZoneEdge(180, 196, 170);
const QColor kBuilding(196, 196, 196);
const QColor kBuildingEdge(120, 120, 120);
const QColor kHighlight(255, 96, 0);
const QColor kLabelText(0, 0, 128);

// Zoom steps of the right button; never closer than a tenth of a building's usual size.
constexpr double kZoomStep = 2.0;
constexpr int kSmallestView = 300;

QRect zoneArea(const QList<MapBuilding> &buildings, const QString &zone)
{
    QRect area;
    for (const MapBuilding &b : buildings)
        if (b.zone == zone)
            area = area.united(b.rect);
    // The margin of 150 twips, 10 map pixels on each side, keeps the zone's ground visible around
    // its outermost buildings.
    return area.adjusted(-150, -150, 150, 150);
}

} // namespace

CampusMap::CampusMap(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void CampusMap::loadMovie(int layer, const QString &path)
{
    if (layer != 0)
        return;
    m_data = readMapFile(path);
    // Clip names belong to the map they were played on, so none are carried over to the new one,
    // and the view starts from the whole map again.
    m_highlighted.clear();
    m_labelled.clear();
    m_view = kWholeMap;
    update();
}

void CampusMap::zoomRect(int left, int top, int right, int bottom)
{
    // An empty or reversed rectangle is ignored and the old view stays. A view without extent
    // would make scale() zero, and painting divides by it.
    if (right <= left || bottom <= top)
        return;
    m_view = {left, top, right, bottom};
    update();
}

void CampusMap::gotoFrame(const QString &clip, int frame)
{
    if (frame != 1)
        return;
    // The single `|` is needed: both removals must run, and `||` would skip the second set
    // whenever the first held the clip.
    if (m_highlighted.remove(clip) | m_labelled.remove(clip))
        update();
}

void CampusMap::play(const QString &clip)
{
    if (m_data.byHighlightClip(clip))
        m_highlighted.insert(clip);
    else if (m_data.byLabelClip(clip))
        m_labelled.insert(clip);
    else
        return;
    update();
}

std::optional<QString> CampusMap::clipProperty(const QString &clip, int property) const
{
    const MapBuilding *b = m_data.byHighlightClip(clip);
    if (!b)
        b = m_data.byLabelClip(clip);
    if (!b || property < 0 || property > 1)
        return std::nullopt;
    const QPointF centre = QRectF(b->rect).center();
    // The position is the centre of the building, for a highlight clip and a label clip alike. Map
    // twips become map pixels at 15 to one, whatever the zoom: a centre at 3000 gives "200".
    return QString::number((property == 0 ? centre.x() : centre.y()) / 15.0);
}

double CampusMap::scale() const
{
    const double w = m_view.right - m_view.left, h = m_view.bottom - m_view.top;
    // The larger ratio wins so that the whole view fits. A view of 3000 by 1500 in a control of
    // 100 by 100 gives 30 and 15, so 30 twips per pixel. The max with 1 avoids dividing by zero
    // while the control has no size.
    return std::max(w / std::max(1, width()), h / std::max(1, height()));
}

QPointF CampusMap::origin() const
{
    // The view is centred where its shape differs from the control's.
    const double s = scale();
    // In the same example the view covers 100 by 50 pixels, so it starts at (0, 25), with equal
    // bands above and below.
    const double w = (m_view.right - m_view.left) / s, h = (m_view.bottom - m_view.top) / s;
    return {(width() - w) / 2, (height() - h) / 2};
}

QPointF CampusMap::toMap(QPointF pixel) const
{
    const double s = scale();
    const QPointF o = origin();
    return {m_view.left + (pixel.x() - o.x()) * s, m_view.top + (pixel.y() - o.y()) * s};
}

void CampusMap::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const double s = scale();
    const QPointF o = origin();
    auto onScreen = [&](const QRect &r) {
        return QRectF(o.x() + (r.left() - m_view.left) / s, o.y() + (r.top() - m_view.top) / s,
                      (r.width()) / s, (r.height()) / s);
    };
    // Each zone is listed once, in the order its first building appears. Grounds are painted
    // first, then buildings, then numbers, so that no ground or building covers a number.
    QStringList zones;
    for (const MapBuilding &b : m_data.buildings)
        if (!zones.contains(b.zone))
            zones.append(b.zone);
    QFont font = p.font();
    for (const QString &zone : zones) {
        const QRectF area = onScreen(zoneArea(m_data.buildings, zone));
        p.setPen(kZoneEdge);
        p.setBrush(kZoneGround);
        p.drawRect(area);
        p.setPen(kZoneEdge.darker(150));
        // The zone's letter follows the size of its area within limits: a height of 120 pixels
        // gives 20, 30 gives 8 and 300 gives 40.
        font.setPixelSize(std::clamp(int(area.height() / 6), 8, 40));
        p.setFont(font);
        p.drawText(area.adjusted(3, 1, -3, -1), Qt::AlignRight | Qt::AlignBottom, zone.toUpper());
    }
    for (const MapBuilding &b : m_data.buildings) {
        // Played clips are stored by name, so the name is rebuilt from the building here and must
        // come out just as play() received it.
        const bool lit = m_highlighted.contains(highlightClip(b.zone, b.id));
        p.setPen(kBuildingEdge);
        p.setBrush(lit ? kHighlight : kBuilding);
        p.drawRect(onScreen(b.rect));
    }
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kLabelText);
    for (const MapBuilding &b : m_data.buildings) {
        if (!m_labelled.contains(labelClip(b.id)))
            continue;
        const QRectF r = onScreen(b.rect);
        // The box ends one pixel above the building and is 80 wide whatever the building's width,
        // so the number does not shrink with the zoom.
        const QRectF box(r.center().x() - 40, r.top() - 16, 80, 15);
        p.drawText(box, Qt::AlignCenter, b.id);
    }
}

void CampusMap::zoomAt(QPoint pixel, double factor)
{
    const QPointF at = toMap(pixel);
    // Width and height are limited separately, between kSmallestView and the whole map: a width of
    // 500 halved would be 250 and becomes 300.
    const double w = std::clamp((m_view.right - m_view.left) * factor, double(kSmallestView),
                                double(kWholeMap.right - kWholeMap.left));
    const double h = std::clamp((m_view.bottom - m_view.top) * factor, double(kSmallestView),
                                double(kWholeMap.bottom - kWholeMap.top));
    // The map point under the pointer stays under it.
    const double fx = (at.x() - m_view.left) / (m_view.right - m_view.left);
    const double fy = (at.y() - m_view.top) / (m_view.bottom - m_view.top);
    const int left = int(std::lround(at.x() - fx * w)), top = int(std::lround(at.y() - fy * h));
    m_view = {left, top, left + int(std::lround(w)), top + int(std::lround(h))};
    keepInMap();
    update();
}

void CampusMap::keepInMap()
{
    const int w = m_view.right - m_view.left, h = m_view.bottom - m_view.top;
    // Moves the view without resizing it. The inner max covers a view wider than the map, which
    // zoomRect() allows: std::clamp needs its upper bound not below its lower one, and such a view
    // then starts at the map's left edge.
    const int left = std::clamp(m_view.left, kWholeMap.left, std::max(kWholeMap.left, kWholeMap.right - w));
    const int top = std::clamp(m_view.top, kWholeMap.top, std::max(kWholeMap.top, kWholeMap.bottom - h));
    m_view = {left, top, left + w, top + h};
}

void CampusMap::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // The right button offers to zoom in or out at the pointer.
        const QPoint at = event->position().toPoint();
        const int chosen = platform::dialogs().popupMenu(
            this, {QStringLiteral("확대"), QStringLiteral("축소")}, at);
        // The factor applies to the extent of the view, so halving it enlarges the map. Any other
        // answer from the menu leaves the view alone.
        if (chosen == 0)
            zoomAt(at, 1 / kZoomStep);
        else if (chosen == 1)
            zoomAt(at, kZoomStep);
        return;
    }
    if (event->button() == Qt::LeftButton) {
        m_dragFrom = event->position().toPoint();
        // Kept with the start point because each move is worked out from the view at the press.
        m_dragView = m_view;
    }
}

void CampusMap::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragFrom || !(event->buttons() & Qt::LeftButton))
        return;
    // Only a zoomed map moves; the whole map has nowhere to go.
    const double s = scale();
    const QPoint moved = event->position().toPoint() - *m_dragFrom;
    // Measuring from the press keeps rounding errors from adding up. At 15 twips per pixel, 10
    // pixels to the right take 150 off the view's left and right, so the map follows the pointer.
    const int dx = int(std::lround(moved.x() * s)), dy = int(std::lround(moved.y() * s));
    m_view = {m_dragView.left - dx, m_dragView.top - dy, m_dragView.right - dx, m_dragView.bottom - dy};
    keepInMap();
    update();
}

void CampusMap::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragFrom.reset();
}

} // namespace map
