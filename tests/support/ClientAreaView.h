// What a person can bring into view in the main window's client area on a short or narrow
// screen. Where the window has the room of its least size, the window's own scroll bar moves the
// panes up and down and the status strip covers the client area's foot. Where it has less, the
// side panel and the timetable each scroll on their own, turned by the wheel over them, and the
// menu bar, the tabs, the lists and the status strip stay where they are.
#pragma once

#include "app/frmDemo.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QApplication>
#include <QTabBar>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <array>
#include <map>

namespace clientarea {

inline QString nameOf(const QWidget *c)
{
    return c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className()) : c->objectName();
}

inline QString describe(const QRect &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The controls a person reads or presses in the client area, the status strip's own left out:
// lists, buttons, boxes, labels, frames, the tab strip and the window's scroll bar (not the
// parts the lists and the tab strip are made of).
inline QList<QWidget *> controls(app::frmDemo &w)
{
    QList<QWidget *> found;
    for (QWidget *c : w.canvas->findChildren<QWidget *>()) {
        if (!c->isVisibleTo(w.canvas) || c == w.picStatus || w.picStatus->isAncestorOf(c))
            continue;
        const bool kind = qobject_cast<QAbstractButton *>(c) || qobject_cast<QLabel *>(c) || qobject_cast<QLineEdit *>(c)
                          || qobject_cast<QGroupBox *>(c) || qobject_cast<QTabBar *>(c) || qobject_cast<platform::Grid *>(c)
                          || c == w.Scrollbar;
        bool part = false;
        for (QWidget *p = c->parentWidget(); p && p != w.canvas; p = p->parentWidget())
            part = part || qobject_cast<platform::Grid *>(p) || qobject_cast<QTabBar *>(p) || qobject_cast<QLineEdit *>(p);
        if (kind && !part)
            found << c;
    }
    return found;
}

// Where each control stands in the client area, and the part of it the panes it lies in let be
// seen, in the client area's coordinates.
inline QRect whole(app::frmDemo &w, QWidget *c) { return QRect(c->mapTo(w.canvas, QPoint(0, 0)), c->size()); }
inline QRect inPanes(app::frmDemo &w, QWidget *c)
{
    QRect shown = whole(w, c);
    for (QWidget *p = c->parentWidget(); p && p != w.canvas; p = p->parentWidget())
        shown &= whole(w, p);
    return shown;
}

// Every fault a person meets, as text; none when the client area holds whole:
// - the window's scroll bar lies whole above the status strip, both its arrows in view;
// - the top and the bottom edge of every control are each seen above the status strip at some
//   position of the window's scroll bar, so the last row of the lists and of the timetable
//   can be brought into view; only the panes themselves (the tabs, the timetable's box and the
//   side panel) may be taller than anything the window shows;
// - the search list ends above the timetable, at every position.
// The window's scroll bar is put back where it was.
inline QStringList unreachableByTheWheel(app::frmDemo &w);

inline QStringList unreachable(app::frmDemo &w)
{
    if (w.findChild<QScrollArea *>(QStringLiteral("boardScroll")))
        return unreachableByTheWheel(w);
    QStringList faults;
    const QList<QWidget *> all = controls(w);
    std::map<QWidget *, std::pair<bool, bool>> edgesSeen; // top, bottom
    const int kept = w.Scrollbar->value();
    const int last = w.Scrollbar->isVisible() ? w.Scrollbar->maximum() : w.Scrollbar->value();
    for (int v = w.Scrollbar->isVisible() ? w.Scrollbar->minimum() : w.Scrollbar->value(); v <= last; ++v) {
        w.Scrollbar->setValue(v);
        QCoreApplication::processEvents();
        const int strip = w.picStatus->y();
        const QRect bar = whole(w, w.Scrollbar);
        if (w.Scrollbar->isVisible() && bar.bottom() >= strip)
            faults << QStringLiteral("at %1 the window's scroll bar %2 reaches under the status strip at %3")
                          .arg(v).arg(describe(bar)).arg(strip);
        const QRect list = whole(w, w.grdThis), timetable = whole(w, w.backbox);
        if (w.grdThis->isVisible() && w.listdown1->isHidden() && list.bottom() >= timetable.top())
            faults << QStringLiteral("at %1 the search list %2 reaches over the timetable %3")
                          .arg(v).arg(describe(list), describe(timetable));
        const QRect seen(0, 0, w.canvas->width(), strip);
        for (QWidget *c : all) {
            const QRect r = whole(w, c);
            const QRect shown = inPanes(w, c) & seen;
            if (shown.isEmpty())
                continue;
            edgesSeen[c].first = edgesSeen[c].first || shown.top() == r.top();
            edgesSeen[c].second = edgesSeen[c].second || shown.bottom() == r.bottom();
        }
    }
    w.Scrollbar->setValue(kept);
    QCoreApplication::processEvents();
    for (QWidget *c : all) {
        const auto [top, bottom] = edgesSeen[c];
        if (!top || !bottom)
            faults << QStringLiteral("%1 %2: its %3 is never seen above the status strip at %4")
                          .arg(nameOf(c), describe(whole(w, c)),
                               !top && !bottom ? QStringLiteral("top and bottom") : top ? QStringLiteral("bottom") : QStringLiteral("top"))
                          .arg(w.picStatus->y());
    }
    return faults;
}

// One notch of the wheel turned with the pointer at `at` (in `over`'s coordinates): the event
// goes to the control under the pointer and on to its parents, as the window system hands it.
inline void turnWheel(QWidget *over, QPoint at, int delta = -120)
{
    QWidget *under = over->childAt(at);
    QWidget *target = under ? under : over;
    const QPoint local = target->mapFrom(over, at);
    QWheelEvent e(local, target->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    // As from the window system: a control that leaves it hands it on to its parents.
    QSpontaneKeyEvent::setSpontaneous(&e);
    // (sending it would mark it as the program's own, handed to the target alone).
    QApplication::instance()->notify(target, &e);
    QCoreApplication::processEvents();
}

// The scroll positions a person reaches with the wheel alone over an area: down over its view
// from the top, and at each of those, sideways over its horizontal scroll bar when it has one.
inline QList<QPoint> wheelPositions(QScrollArea *area)
{
    QScrollBar *down = area->verticalScrollBar(), *across = area->horizontalScrollBar();
    across->setValue(across->minimum());
    down->setValue(down->minimum());
    QCoreApplication::processEvents();
    QList<int> downs{down->value()};
    for (int i = 0; i < 200; ++i) {
        turnWheel(area->viewport(), area->viewport()->rect().center());
        if (down->value() == downs.last())
            break;
        downs << down->value();
    }
    QList<QPoint> reached;
    for (int v : downs) {
        down->setValue(v);
        across->setValue(across->minimum());
        QCoreApplication::processEvents();
        reached << QPoint(across->value(), v);
        if (!across->isVisible())
            continue;
        for (int i = 0; i < 200; ++i) {
            turnWheel(across, across->rect().center());
            if (across->value() == reached.last().x())
                break;
            reached << QPoint(across->value(), v);
        }
    }
    return reached;
}

// The same faults where the panes scroll on their own:
// - the status strip lies along the client area's foot, as wide as it;
// - the side panel's and the timetable's areas lie whole above it, in the client area;
// - a control outside them (the tabs, the strip beside them, the lists) stands whole there;
// - every edge of every control in an area is seen in the area's view (less the day row and the
//   hours column that stay over the timetable) at some position the wheel alone reaches.
inline QStringList unreachableByTheWheel(app::frmDemo &w)
{
    QStringList faults;
    const QRect client = w.canvas->rect();
    const QRect strip = whole(w, w.picStatus);
    if (strip.bottom() != client.bottom() || strip.left() != 0 || strip.width() != client.width())
        faults << QStringLiteral("the status strip %1 is not along the client area's foot %2").arg(describe(strip), describe(client));
    const QRect above(0, 0, client.width(), strip.top());
    auto *panel = w.findChild<QScrollArea *>(QStringLiteral("panelScroll"));
    auto *board = w.findChild<QScrollArea *>(QStringLiteral("boardScroll"));
    if (!panel || !board)
        return faults << QStringLiteral("the panes have no scroll areas of their own");
    for (QScrollArea *area : {panel, board})
        if (!above.contains(whole(w, area)))
            faults << QStringLiteral("%1 %2 is not whole above the status strip").arg(nameOf(area), describe(whole(w, area)));
    if (w.Scrollbar->isVisible())
        faults << QStringLiteral("the window's own scroll bar is shown");
    std::map<QWidget *, std::array<bool, 4>> edgesSeen; // top, bottom, left, right
    QList<QWidget *> inAreas[2];
    for (QWidget *c : controls(w)) {
        if (panel->isAncestorOf(c))
            inAreas[0] << c;
        else if (board->isAncestorOf(c))
            inAreas[1] << c;
        else if (!above.contains(inPanes(w, c)) || inPanes(w, c) != whole(w, c))
            faults << QStringLiteral("%1 %2 is not whole above the status strip").arg(nameOf(c), describe(inPanes(w, c)));
    }
    for (int i = 0; i < 2; ++i) {
        QScrollArea *area = i == 0 ? panel : board;
        const QList<QPoint> reached = wheelPositions(area);
        for (const QPoint &at : reached) {
            area->horizontalScrollBar()->setValue(at.x());
            area->verticalScrollBar()->setValue(at.y());
            QCoreApplication::processEvents();
            QRect seen(area->viewport()->mapTo(w.canvas, QPoint(0, 0)), area->viewport()->size());
            // What stays over the timetable hides what scrolls under it.
            for (const char *kept : {"boardDayRow", "boardHoursColumn"}) {
                auto *over = area->findChild<QWidget *>(QString::fromLatin1(kept));
                if (!over || !over->isVisible())
                    continue;
                const QRect r = whole(w, over);
                if (QLatin1String(kept) == QLatin1String("boardDayRow"))
                    seen.setTop(std::max(seen.top(), r.bottom() + 1));
                else
                    seen.setLeft(std::max(seen.left(), r.right() + 1));
            }
            seen &= above;
            for (QWidget *c : inAreas[i]) {
                const QRect r = whole(w, c);
                const QRect shown = inPanes(w, c) & seen;
                if (shown.isEmpty())
                    continue;
                auto &e = edgesSeen[c];
                e[0] = e[0] || shown.top() == r.top();
                e[1] = e[1] || shown.bottom() == r.bottom();
                e[2] = e[2] || shown.left() == r.left();
                e[3] = e[3] || shown.right() == r.right();
            }
        }
        area->horizontalScrollBar()->setValue(0);
        area->verticalScrollBar()->setValue(0);
        QCoreApplication::processEvents();
        for (QWidget *c : inAreas[i]) {
            const auto e = edgesSeen[c];
            QStringList missing;
            const char *names[] = {"top", "bottom", "left", "right"};
            for (int k = 0; k < 4; ++k)
                if (!e[k])
                    missing << QString::fromLatin1(names[k]);
            if (!missing.isEmpty())
                faults << QStringLiteral("%1 %2: its %3 edge never seen in %4 %5 by the wheel (%6 positions, to %7 of %8)")
                              .arg(nameOf(c), describe(whole(w, c)), missing.join(QLatin1Char('/')), nameOf(area),
                                   describe(whole(w, area)))
                              .arg(reached.size())
                              .arg(reached.last().y())
                              .arg(area->verticalScrollBar()->maximum());
        }
    }
    return faults;
}

} // namespace clientarea
