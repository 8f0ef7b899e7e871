#include "common/WindowPlacer.h"

#include "platform/Placement.h"
#include "platform/Widgets.h"
#include "platform/WindowFit.h"

#include <QApplication>
#include <QEvent>
#include <QWindowStateChangeEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace common {

namespace {

constexpr char kScrollName[] = "windowfitScroll";
constexpr int kTwipsPerPixel = 15;
constexpr int kUnbounded = 1 << 24;

// Two places of the window that differ by no more than the pixel that rounding may cost.
bool nearlyEqual(const QRect &a, const QRect &b)
{
    const auto near = [](int x, int y) { return std::abs(x - y) <= 1; };
    return near(a.left(), b.left()) && near(a.top(), b.top()) && near(a.right(), b.right())
           && near(a.bottom(), b.bottom());
}

QSize sizeOf(const QMargins &m) { return QSize(m.left() + m.right(), m.top() + m.bottom()); }

bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// The windows a placer is given: the program's own windows and dialogs, never its menus and tips.
bool placeable(const QWidget *w)
{
    if (!w->isWindow())
        return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

// The contents of `window` put into a scroll area that fills it, so that the window can be made
// smaller than they are. A main window scrolls its central widget; its menus stay.
void scrollContents(QWidget *window)
{
    if (window->findChild<QScrollArea *>(QString::fromLatin1(kScrollName)))
        return;
    auto *area = new QScrollArea;
    area->setObjectName(QString::fromLatin1(kScrollName));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (auto *main = qobject_cast<QMainWindow *>(window)) {
        QWidget *central = main->centralWidget();
        if (!central) {
            delete area;
            return;
        }
        const QSize designed = central->size();
        main->takeCentralWidget();
        if (!central->layout())
            central->setMinimumSize(designed);
        area->setWidget(central);
        main->setCentralWidget(area);
        central->show();
        return;
    }
    const QSize designed = window->size();
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("windowfitContent"));
    content->setPalette(window->palette());
    content->setBackgroundRole(window->backgroundRole());
    content->setAutoFillBackground(true);
    // The controls keep their places: laid out ones with their layout, placed ones as they stand.
    struct Moved {
        QPointer<QWidget> widget;
        bool shown;
    };
    std::vector<Moved> moved;
    for (QObject *o : window->children())
        if (auto *child = qobject_cast<QWidget *>(o); child && !child->isWindow())
            moved.push_back({child, !child->isHidden()});
    if (QLayout *layout = window->layout())
        content->setLayout(layout);
    for (const Moved &m : moved)
        if (m.widget && m.widget->parentWidget() == window) {
            const QRect place = m.widget->geometry();
            m.widget->setParent(content);
            m.widget->setGeometry(place);
        }
    if (!content->layout()) {
        content->setMinimumSize(designed);
        content->resize(designed);
    }
    area->setWidget(content);
    // Within the window's size limits: it never grows past what its contents need.
    const QSize most = content->layout() ? content->sizeHint().expandedTo(content->minimumSize()) : designed;
    window->setMinimumSize(0, 0);
    window->setMaximumSize(most);
    auto *fill = new QVBoxLayout(window);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(area);
    if (window->isVisible())
        area->show();
    for (const Moved &m : moved)
        if (m.widget && m.shown && window->isVisible())
            m.widget->show();
}

// Gives every window shown a placer, and has the placers of the windows that open where they are
// put fit them as they are shown.
class EveryWindow : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w || !placeable(w))
            return false;
        WindowPlacer *placer = WindowPlacer::of(w);
        if (!placer)
            placer = new WindowPlacer(w, WindowPlacer::Kept::Nothing);
        placer->opened();
        return false;
    }
};

} // namespace

WindowPlacer::WindowPlacer(QWidget *window, Kept kept, Sizes sizes)
    : QObject(window), m_window(window), m_kept(kept), m_sizes(sizes)
{
    setObjectName(QStringLiteral("windowPlacer"));
    window->installEventFilter(this);
}

WindowPlacer *WindowPlacer::of(const QWidget *window)
{
    return window->findChild<WindowPlacer *>(QStringLiteral("windowPlacer"), Qt::FindDirectChildrenOnly);
}

void WindowPlacer::placeEveryWindow()
{
    static EveryWindow *every = nullptr;
    if (every || !qApp)
        return;
    every = new EveryWindow(qApp);
    qApp->installEventFilter(every);
    platform::watchFrames();
}

// ---- the start ----

void WindowPlacer::start()
{
    if (m_kept == Kept::PlaceAndFrame)
        startKeptPlace();
    else if (m_kept == Kept::Frame)
        startKeptFrame();
}

void WindowPlacer::startKeptPlace()
{
    QWidget *w = m_window;
    const WindowPlacement p = readWindowPlacement();
    m_keptFrame = p.frame;
    if (p.frame)
        platform::useKeptFrame({p.frame->manager, p.frame->frame});
    if (p.saved() && p.maximised()) {
        // Restored later, the window comes back centred at its designed size, as far as the
        // screen has room for it: fitted now, before it is maximised. Its client area is placed,
        // not its frame's corner: the toolkit keeps the client area as it stands now for the
        // restore, and a frame's corner kept there would put the restored window that far past
        // the screen's top left corner.
        const QMargins m = platform::expectedFrame(w);
        m_wantedByFrame = false;
        m_wanted = QRect(w->pos() + QPoint(m.left(), m.top()), w->size());
        fit();
        m_state = State::StartedMaximised;
        w->setWindowState(Qt::WindowMaximized);
        return;
    }
    if (p.saved()) {
        w->setWindowState(p.stateValue() == 1 ? Qt::WindowMinimized : Qt::WindowNoState);
        w->setGeometry(platform::twipsToPixels(p.left), platform::twipsToPixels(p.top),
                       platform::twipsToPixels(p.width) - m_sizes.designedFrame.width(),
                       platform::twipsToPixels(p.height) - m_sizes.designedFrame.height());
        m_keptPlace = p;
    }
    // A placement kept on a larger screen, at a smaller scale or on a screen since taken away,
    // and a centring on a screen narrower than the window, would leave part of the window,
    // perhaps its menu bar, where no one can reach it. The file keeps what it holds.
    // The file keeps the client area; the centring places the frame's corner.
    m_wantedByFrame = !p.saved();
    m_wanted = placeNow();
    fit();
    // A frame kept by an earlier start may be one the window manager no longer gives (another
    // style of it): the window manager then places the window elsewhere than the fit asked.
    m_fitOnAGuess = p.frame && frame().isNull();
}

void WindowPlacer::startKeptFrame()
{
    m_keptFrame = readCalculatorFrame();
    m_tavolinsFrame = readWindowPlacement().frame;
    // Each counts only while the window manager it names runs; Tavolin's, rewritten by every
    // close of Tavolin under it, goes last and so before Pellund's where both name it.
    if (m_keptFrame)
        platform::useKeptFrame({m_keptFrame->manager, m_keptFrame->frame});
    if (m_tavolinsFrame)
        platform::useKeptFrame({m_tavolinsFrame->manager, m_tavolinsFrame->frame});
}

void WindowPlacer::shown()
{
    watchHandle();
    // Shown, the window may know its frame, which must find room on the screen too; a window
    // manager that frames it later has the fit done again then.
    if (!m_window->isMaximized() && !m_window->isMinimized() && framedOtherwise())
        fit();
}

void WindowPlacer::opened()
{
    watchHandle();
    if (m_kept == Kept::PlaceAndFrame)
        return;
    m_state = State::Placed;
    m_refitsLeft = 3;
    fitAsOpened();
}

void WindowPlacer::watchHandle()
{
    if (m_handleWatched || !m_window->windowHandle())
        return;
    m_window->windowHandle()->installEventFilter(this);
    m_handleWatched = true;
}

// ---- the fit ----

QRect WindowPlacer::areaHolding(const QRect &outer) const
{
    if (!areas.isEmpty())
        return platform::areaHolding(outer, areas, areas.first());
    QList<QRect> screens;
    for (const QScreen *s : QGuiApplication::screens())
        screens << s->availableGeometry();
    const QScreen *own = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    return platform::areaHolding(outer, screens, own ? own->availableGeometry() : QRect());
}

QMargins WindowPlacer::frame() const { return platform::currentFrame(m_window); }

// Framed by the window manager otherwise than the last fit counted.
bool WindowPlacer::framedOtherwise() const
{
    const QMargins real = frame();
    return !real.isNull() && real != m_fittedWith;
}

QRect WindowPlacer::placeNow() const
{
    const QMargins m = frame();
    const QRect client = m_window->geometry();
    return m_wantedByFrame ? QRect(client.topLeft() - QPoint(m.left(), m.top()), client.size()) : client;
}

void WindowPlacer::fit()
{
    // Always from the place asked for, never from an earlier fit's: the same placement and the
    // same frame give the same place at every start. Before the window is framed, the frame its
    // window manager will give it: a fit without it would put the status strip under the screen's
    // edge by the height of the title bar.
    QWidget *w = m_window;
    const QMargins m = platform::expectedFrame(w);
    const QRect outer = m_wantedByFrame ? QRect(m_wanted.topLeft(), m_wanted.size() + sizeOf(m)) : m_wanted.marginsAdded(m);
    const QRect area = areaHolding(outer);
    // Worked in the screen's own pixels, which the program's only round to at a fractional scale.
    const platform::ScreenScale scale = platform::screenScale(w);
    const QMargins screenFrame = platform::expectedScreenFrame(w);
    const QRect onScreen = m_wantedByFrame ? QRect(scale.toScreen(m_wanted.topLeft()),
                                                   scale.toScreen(m_wanted.size()) + sizeOf(screenFrame))
                                           : scale.toScreen(m_wanted).marginsAdded(screenFrame);
    const QRect screenArea = platform::usableAreaOnScreen(area, w);
    const QSize designed = m_sizes.least - m_sizes.designedFrame;
    // A screen with less room than the least size gets the whole window on it, its title bar
    // buttons and its status strip too.
    const QSize least = (scale.toScreen(designed) + sizeOf(screenFrame))
                            .boundedTo(QSize(screenArea.width() - 1, screenArea.height()));
    const QRect fitted = platform::fitIntoArea(onScreen, screenArea, least);
    const bool framed = w->isVisible() && !frame().isNull();
    QRect placed = m_wanted, client = m_wantedByFrame ? QRect(m_wanted.topLeft() + QPoint(m.left(), m.top()), m_wanted.size()) : m_wanted;
    if (fitted != onScreen) {
        // A framed window is placed by its client area, whose frame the window manager tells.
        const bool byFrame = m_wantedByFrame && !framed;
        const QSize most = fitted.size() == onScreen.size() ? m_wanted.size() : QSize(kUnbounded, kUnbounded);
        const QRect asked = platform::placeWithin(fitted, screenFrame, scale, byFrame, most);
        client = byFrame ? QRect(asked.topLeft() + QPoint(m.left(), m.top()), asked.size()) : asked;
        placed = m_wantedByFrame ? QRect(client.topLeft() - QPoint(m.left(), m.top()), client.size()) : client;
    }
    // A fit for a frame the window manager has just given is asked for even a pixel off: the
    // place the window stands in then may be one the window manager has yet to round.
    const bool sameFrame = m == m_fittedWith;
    m_fittedWith = m;
    if (framed)
        m_askedPlace.fitted(scale.toScreen(client));
    else
        m_askedPlace.forget();
    if (!frame().isNull())
        m_fitOnAGuess = false;
    m_placed = placed;
    m_placedClient = client;
    if ((placed.width() < designed.width() || placed.height() < designed.height()) && tooSmall)
        tooSmall();
    if (placed.height() < w->minimumHeight())
        w->setMinimumHeight(placed.height());
    if (placed.width() < w->minimumWidth())
        w->setMinimumWidth(placed.width());
    // A shown window may stand a pixel off the place asked for, where the window manager or a
    // fractional screen scale rounded it: asking again would only start the rounding over.
    const QRect now = placeNow();
    if (placed == now || (w->isVisible() && sameFrame && nearlyEqual(placed, now)))
        return;
    if (!m_wantedByFrame || framed) {
        w->setGeometry(client);
        return;
    }
    if (placed.size() != now.size())
        w->resize(placed.size());
    // A window's move places its frame.
    if (placed.topLeft() != now.topLeft())
        w->move(placed.topLeft());
}

void WindowPlacer::fitAsOpened()
{
    QWidget *w = m_window;
    const QMargins m = platform::expectedFrame(w);
    m_fittedWith = m;
    const QMargins screenFrame = platform::expectedScreenFrame(w);
    const platform::ScreenScale scale = platform::screenScale(w);
    // A framed window's frame stands where it is; a window not yet framed has its frame's corner
    // where it was moved to.
    const bool framed = w->isVisible() && !frame().isNull();
    const QRect outer = framed ? w->geometry().marginsAdded(frame()) : QRect(w->pos(), w->size() + sizeOf(m));
    const QRect onScreen = framed ? platform::clientOnScreen(w).marginsAdded(screenFrame)
                                  : QRect(scale.toScreen(w->pos()), scale.toScreen(w->size()) + sizeOf(screenFrame));
    const QRect area = platform::usableAreaOnScreen(areaHolding(outer), w);
    if (area.contains(onScreen))
        return;
    // No larger than the area (fitIntoArea leaves it a pixel less, see there), its corner moved
    // in as far as it must.
    QRect fitted = platform::fitIntoArea(onScreen, area, QSize());
    // A dialog not placed yet would be centred over its owner with the size it had: it is
    // centred on the area with the size it gets.
    if (!framed && !w->testAttribute(Qt::WA_Moved))
        fitted.moveCenter(area.center());
    const QRect asked = platform::placeWithin(fitted, screenFrame, scale, !framed, w->size());
    if (asked.width() < w->width() || asked.height() < w->height()) {
        const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
        if (least.width() > asked.width() || least.height() > asked.height())
            scrollContents(w);
        if (w->minimumWidth() > asked.width() || w->minimumHeight() > asked.height())
            w->setMinimumSize(w->minimumSize().boundedTo(asked.size()));
        w->resize(asked.size());
    }
    if (framed)
        w->setGeometry(asked);
    else
        w->move(asked.topLeft()); // a window's move places its frame
}

// The window manager frames and places a shown window some time after it is shown: a frame other
// than the one the fit counted, or a place off the usable area, is fitted again, a few times at
// most, until the window stands on the area; from then on a move is the person's.
void WindowPlacer::refitIfMisplaced()
{
    QWidget *w = m_window;
    if (!w->isVisible() || !onX11() || frame().isNull())
        return;
    const bool otherFrame = m_fittedWith != frame();
    const QRect onScreen = platform::clientOnScreen(w).marginsAdded(platform::expectedScreenFrame(w));
    bool onArea = false;
    for (const QScreen *s : QGuiApplication::screens())
        onArea = onArea || platform::usableAreaOnScreen(s->availableGeometry(), w).contains(onScreen);
    if (!otherFrame && onArea) {
        m_refitsLeft = 0;
        m_state = State::PersonsPlace;
        return;
    }
    if (otherFrame || m_refitsLeft > 0) {
        m_refitsLeft = std::max(0, m_refitsLeft - 1);
        QTimer::singleShot(0, this, [this] {
            if (m_window->isVisible())
                fitAsOpened();
        });
    }
}

bool WindowPlacer::fitForTheFrameGiven() const
{
    if (m_window->isMaximized() || m_window->isMinimized() || !framedOtherwise())
        return false;
    // Nobody can have moved a window that the window manager has not framed yet: where it stands
    // then is the window manager's answer to a place counted with a guessed frame.
    return m_fitOnAGuess || standsAsPlaced();
}

bool WindowPlacer::standsAsPlaced() const
{
    // A window manager that gives the frame later may grow it around a client area it leaves
    // where it stands, the frame's corner moving out; or it may place the frame's corner where
    // asked, the client area moving in. Either way nobody moved the window.
    return m_placed.isValid() && !m_window->isMaximized() && !m_window->isMinimized()
           && (nearlyEqual(placeNow(), m_placed) || nearlyEqual(m_window->geometry(), m_placedClient));
}

void WindowPlacer::fitIfRestoredOffTheScreen()
{
    QWidget *w = m_window;
    if (m_state != State::WatchedUntilRestored || w->isMaximized() || w->isMinimized())
        return;
    const QRect outer = w->geometry().marginsAdded(frame());
    if (areaHolding(outer).contains(outer)) {
        // Whole as the window manager restored it, at another place or in another frame than it
        // had maximised: a later move is the person's, and the window stays where the person
        // puts it, partly off the screen too. Whole as it stood maximised, the window manager
        // may not have restored it yet, however long a busy machine has taken.
        if (w->geometry() != m_maximisedClient || frame() != m_maximisedFrame)
            m_state = State::PersonsPlace;
        return;
    }
    m_state = State::PersonsPlace;
    fit();
}

// ---- what the window manager does ----

bool WindowPlacer::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *w = m_window;
    const QEvent::Type type = event->type();
    if (watched == w && type == QEvent::WindowStateChange) {
        stateChanged(static_cast<QWindowStateChangeEvent *>(event)->oldState());
        return false;
    }
    if (type != QEvent::Expose && type != QEvent::Move && type != QEvent::Resize)
        return false;
    if (watched != w && watched != static_cast<QObject *>(w->windowHandle()))
        return false;
    keepFrame();
    if (m_kept != Kept::PlaceAndFrame) {
        if (type != QEvent::Expose)
            refitIfMisplaced();
        return false;
    }
    if (w->isMaximized()) {
        m_maximisedClient = w->geometry();
        m_maximisedFrame = frame();
    }
    if (m_state == State::WatchedUntilRestored && type != QEvent::Expose)
        QTimer::singleShot(0, this, [this] { fitIfRestoredOffTheScreen(); });
    if (fitForTheFrameGiven())
        QTimer::singleShot(0, this, [this] {
            if (fitForTheFrameGiven())
                fit();
        });
    else if (type != QEvent::Expose && !w->isMaximized() && !w->isMinimized() && !frame().isNull()
             && frame() == m_fittedWith && m_askedPlace.askAgain(platform::clientOnScreen(w)))
        // The fit for the frame given found the window where it asked before the window manager's
        // pixel was heard: asked for once more, as it is where the pixel was heard first.
        QTimer::singleShot(0, this, [this] {
            if (m_window->isVisible() && !m_window->isMaximized() && !m_window->isMinimized())
                m_window->setGeometry(m_placedClient);
        });
    else if (m_fitOnAGuess && !frame().isNull() && !framedOtherwise())
        m_fitOnAGuess = false; // the guess was the frame
    // The largest size follows the screen the window stands on.
    if (m_limited && w->maximumSize() != largest())
        w->setMaximumSize(largest());
    return false;
}

void WindowPlacer::stateChanged(Qt::WindowStates was)
{
    // A window started maximised has never stood restored: a window manager may restore it at the
    // maximised size, its borders past the screen's edges. It is fitted once it stands restored.
    // Any later change of state ends the watch: a later restore brings back a place the window
    // stood in, which the person may have chosen partly past the screen's edges.
    QWidget *w = m_window;
    const bool restored = (was & Qt::WindowMaximized) && !w->isMaximized() && !w->isMinimized();
    if (m_state == State::WatchedUntilRestored)
        m_state = State::PersonsPlace;
    if (!restored || m_state != State::StartedMaximised)
        return;
    if (!m_placed.isValid()) {
        m_state = State::PersonsPlace;
        return;
    }
    m_state = State::WatchedUntilRestored;
    // One that restores it without moving or sizing it sends nothing more: it is looked at once
    // the window manager has had the time to restore it.
    QTimer::singleShot(300, this, [this] { fitIfRestoredOffTheScreen(); });
}

// Keeps the frame of a window manager that leaves the frame question unanswered, once the window
// is framed: the next start counts it instead of waiting.
void WindowPlacer::keepFrame()
{
    if (m_kept == Kept::Nothing || m_frameSeen)
        return;
    const std::optional<platform::ManagerFrame> seen = platform::frameToKeep(m_window);
    if (!seen)
        return;
    const KeptFrame kept{seen->manager, seen->frame};
    if (m_kept == Kept::Frame) {
        // Once: a window manager that lets the question stand frames the window once. Tavolin's
        // placement file is Tavolin's to write; Pellund keeps a frame of its own only where
        // neither file holds it already.
        m_frameSeen = true;
        if (kept != m_keptFrame && kept != m_tavolinsFrame)
            keepCalculatorFrame(kept);
        return;
    }
    // The frame kept is a normal window's: a maximised one's is another (fluxbox draws no borders
    // round it), and the next start would fit the window for borders it does not get.
    if (m_window->isMaximized() || m_window->isMinimized()) {
        m_keptFrameStays = m_keptFrame && m_keptFrame->manager == kept.manager;
        return;
    }
    m_frameSeen = true;
    if (m_keptFrame == kept)
        return;
    m_keptFrame = kept;
    // At once, not at the close: a start that never closes (ended with the session, killed)
    // keeps it too.
    keepWindowFrame(kept);
}

// ---- the size limits and the close ----

QSize WindowPlacer::leastClientSize() const
{
    const QSize least = m_sizes.least - m_sizes.designedFrame;
    // The screen the window stands on, or the one the start-up placed it for.
    const QMargins m = platform::expectedFrame(m_window);
    const QRect outer = m_window->isVisible() ? m_window->geometry().marginsAdded(m) : m_wanted;
    const QRect fallback = areaHolding(QRect());
    const QRect area = areaHolding(outer.isValid() ? outer : QRect(fallback.topLeft(), least));
    return least.boundedTo(area.size() - sizeOf(m));
}

void WindowPlacer::limit(bool on)
{
    QWidget *w = m_window;
    m_limited = on;
    if (!on) {
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        return;
    }
    // The start-up's fit may have made the window lower or narrower than its least size, to keep
    // it on a small screen, and a screen may have less room than that for a maximised window:
    // the limit gives way to both.
    QSize least = leastClientSize();
    if (m_placed.isValid())
        least = least.boundedTo(m_placed.size());
    w->setMinimumSize(least);
    w->setMaximumSize(largest());
}

QSize WindowPlacer::largest() const
{
    // The largest outer size less the frame the layout reckons it by. Where the screen is no
    // larger than that, the limit never keeps the window from being maximised to the whole usable
    // area: a window manager maximises a window only as far as its largest size (with a strip of
    // the desktop left beside it), and xfwm4 not at all where that is less than the area.
    QSize most = m_sizes.most - m_sizes.designedFrame;
    const QRect area = areaHolding(m_window->geometry().marginsAdded(platform::expectedFrame(m_window)));
    if (area.width() <= m_sizes.most.width())
        most.setWidth(std::max(most.width(), area.width()));
    if (area.height() <= m_sizes.most.height())
        most.setHeight(std::max(most.height(), area.height()));
    return most;
}

namespace {

// A place some window could have had: a size no larger than twice the largest (a frame's worth
// past it on a screen the window maximises on stays far below) and a corner a window system can
// name. A record damaged by hand ("1E+12", a word read as 0) is no person's choice to keep, and
// the close writes the place the start-up fitted instead.
bool couldStandSo(const WindowPlacement &p, QSize most)
{
    constexpr double kFarthest = 32767.0 * kTwipsPerPixel;
    const auto within = [](double v, double low, double high) { return std::isfinite(v) && v >= low && v <= high; };
    return within(p.width, 1, 2.0 * most.width() * kTwipsPerPixel) &&
           within(p.height, 1, 2.0 * most.height() * kTwipsPerPixel) && within(p.top, -kFarthest, kFarthest) &&
           within(p.left, -kFarthest, kFarthest);
}

} // namespace

void WindowPlacer::save()
{
    if (m_kept != Kept::PlaceAndFrame)
        return;
    QWidget *w = m_window;
    // The frame kept goes with the placement as long as the window manager that gave it runs and
    // leaves the frame question unanswered.
    keepFrame();
    const std::optional<KeptFrame> kept = m_frameSeen || m_keptFrameStays ? m_keptFrame : std::nullopt;
    if (standsAsPlaced() && m_keptPlace.saved() && couldStandSo(m_keptPlace, m_sizes.most)) {
        // Nobody moved or sized the window: whatever the start-up's fit did for this screen and
        // frame, the placement stays the one the person chose.
        const WindowPlacement &p = m_keptPlace;
        writeWindowPlacement(0, p.width, p.height, p.top, p.left, kept);
    } else if (!w->isMinimized()) {
        // The client area, where the start-up puts it again (never the frame's corner), and the
        // outer size by the designed frame.
        const QRect g = w->geometry();
        writeWindowPlacement(w->isMaximized() ? 2 : 0, (g.width() + m_sizes.designedFrame.width()) * kTwipsPerPixel,
                             (g.height() + m_sizes.designedFrame.height()) * kTwipsPerPixel, g.y() * kTwipsPerPixel,
                             g.x() * kTwipsPerPixel, kept);
    }
}

} // namespace common
