#include "app/StatusStrip.h"

#include <QPainter>
#include <QPalette>
#include <cmath>

namespace app {

StatusStrip::StatusStrip(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    // The 3-D light colour; the 3-D highlight (Light) is the text over the progress fill.
    p.setColor(QPalette::Window, p.color(QPalette::Midlight));
    setPalette(p);
}

void StatusStrip::show(const QString &text, qint32 value, qint32 max)
{
    // A new text is drawn at once, even in the middle of a long fill. A progress step that
    // moves the fill is drawn at the next pump (a fill pumps once a frame): drawing every row
    // at once would cost a fill of 10,000 rows more than the rows themselves.
    const bool now = text != m_text || max != m_max || (value == 0) != (m_value == 0);
    const bool moved = fillWidth(value, max) != fillWidth(m_value, m_max);
    m_text = text;
    m_value = value;
    m_max = max;
    if (now)
        repaint();
    else if (moved)
        update();
}

int StatusStrip::fillWidth(qint32 value, qint32 max) const
{
    if (value == 0 || max == 0)
        return 0;
    return int(qint64(std::nearbyint(double(width() - 2) * value)) / max);
}

void StatusStrip::setFlatBorder(bool flat)
{
    m_flat = flat;
    update();
}

void StatusStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    QColor textColour = palette().color(QPalette::WindowText);
    // A caller that sets a value without a maximum gets no fill rather than a division by zero.
    if (m_value != 0 && m_max != 0) {
        const int fill = fillWidth(m_value, m_max);
        p.fillRect(QRect(inner.topLeft(), QSize(fill, inner.height())), palette().color(QPalette::Dark));
        textColour = palette().color(QPalette::Light);
    }
    if (!m_text.isEmpty()) {
        p.setPen(textColour);
        const QRect textRect = rect().adjusted(4, 2, -2, 0);
        p.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_text);
    }
    p.setPen(palette().color(m_flat ? QPalette::Mid : QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace app
