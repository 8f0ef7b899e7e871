// What a person can bring into view in the main window's client area on a short or narrow
// screen: the window's own scroll bar moves the panes up and down, the scroll area around the
// client area (where the screen is narrower than the window's least width) moves it sideways,
// and the status strip covers the client area's foot.
#pragma once

#include "app/frmDemo.h"
#include "platform/Grid.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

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
// - the search list ends above the timetable, at every position;
// - sideways, the scroll area reaches the client area's whole width.
// The window's scroll bar is put back where it was.
inline QStringList unreachable(app::frmDemo &w)
{
    QStringList faults;
    if (auto *sideways = w.findChild<QScrollArea *>(QStringLiteral("canvasScroll"))) {
        const int reach = sideways->horizontalScrollBar()->maximum() + sideways->viewport()->width();
        if (reach < w.canvas->width())
            faults << QStringLiteral("sideways the client area scrolls to %1 of its %2 pixels").arg(reach).arg(w.canvas->width());
    }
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

} // namespace clientarea
