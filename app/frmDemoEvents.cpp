// The main window at work: status strip and busy rule, deferred actions, resizing, scrolling,
// the size limits, the keyboard shortcuts and the close.
#include "app/frmDemo.h"

#include "app/Wiring.h"
#include "lists/CourseLists.h"

#include "app/core/Shell.h"
#include "common/core/DataFolder.h"
#include "common/core/SettingsFiles.h"
#include "common/core/Text.h"
#include "common/WindowPlacer.h"
#include "map/core/MapRules.h"
#include "platform/ButtonPlus.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/WindowFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QWheelEvent>
#include <QWindow>

namespace app {

namespace {
int whole(double v) { return int(txt::roundEven(v)); }
} // namespace

// ---- status strip ----

void frmDemo::setStatus(const QString &text)
{
    m_statustext = text;
    picStatus->show(m_statustext, m_value, m_max);
}

void frmDemo::setMax(qint32 v)
{
    m_max = v;
    picStatus->show(m_statustext, m_value, m_max);
}

void frmDemo::setValue(qint32 v)
{
    m_value = v;
    picStatus->show(m_statustext, m_value, m_max);
}

QPoint frmDemo::popupPoint() const
{
    return QPoint(whole(m_state.popupx / 15.0 + 10), whole(m_state.popupy / 15.0 + 10));
}

namespace {

// The part of a widget its parents let show, on the screen.
QRect shownOnScreen(const QWidget *w)
{
    QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        r &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
    return r;
}

// The shown controls under a widget, each whole (a list, a frame with what it holds, a
// button); plain containers are looked into.
void shownControls(const QWidget *parent, QList<QRect> &out)
{
    for (QObject *o : parent->children()) {
        auto *c = qobject_cast<QWidget *>(o);
        if (!c || c->isWindow() || !c->isVisible())
            continue;
        const QMetaObject *kind = c->metaObject();
        const auto *f = qobject_cast<const QFrame *>(c);
        // A pane's own scroll area holds controls as a plain container does; what it has
        // scrolled out of view is cut off by its view.
        const bool container = kind == &QWidget::staticMetaObject || kind == &QScrollArea::staticMetaObject
                               || (kind == &QFrame::staticMetaObject && f->frameShape() == QFrame::NoFrame);
        if (container) {
            shownControls(c, out);
            continue;
        }
        const QRect r = shownOnScreen(c);
        if (!r.isEmpty())
            out << r;
    }
}

} // namespace

QPoint frmDemo::navigatorDock(QSize navigator, bool makeRoom)
{
    const QPoint designed = map::dockPosition(windowLeftTwips(), windowTopTwips(), windowWidthTwips(),
                                              m_screen.widthPx, isMaximized());
    map::DockSituation s;
    // The frame as the window system has it (the widget's may be one seen earlier), or the one
    // the window manager will give.
    s.main = geometry().marginsAdded(platform::expectedFrame(this));
    s.maximised = isMaximized();
    s.screen = m_screen.usable();
    s.navigator = navigator;
    s.designed = QPoint(whole(designed.x() / 15.0), whole(designed.y() / 15.0));
    // The commands a person reaches for while the navigator is up: the menu bar, the list tabs
    // with the strip beside them, the search box and the detail panel's buttons.
    if (menuBar()->isVisible())
        s.commands << shownOnScreen(menuBar());
    s.commands << (QRect(sstab->mapToGlobal(QPoint(0, 0)), QSize(sstab->width(), tabTest->height()))
                   & shownOnScreen(canvas));
    for (const QWidget *c : std::initializer_list<const QWidget *>{
             Area, combo[0], combo[2], command2, command3, ButtonPlus7, ButtonPlus8, ButtonPlus6, ButtonPlus1,
             ButtonPlus12, Checknavi})
        if (c->isVisible())
            s.commands << shownOnScreen(c);
    // The whole detail panel (the course, its commands, the course pages' buttons under it) and
    // the search conditions' frame below it, as far as the window shows them.
    const QRect panel(FramePlus1->mapTo(canvas, QPoint(0, 0)),
                      FramePlus3->mapTo(canvas, QPoint(FramePlus3->width() - 1, FramePlus3->height() - 1)));
    s.keepClear = {QRect(canvas->mapToGlobal(panel.topLeft()), panel.size()) & shownOnScreen(canvas)};
    shownControls(canvas, s.controls);
    s.mainMayMove = makeRoom;
    const map::Docking d = map::dockNavigator(s);
    if (d.main != s.main.topLeft())
        move(d.main);
    return d.navigator;
}

// ---- resizing ----

void frmDemo::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    placeStatusStrip();
    resizeHandler();
}

// The toolkit sends no resize when the window is minimised, or restored or maximised at the
// same size; the navigator must still be hidden with the window and docked when it comes back.
void frmDemo::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    resizeHandler();
}

// A window that moves leaves the navigator where it stood, perhaps over its menu bar or its
// panel, or (the window having gone to the screen's other side) with no room left beside it.
void frmDemo::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    if (layoutready == -1 && !isMinimized())
        m_wiring->followMap2();
}

void frmDemo::resizeHandler()
{
    if (isMinimized()) {
        m_wiring->hideMap2();
        return;
    }
    if (layoutready != -1)
        return;
    const int dw = whole(windowWidthTwips() - basewidth);
    const int dh = whole(layoutHeightTwips() - baseheight);
    const int dwPx = whole(dw / 15.0);
    const int dhPx = whole(dh / 15.0);

    vbBar1->move(vbBar1->x() + dwPx, vbBar1->y());
    if (panesScrollOnTheirOwn()) {
        // The panes are laid out from the room they have; the baselines still follow the window.
        basetabheight += dhPx;
        basegridheight += dh;
        basewidth = windowWidthTwips();
        baseheight = layoutHeightTwips();
        placePanes();
        m_wiring->dockMap2();
        return;
    }
    fraOptions->move(fraOptions->x() + dwPx, fraOptions->y());
    sstab->resize(sstab->width() + dwPx, sstab->height());
    backbox->move(backbox->x(), backbox->y() + dhPx);

    basetabheight = basetabheight + dhPx;
    if (sstab->height() + dhPx >= 0) {
        sstab->resize(sstab->width(), sstab->height() + dhPx);
        if (basetabheight > 0)
            sstab->resize(sstab->width(), basetabheight);
    }

    for (platform::Grid *g : {grdThis, grdthis12, grdthisi})
        g->resize(g->width() + dwPx, g->height());
    basegridheight += dh;
    if (grdThis->height() * 15 + dh >= 0) {
        for (platform::Grid *g : {grdThis, grdthis12, grdthisi})
            g->resize(g->width(), g->height() + dhPx);
        if (!listup1->isHidden() && basegridheight > 0)
            for (platform::Grid *g : {grdThis, grdthis12, grdthisi})
                g->resize(g->width(), whole(basegridheight / 15.0));
        if (!listdown1->isHidden() && basegridheight > 0) {
            for (platform::Grid *g : {grdThis, grdthis12, grdthisi})
                g->resize(g->width(), whole(basegridheight / 2.0 / 15.0));
            backbox->move(backbox->x(), grdThis->y() + grdThis->height() - 2);
        }
        Scrollbar->resize(Scrollbar->width(), Scrollbar->height() + dhPx);
    }
    Scrollbar->move(Scrollbar->x() + dwPx, Scrollbar->y());
    basewidth = windowWidthTwips();
    baseheight = layoutHeightTwips();
    // Scrolled to the foot, the panel ends above the status strip in a lower window too.
    if (Scrollbar->value() > Scrollbar->minimum() && Scrollbar->value() == Scrollbar->maximum())
        fraOptions->move(fraOptions->x(), panelTop(Scrollbar->value()));

    // The navigator docks again beside the window (navigatorDock).
    m_wiring->dockMap2();
}

// ---- scrolling ----

void frmDemo::applyScroll(int v)
{
    if (panesScrollOnTheirOwn())
        return;
    const int step = scrollStep(m_screen.heightPx);
    sstab->move(sstab->x(), -v * step);
    fraOptions->move(fraOptions->x(), panelTop(v));
    int top = basebacktop + whole((layoutHeightTwips() - startheight) / 15.0) - v * step;
    if (!listdown1->isHidden())
        top -= grdThis->height();
    backbox->move(backbox->x(), top);
}

int frmDemo::panelTop(int v) const
{
    const int top = -v * scrollStep(m_screen.heightPx);
    if (v == Scrollbar->minimum() || v != Scrollbar->maximum())
        return top;
    // The last position shows the panel's foot (its last button) above the status strip, in a
    // window lower than the steps were made for (a title bar at 150 %, a sideways scroll bar).
    int foot = 0;
    for (const QObject *o : fraOptions->children())
        if (const auto *c = qobject_cast<const QWidget *>(o); c && !c->isHidden())
            foot = std::max(foot, c->geometry().bottom());
    return std::min(top, picStatus->y() - 1 - foot);
}

void frmDemo::scrollToFocus(QWidget *control)
{
    if (panesScrollOnTheirOwn()) {
        if (control->window() != this)
            return;
        // The field of a drop-down list takes its focus: the whole list is brought into view.
        while (control->parentWidget() && control->parentWidget()->focusProxy() == control)
            control = control->parentWidget();
        // Whole in the view of its pane (a drop-down list's text cursor alone is not enough),
        // beside the hours column and under the day row that stay over the timetable.
        auto bring = [](QScrollBar *bar, int start, int end, int kept, int room) {
            int v = bar->value();
            if (end - v > room)
                v = end - room;
            if (start - v < kept)
                v = start - kept;
            bar->setValue(v);
        };
        for (QScrollArea *area : {m_panelScroll, m_boardScroll}) {
            QWidget *pane = area->widget();
            if (!pane->isAncestorOf(control))
                continue;
            const QRect r(control->mapTo(pane, QPoint(0, 0)), control->size());
            int row = 0, column = 0;
            if (area == m_boardScroll) {
                row = grdthis2->viewport()->mapTo(backbox, QPoint(0, grdthis2->rowHeight())).y();
                column = grdthis2->viewport()->mapTo(backbox, QPoint(grdthis2->columnWidth(1), 0)).x();
            }
            const QSize view = area->viewport()->size();
            bring(area->horizontalScrollBar(), r.left(), r.right() + 1, column, view.width());
            bring(area->verticalScrollBar(), r.top(), r.bottom() + 1, row, view.height());
        }
        return;
    }
    if (!Scrollbar->isVisible() || control->window() != this)
        return;
    // The panes that scroll, each the same step per position.
    QWidget *pane = control;
    while (pane && pane != sstab && pane != backbox && pane != fraOptions)
        pane = pane->parentWidget();
    if (!pane)
        return;
    const QRect seen(0, 0, canvas->width(), picStatus->y());
    const QRect now(control->mapTo(canvas, QPoint(0, 0)), control->size());
    if (seen.contains(now))
        return;
    const int step = scrollStep(m_screen.heightPx);
    int best = Scrollbar->value();
    int bestShown = (seen & now).height();
    for (int v = Scrollbar->minimum(); v <= Scrollbar->maximum(); ++v) {
        const QRect there = now.translated(0, (Scrollbar->value() - v) * step);
        if (seen.contains(there)) {
            best = v;
            break;
        }
        if ((seen & there).height() > bestShown) {
            best = v;
            bestShown = (seen & there).height();
        }
    }
    Scrollbar->setValue(best);
}

void frmDemo::scrollup()
{
    if (panesScrollOnTheirOwn())
        return;
    if (Scrollbar->value() == 1)
        Scrollbar->setValue(0);
    else if (Scrollbar->value() == 2)
        Scrollbar->setValue(1);
}

void frmDemo::scrolldown()
{
    // A long search list under the focus scrolls itself instead. The window's own focus
    // control counts, whether or not the window is the active one.
    if (panesScrollOnTheirOwn() || (grdThis->rows() >= 14 && focusWidget() == grdThis))
        return;
    if (Scrollbar->value() == 0)
        Scrollbar->setValue(1);
    else if (Scrollbar->value() == 1)
        Scrollbar->setValue(2);
}

void frmDemo::setscreenmode(int mode)
{
    screenmode = mode;
    labelbigo2->setProperty("Tag", QString::number(mode));
}

void frmDemo::wheelhook(bool install) { m_wheelHook = install; }

void frmDemo::hookminmax()
{
    m_placer->limit(true);
    m_sizeHook = true;
}

void frmDemo::unhookminmax()
{
    m_placer->limit(false);
    m_sizeHook = false;
}

// ---- keys and the wheel: the window sees them before the control under them ----

void frmDemo::keyPressEvent(QKeyEvent *event) { QMainWindow::keyPressEvent(event); }

bool frmDemo::eventFilter(QObject *watched, QEvent *event)
{
    // The strip lies along the bottom of the client area, which the window's layout sizes
    // after the window itself (and not always with a resize of the window that follows).
    if (watched == canvas && event->type() == QEvent::Resize) {
        placeStatusStrip();
        placePanes();
    }
    // The lists' height buttons and the picture export change the lists' height by themselves,
    // and move the timetable: the panes are laid out again once they are done.
    if (event->type() == QEvent::Resize && m_boardScroll && !m_placingPanes && !m_panesPending
        && (watched == grdThis || watched == grdthis12 || watched == grdthisi)) {
        m_panesPending = true;
        QTimer::singleShot(0, this, [this] {
            m_panesPending = false;
            placePanes();
        });
    }
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool byTab = (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && m_tabKeyInDispatch;
        if (byTab || reason == Qt::ShortcutFocusReason)
            if (auto *w = qobject_cast<QWidget *>(watched))
                scrollToFocus(w);
        return QMainWindow::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::Wheel)
        return QMainWindow::eventFilter(watched, event);
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || w->window() != this)
        return QMainWindow::eventFilter(watched, event);

    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // The key moves the focus while it is handled, before the next turn of the event loop.
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && !m_tabKeyInDispatch) {
            m_tabKeyInDispatch = true;
            QTimer::singleShot(0, this, [this] { m_tabKeyInDispatch = false; });
        }
        // Each key passes the filter once, at the control that has the focus.
        if (!(k->modifiers() & Qt::ControlModifier) || w != QApplication::focusWidget())
            return false;
        // The keys of the main row only: Ctrl with a number-pad key is another key.
        if (k->modifiers() & Qt::KeypadModifier)
            return false;
        if (k->key() == Qt::Key_1 || k->key() == Qt::Key_Exclam) {
            Area->setFocus();
            Area->selectAll();
        } else if (k->key() == Qt::Key_2 || k->key() == Qt::Key_At) {
            Combo1->setFocus();
            Combo1->lineEdit()->setCursorPosition(0);
            Combo1->lineEdit()->selectAll();
        }
        return false; // the control still gets the key
    }

    // A drop-down list in the scrolled panel never takes the wheel (its choice would change, and
    // a search follow, under a person scrolling the panel): a turn over it scrolls the panel, as
    // over the rest of the panel. Its choice changes by a click or the keys.
    if (m_panelScroll && m_panelScroll->widget()->isAncestorOf(w)) {
        QWidget *box = w;
        while (box && !qobject_cast<QComboBox *>(box) && box != fraOptions)
            box = box->parentWidget();
        if (qobject_cast<QComboBox *>(box)) {
            QCoreApplication::sendEvent(m_panelScroll->viewport(), event);
            return true;
        }
    }
    if (!m_wheelHook)
        return false;
    auto *wheel = static_cast<QWheelEvent *>(event);
    // Only a turn of the wheel is a notch: a sideways tilt and the begin and end markers of a
    // touchpad gesture carry no vertical turn.
    if (wheel->angleDelta().y() == 0)
        return false;
    // A wheel event that a control passes on to its parents, or a list to its own scroll bar,
    // comes by again at another widget within the same dispatch: count it once. A later notch
    // is a new event, even at the same address.
    if (m_wheelInDispatch && wheel == m_lastWheel && m_lastWheelTarget != w)
        return false;
    m_lastWheel = wheel;
    m_lastWheelTarget = w;
    if (!m_wheelInDispatch) {
        m_wheelInDispatch = true;
        QTimer::singleShot(0, this, [this] { m_wheelInDispatch = false; });
    }
    if (wheel->angleDelta().y() > 0)
        scrollup();
    else
        scrolldown();
    return false;
}

// ---- closing ----

void frmDemo::closeEvent(QCloseEvent *event)
{
    if (unloadHandler()) {
        event->accept();
        m_unloaded = true;
    } else {
        event->ignore();
    }
}

void frmDemo::closeAfterFill()
{
    m_closeAfterFill = true;
    close();
}

bool frmDemo::unloadHandler()
{
    if (!m_closeAfterFill) {
        // A list that could not be written keeps the window open unless the person lets it go.
        if (!m_wiring->lists->saveFavourites())
            return false;
        m_placer->save();
        if (m_state.realclass > 0 && m_state.henko == QLatin1String("Y")) {
            const auto answer = platform::dialogs().messageBox(
                this, QStringLiteral("현재 시간표의 내용이 변경되었습니다.\r\n\r\n변경된 시간표를 저장하시겠습니까?"),
                QStringLiteral("종료 확인"), platform::MsgButtons::YesNoCancel, platform::MsgIcon::Exclamation);
            if (answer == platform::vbCancel)
                return false;
            // A Yes whose save wrote nothing (a cancelled dialog, a failed write) keeps the
            // window open: closing would lose the timetable the person asked to keep.
            if (answer == platform::vbYes && !m_wiring->saveTimetable())
                return false;
        }
        // Never tear the window down under a running fill: stop it and close once it has ended.
        if (isBusy(m_statustext)) {
            stopFill();
            m_wiring->Timer4.start();
            return false;
        }
    }
    m_wiring->unloadSearchDialogs();
    m_wiring->unloadMap2();
    unhookminmax();
    return true;
}

} // namespace app
