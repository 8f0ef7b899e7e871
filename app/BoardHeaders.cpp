#include "app/BoardHeaders.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>

namespace app {

namespace {
// A strip draws itself by having the board paint the part it shows, which sends the board's
// controls paint events. Those are no change on the board: no strip, this one or another, is to
// be drawn again for them (the strips would wake each other for ever).
int stripsDrawing = 0;
} // namespace

BoardHeaders::BoardHeaders(QScrollArea *area, Part part) : QWidget(area), m_area(area), m_part(part)
{
    setObjectName(part == Part::DayRow        ? QStringLiteral("boardDayRow")
                  : part == Part::HoursColumn ? QStringLiteral("boardHoursColumn")
                                              : QStringLiteral("boardCorner"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

void BoardHeaders::place(int rowHeight, int columnWidth)
{
    const QRect view = m_area->viewport()->geometry();
    const QWidget *board = m_area->widget();
    const bool sideways = board && board->x() < 0;
    const bool down = board && board->y() < 0;
    QRect r;
    bool needed = false;
    switch (m_part) {
    case Part::DayRow:
        r = QRect(view.left() + columnWidth, view.top(), view.width() - columnWidth, rowHeight);
        needed = down;
        break;
    case Part::HoursColumn:
        r = QRect(view.left(), view.top() + rowHeight, columnWidth, view.height() - rowHeight);
        needed = sideways;
        break;
    case Part::Corner:
        r = QRect(view.left(), view.top(), columnWidth, rowHeight);
        needed = sideways || down;
        break;
    }
    r &= view;
    setGeometry(r);
    setVisible(needed && !r.isEmpty());
    if (isVisible()) {
        raise();
        update();
    }
    watchBoard();
}

QPoint BoardHeaders::onBoard(QPoint p) const
{
    const QWidget *board = m_area->widget();
    const QPoint inView = p + geometry().topLeft() - m_area->viewport()->geometry().topLeft();
    switch (m_part) {
    case Part::DayRow:
        return {inView.x() - board->x(), inView.y()};
    case Part::HoursColumn:
        return {inView.x(), inView.y() - board->y()};
    case Part::Corner:
        break;
    }
    return inView;
}

// Whatever changes on the board under a strip (the list-height button shown in place of the
// other, a cell written) is drawn again in the strip.
void BoardHeaders::watchBoard()
{
    QWidget *board = m_area->widget();
    if (!board || m_watched == board)
        return;
    m_watched = board;
    for (QWidget *c : board->findChildren<QWidget *>())
        c->installEventFilter(this);
}

bool BoardHeaders::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint: {
        // Only what is painted where this strip shows the board changes the strip.
        auto *control = qobject_cast<QWidget *>(watched);
        if (stripsDrawing > 0 || !isVisible() || !control)
            break;
        const QRect shown(onBoard(QPoint(0, 0)), size());
        const QRegion painted = static_cast<QPaintEvent *>(event)->region().translated(control->mapTo(m_area->widget(), QPoint(0, 0)));
        if (painted.intersects(shown))
            update();
        break;
    }
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        if (stripsDrawing == 0 && isVisible())
            update();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void BoardHeaders::paintEvent(QPaintEvent *)
{
    QWidget *board = m_area->widget();
    if (!board)
        return;
    // Drawn into a picture of its own first (the board cannot draw into the painter of a widget
    // being drawn), an opaque one, so that its text is smoothed as on the board itself.
    const qreal ratio = devicePixelRatioF();
    QImage shown((QSizeF(size()) * ratio).toSize(), QImage::Format_RGB32);
    shown.setDevicePixelRatio(ratio);
    shown.fill(palette().window().color());
    ++stripsDrawing;
    board->render(&shown, QPoint(0, 0), QRegion(QRect(onBoard(QPoint(0, 0)), size())),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
    --stripsDrawing;
    QPainter painter(this);
    painter.drawImage(0, 0, shown);
}

bool BoardHeaders::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        QWidget *board = m_area->widget();
        auto *m = static_cast<QMouseEvent *>(event);
        const QPoint at = onBoard(m->position().toPoint());
        QWidget *target = m_pressed;
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            target = board ? board->childAt(at) : nullptr;
            if (!target)
                target = board;
            m_pressed = target;
        }
        // A move with no button down shows nothing on the board that a strip would need.
        if (target) {
            QMouseEvent handed(event->type(), target->mapFrom(board, at), m->globalPosition(), m->button(),
                               m->buttons(), m->modifiers(), m->pointingDevice());
            QCoreApplication::sendEvent(target, &handed);
        }
        if (event->type() == QEvent::MouseButtonRelease)
            m_pressed = nullptr;
        return true;
    }
    case QEvent::Wheel:
        QCoreApplication::sendEvent(m_area->viewport(), event);
        return true;
    default:
        return QWidget::event(event);
    }
}

} // namespace app
