/*
 * Paints a button from its caption, colours, glyph and latch state, and reports mouse events as
 * numeric codes. Setters that change the face store a value and ask for a repaint; paintEvent then
 * draws face, border, arrow part, glyph, caption and focus frame in that order. Pressed and
 * latched look alike. A block face, chosen by a kept line of 0 or more, takes its lines from
 * fitCaption and its text colour from readableTextColour, while an ordinary caption is wrapped by
 * the painter.
 */
#include "platform/ButtonPlus.h"
#include "platform/PlainToolTip.h"

#include "platform/Dialogs.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace platform {

// Sums the codes of the buttons in the set: left and right together give 1 + 2 = 3. Other buttons
// add nothing, so the result can be 0.
int mouseButtonCode(Qt::MouseButtons buttons)
{
    int code = 0;
    if (buttons & Qt::LeftButton)
        code |= vbLeftButton;
    if (buttons & Qt::RightButton)
        code |= vbRightButton;
    if (buttons & Qt::MiddleButton)
        code |= vbMiddleButton;
    return code;
}

int shiftCode(Qt::KeyboardModifiers modifiers)
{
    int code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= vbShiftMask;
    if (modifiers & Qt::ControlModifier)
        code |= vbCtrlMask;
    if (modifiers & Qt::AltModifier)
        code |= vbAltMask;
    return code;
}

namespace {
constexpr int arrowWidth = 14; // the drop-down part at the right edge
}

ButtonPlus::ButtonPlus(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true); // the old move event fired with no button held too
    // Blocks carry course keys and names as tooltips: shown as the text they are.
    showToolTipAsText(this);
}

void ButtonPlus::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    setAccessibleName(displayedText());
    // sizeHint is measured from the caption, so a layout has to ask for it again.
    updateGeometry();
    update();
}

QString ButtonPlus::displayedText() const
{
    QString text = m_caption;
    // Pairs go first: replacing lone returns first would turn each pair into two line feeds.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void ButtonPlus::setBlockFace(int keptLine)
{
    if (keptLine == m_keptLine)
        return;
    m_keptLine = keptLine;
    update();
}

void ButtonPlus::setThemeColor(int value)
{
    if (value == m_themeColor)
        return;
    m_themeColor = value;
    update();
}

void ButtonPlus::setForeColor(int value)
{
    if (value == m_foreColor)
        return;
    m_foreColor = value;
    update();
}

void ButtonPlus::setGlyph(Glyph glyph)
{
    if (glyph == m_glyph)
        return;
    m_glyph = glyph;
    update();
}

void ButtonPlus::setLatched(bool on)
{
    if (on == m_latched)
        return;
    m_latched = on;
    update();
}

int ButtonPlus::addMenuItem(const QString &caption)
{
    m_menu << caption;
    if (m_menu.size() == 1)
        update(); // the arrow part appears
    return int(m_menu.size());
}

QString ButtonPlus::menuItemCaption(int number) const
{
    return m_menu.value(number - 1);
}

void ButtonPlus::setMenuItemCaption(int number, const QString &caption)
{
    if (number >= 1 && number <= m_menu.size())
        m_menu[number - 1] = caption;
}

void ButtonPlus::clearMenu()
{
    m_menu.clear();
    update();
}

void ButtonPlus::showDropDown()
{
    if (m_menu.isEmpty())
        return;
    // popupMenu answers with an index from 0, the signal carries a number from 1: index 2 is sent
    // as 3. An answer outside the menu sends nothing.
    const int chosen = dialogs().popupMenu(this, m_menu, QPoint(0, height()));
    if (chosen >= 0 && chosen < m_menu.size())
        emit menuItemChosen(chosen + 1);
}

QSize ButtonPlus::sizeHint() const
{
    const QFontMetrics fm(font());
    // An empty caption is measured as one X, so that the button keeps the height of a text line.
    const QSize text = fm.size(0, displayedText().isEmpty() ? QStringLiteral("X") : displayedText());
    return {text.width() + 16 + (m_menu.isEmpty() ? 0 : arrowWidth), text.height() + 10};
}

QSize ButtonPlus::minimumSizeHint() const
{
    return {16, 16};
}

QColor ButtonPlus::faceColour() const
{
    const QColor c = qColorOf(m_themeColor);
    return c.isValid() ? c : palette().color(QPalette::Button);
}

// The face as painted: a pressed button is a little darker.
QColor ButtonPlus::paintedFace() const
{
    const QColor face = faceColour();
    return isDown() || m_latched ? face.darker(112) : face;
}

// Disabled comes first and ignores the fore colour. A block face passes its colour through
// readableTextColour against the painted face, so the answer can change when the button is
// pressed.
QColor ButtonPlus::textColour() const
{
    if (!isEnabled())
        return palette().color(QPalette::Disabled, QPalette::ButtonText);
    const QColor c = qColorOf(m_foreColor);
    const QColor text = c.isValid() ? c : palette().color(QPalette::ButtonText);
    if (m_keptLine < 0)
        return text;
    return qColorOf(readableTextColour(colourValueOf(paintedFace()), colourValueOf(text)));
}

QRect ButtonPlus::captionRect() const
{
    // The face's border is one pixel; a caption may use every row inside it, since the short
    // buttons of the windows are barely taller than a line of text.
    QRect text = rect().adjusted(3, 1, -3, -1);
    // In a button 100 pixels wide right() is 99: the text ends at 83 and the arrow part begins at
    // 85, leaving one free column between.
    if (!m_menu.isEmpty())
        text.setRight(rect().right() - arrowWidth - 2);
    return text;
}

QList<CaptionLine> ButtonPlus::captionLines() const
{
    QList<CaptionLine> lines = fitCaption(displayedText(), font(), captionRect(), m_keptLine);
    // Pressed, the text moves a pixel down and right, but never onto the border.
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    const bool pressed = isDown() || m_latched;
    // All lines move or none does, so the spacing between them stays the same; one box that would
    // touch the border holds the rest back.
    if (pressed && std::all_of(lines.cbegin(), lines.cend(), [&inside](const CaptionLine &l) {
            return inside.contains(l.box.translated(1, 1));
        })) {
        for (CaptionLine &l : lines)
            l.box.translate(1, 1);
    }
    return lines;
}

void ButtonPlus::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    const bool pressed = isDown() || m_latched;
    const QColor face = paintedFace();
    p.fillRect(r, face);
    p.setPen(face.darker(pressed ? 170 : 140));
    p.drawRect(r.adjusted(0, 0, -1, -1));

    QRect textRect = captionRect();
    if (!m_menu.isEmpty()) {
        const QRect arrow(r.right() - arrowWidth, r.top(), arrowWidth, r.height());
        p.drawLine(arrow.topLeft() + QPoint(0, 3), arrow.bottomLeft() - QPoint(0, 3));
        const QPointF c = QRectF(arrow).center();
        QPainterPath triangle;
        triangle.moveTo(c.x() - 3.5, c.y() - 2);
        triangle.lineTo(c.x() + 3.5, c.y() - 2);
        triangle.lineTo(c.x(), c.y() + 2);
        triangle.closeSubpath();
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(triangle, textColour());
        // Off again, so that the focus frame below is drawn without smoothing.
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    // This shift serves the ordinary caption; captionLines applies its own to a block face.
    if (pressed)
        textRect.translate(1, 1);

    if (m_glyph != Glyph::None)
        paintGlyph(p, pressed);

    p.setPen(textColour());
    p.setFont(font());
    if (m_keptLine < 0) {
        p.drawText(textRect, Qt::AlignCenter | Qt::TextWordWrap, displayedText());
    } else {
        for (const CaptionLine &line : captionLines())
            p.drawText(line.box, Qt::AlignCenter | Qt::TextSingleLine, line.text);
    }

    if (hasFocus()) {
        QPen dots(textColour());
        dots.setStyle(Qt::DotLine);
        p.setPen(dots);
        p.drawRect(r.adjusted(2, 2, -3, -3));
    }
}

// Drawn in the caption's colour (greyed with it when disabled), in logical pixels, so that it
// stays sharp and in proportion at any scale of the screen.
void ButtonPlus::paintGlyph(QPainter &p, bool pressed) const
{
    QRectF inside = QRectF(rect()).adjusted(2, 2, -2, -2);
    if (pressed)
        inside.translate(1, 1);
    const QPointF c = inside.center();
    const qreal side = std::min(inside.width(), inside.height());
    // Pen, brush and the smoothing hint change below, and paintEvent goes on with the same
    // painter.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(textColour());
    if (m_glyph == Glyph::Plus) {
        // In a 24 by 24 button side is 20: arm is 7 and bar is 2.5 rounded to 3, so the bars are
        // 14 long and 3 thick. The lower limits keep the sign visible on tiny buttons.
        const qreal arm = std::max<qreal>(3, side * 0.35);
        const qreal bar = std::max<qreal>(2, qRound(side / 8.0));
        p.drawRect(QRectF(c.x() - arm, c.y() - bar / 2, 2 * arm, bar));
        p.drawRect(QRectF(c.x() - bar / 2, c.y() - arm, bar, 2 * arm));
    } else {
        // A triangle half as high as it is wide, pointing up or down.
        const qreal half = std::max<qreal>(3, std::min(inside.width() * 0.25, side * 0.45));
        const qreal rise = half;
        // Half the height with its sign: for a half of 5 ArrowUp gives -2.5, putting the base 2.5
        // below the centre and the point 2.5 above.
        const qreal tip = m_glyph == Glyph::ArrowUp ? -rise / 2 : rise / 2;
        QPainterPath triangle;
        triangle.moveTo(c.x() - half, c.y() - tip);
        triangle.lineTo(c.x() + half, c.y() - tip);
        triangle.lineTo(c.x(), c.y() + tip);
        triangle.closeSubpath();
        p.setRenderHint(QPainter::Antialiasing);
        p.drawPath(triangle);
    }
    p.restore();
}

void ButtonPlus::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // The signal goes out before the base class handles the press, so a directly connected
    // listener runs while isDown() still has its earlier value.
    emit mouseDown(mouseButtonCode(event->button()), shiftCode(event->modifiers()), at.x(), at.y());
    QAbstractButton::mousePressEvent(event);
}

void ButtonPlus::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // Emitted before the base class can emit clicked, so listeners get mouseUp first.
    emit mouseUp(mouseButtonCode(event->button()), shiftCode(event->modifiers()), at.x(), at.y());
    QAbstractButton::mouseReleaseEvent(event);
}

void ButtonPlus::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // buttons() is the set held during the move, 0 when none is; button() names no button in a
    // move event.
    emit mouseMove(mouseButtonCode(event->buttons()), shiftCode(event->modifiers()), at.x(), at.y());
    QAbstractButton::mouseMoveEvent(event);
}

} // namespace platform
