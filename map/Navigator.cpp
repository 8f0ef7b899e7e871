/*
 * Keeps a small campus map window in step with the room shown in the detail panel. Navigator holds
 * at most one map2, creates it on demand through navigator(), and remembers the two clips it
 * marked last in m_sakimc and m_sakin. rest() has to wind those clips back before new names
 * replace them. The names belong to Navigator and so outlast the window they were played in. map2
 * looks after its own layout, zoom buttons and placing, and signals when a person closes it or
 * switches its layout.
 */
#include "map/Navigator.h"

#include "map/CampusMap.h"
#include "map/core/MapRules.h"
#include "platform/ButtonPlus.h"
#include "platform/Dialogs.h"
#include "platform/Widgets.h"
#include "platform/WindowFit.h"
#include "platform/core/Runtime.h"
#include "common/core/Text.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace map {

using common::Detail;
using platform::twipsRect;
using platform::twipsToPixels;

namespace {

// What a tool window's border and caption add to its inside, in pixels.
constexpr QSize kFrameExtra(6, 24);

// Each caption names the layout a click leads to, not the one shown. inDesignState() tests the
// first letter of this one, so a new wording must keep it or change that test too.
const QString kToSmall = QStringLiteral("작은 창으로 보기");
const QString kToBig = QStringLiteral("큰 창으로 보기");
const QString kDesignMarker = QStringLiteral("Default");

} // namespace

map2::map2(const QString &mapFile, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                         | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("map2"));
    setWindowTitle(QStringLiteral("Tavolin Campus Navigator"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setSizeTwips(10890, 6180);

    Shock1 = new CampusMap(this);
    Shock1->setObjectName(QStringLiteral("Shock1"));
    Shock1->setGeometry(twipsRect(0, 0, 10875, 5370));
    const QFont font(QStringLiteral("굴림"), 9);
    auto button = [this, &font](const char *name, int left, int width, const QString &caption) {
        platform::ButtonPlus *b = platform::makeButton(this, QString::fromLatin1(name), caption,
                                                       twipsRect(left, 5520, width, 495));
        b->setFont(font);
        return b;
    };
    ButtonPlus4 = button("ButtonPlus4", 120, 1695, kToSmall);
    ButtonPlus4->setTag(QStringLiteral("0"));
    ButtonPlus1 = button("ButtonPlus1", 2520, 1575, QStringLiteral("북쪽 지역 확대"));
    ButtonPlus3 = button("ButtonPlus3", 4560, 1575, QStringLiteral("전체 지도"));
    ButtonPlus3->setTag(kDesignMarker);
    ButtonPlus2 = button("ButtonPlus2", 6600, 1575, QStringLiteral("남쪽 지역 확대"));
    ButtonPlus5 = button("ButtonPlus5", 9120, 1575, QStringLiteral("도움말"));

    auto zoom = [this](ZoomRect r) { Shock1->zoomRect(r.left, r.top, r.right, r.bottom); };
    // The signal comes from the button alone: Navigator calls buttonplus4_Click() directly and
    // docks by itself, so a switch made by code does not dock twice.
    connect(ButtonPlus4, &platform::ButtonPlus::clicked, this, [this] {
        buttonplus4_Click();
        emit layoutSwitchedByPerson();
    });
    connect(ButtonPlus1, &platform::ButtonPlus::clicked, this, [zoom] { zoom(kNorthZoom); });
    connect(ButtonPlus3, &platform::ButtonPlus::clicked, this, [zoom] { zoom(kWholeMap); });
    connect(ButtonPlus2, &platform::ButtonPlus::clicked, this, [zoom] { zoom(kSouthZoom); });
    connect(ButtonPlus5, &platform::ButtonPlus::clicked, this, [this] {
        platform::dialogs().messageBox(
            this,
            QStringLiteral("지도 위를 오른쪽 마우스로 클릭하셔서, 확대/축소하실 수 있습니다.\r\n\r\n"
                           "확대하신 후에는 드래그하셔서 지도를 이동시킬 수 있습니다."),
            QStringLiteral("Tavolin"), platform::MsgButtons::OK, platform::MsgIcon::None);
    });

    Shock1->loadMovie(0, mapFile);
}

void map2::setSizeTwips(int width, int height)
{
    setFixedSize(twipsToPixels(width) - kFrameExtra.width(), twipsToPixels(height) - kFrameExtra.height());
}

QSize map2::outerSize() const { return size() + kFrameExtra; }

namespace {
// Under X11 a window manager frames and places the window; elsewhere the designed frame counts.
bool framedByWindowManager() { return QGuiApplication::platformName() == QLatin1String("xcb"); }
} // namespace

// Null margins mean no frame is known, or none was asked for outside X11; the designed 6 by 24
// pixels then count instead.
QSize map2::framedSize()
{
    const QMargins m = framedByWindowManager() ? platform::expectedFrame(this) : QMargins();
    return m.isNull() ? outerSize() : size().grownBy(m);
}

// Under X11 the move may be overruled when the window is mapped, so up to three corrections are
// allowed, spent through event(). Elsewhere the count is 0 and this one move() stands.
void map2::placeAt(QPoint at)
{
    m_placeAsked = at;
    m_placeHolds = framedByWindowManager() ? 3 : 0;
    move(at);
}

bool map2::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (m_placeHolds > 0 && (event->type() == QEvent::Move || event->type() == QEvent::Show))
        holdPlace();
    return handled;
}

void map2::holdPlace()
{
    // Only a framed window's place is its frame's; before that the window manager has yet to
    // place it.
    if (!isVisible() || platform::currentFrame(this).isNull() || !windowHandle())
        return;
    if (windowHandle()->framePosition() == m_placeAsked) {
        m_placeHolds = 0;
        return;
    }
    // Each miss uses up one correction: 3, 2, 1, 0. The bound keeps a window manager that insists
    // on another place from being fought without end.
    --m_placeHolds;
    QPointer<map2> self(this);
    // The move waits for the event loop, so it is not made inside the event being handled. A
    // window hidden by then is left alone, and m_placeAsked is read late, so a newer placeAt()
    // wins.
    QTimer::singleShot(0, this, [self] {
        if (self && self->isVisible())
            self->move(self->m_placeAsked);
    });
}

int map2::widthTwips() const { return (width() + kFrameExtra.width()) * 15; }
int map2::heightTwips() const { return (height() + kFrameExtra.height()) * 15; }
int map2::leftTwips() const { return geometry().x() * 15; }
int map2::topTwips() const { return geometry().y() * 15; }

void map2::moveTwips(int left, int top)
{
    move(twipsToPixels(left), twipsToPixels(top));
}

// ButtonPlus1 and ButtonPlus2 are not moved: they stay at y = 368, while the small layout is 3585
// / 15 - 24 = 215 pixels high inside, so both area zooms are out of sight until the window is big
// again.
void map2::buttonplus4_Click()
{
    auto place = [](QWidget *w, int left, int top, int height) { w->setGeometry(left, top, w->width(), height); };
    if (ButtonPlus4->tag() == QLatin1String("0")) {
        Shock1->resize(363, 179);
        setSizeTwips(5490, 3585);
        ButtonPlus4->setCaption(kToBig);
        place(ButtonPlus4, ButtonPlus4->x(), 182, 20);
        ButtonPlus4->setTag(QStringLiteral("1"));
        place(ButtonPlus3, 132, 182, 20);
        place(ButtonPlus5, 247, 182, 20);
    } else {
        Shock1->resize(725, 358);
        setSizeTwips(10980, 6585);
        ButtonPlus4->setCaption(kToSmall);
        place(ButtonPlus4, ButtonPlus4->x(), 368, 33);
        ButtonPlus4->setTag(QStringLiteral("0"));
        place(ButtonPlus3, 304, 368, 33);
        ButtonPlus3->setTag(QString());
        place(ButtonPlus5, 608, 368, 33);
    }
}

// Both tests are needed: after one toggle the caption differs, and after two the caption is back
// but the marker has been cleared.
bool map2::inDesignState() const
{
    return ButtonPlus4->caption().startsWith(QStringLiteral("작")) && ButtonPlus3->tag() == kDesignMarker;
}

void map2::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closedByPerson();
}

Navigator::Navigator(NavigatorHost host) : m_host(std::move(host))
{
    if (m_host.mapFile.isEmpty())
        m_host.mapFile = defaultMapFile();
}

// The window's signal handlers capture this Navigator, so the window must not outlive it. If the
// owner has already deleted the window, the QPointer is null and the delete does nothing.
Navigator::~Navigator()
{
    delete m_window.data();
}

map2 *Navigator::navigator()
{
    if (!m_window) {
        m_window = new map2(m_host.mapFile, m_host.owner);
        QObject::connect(m_window.data(), &map2::closedByPerson, m_window.data(),
                         [this] { closeNavigator(false); });
        // A window grown where it stood may reach past the screen's edge or over the main
        // window's commands: it docks again at its new size.
        QObject::connect(m_window.data(), &map2::layoutSwitchedByPerson, m_window.data(), [this] {
            if (m_window)
                dock(*m_window, true);
        });
        platform::doevents();
    }
    // m_window is read again after doevents(), so a window closed while events ran comes back as
    // null; callers test for that.
    return m_window;
}

void Navigator::closeNavigator(bool fromCheckBox)
{
    if (!m_window)
        return;
    map2 *w = m_window;
    // Cleared before the calls below, so code reached from hide() or setChecked() that comes back
    // here finds no window and returns.
    m_window = nullptr;
    w->hide();
    // The call may come from the window's own closeEvent(), which still has to return, so the
    // deletion is left to the event loop.
    w->deleteLater();
    // The box's own click must not untick what the person has just ticked.
    if (!fromCheckBox)
        m_host.Checknavi.setChecked(false);
}

void Navigator::showWithoutActivating()
{
    if (!m_window)
        return;
    // Where the window system activates a shown window regardless, the window that had the focus
    // takes it back.
    QWidget *active = QApplication::activeWindow();
    m_window->show();
    if (active && active != m_window)
        active->activateWindow();
}

// Winds the clips marked last back to frame 1. The names are kept, so a repeated call is harmless.
// Call it before m_sakimc and m_sakin take new values, or the old building can no longer be found
// to unmark it.
void Navigator::rest()
{
    if (m_sakin.isEmpty() || !m_window)
        return;
    m_window->Shock1->gotoFrame(m_sakimc, 1);
    m_window->Shock1->gotoFrame(m_sakin, 1);
}

// Tick and untick both discard the window; a tick with a room then builds a new one. Unlike
// Labelwhere_Change(), this marks the building without zooming to it.
void Navigator::Checknavi_Click()
{
    closeNavigator(true);
    const QString room = m_host.state.detail(Detail::Labelwhere).caption;
    if (room.size() <= 1 || !m_host.Checknavi.isChecked())
        return;
    map2 *w = navigator();
    if (!w)
        return;
    w->buttonplus4_Click();
    rest();
    const QString building = mapbuilding(room);
    if (building.isEmpty() || room == QLatin1String("null"))
        return;
    m_sakimc = highlightClip(zonePart(room), building);
    m_sakin = labelClip(building);
    w->Shock1->play(m_sakimc);
    w->Shock1->play(m_sakin);
    // Docked after the switch to the small layout and before showing, so the window appears in its
    // place at its final size.
    dock(*w, true);
    showWithoutActivating();
}

void Navigator::Labelwhere_Change()
{
    const common::MainState &state = m_host.state;
    if (state.howloading != QLatin1String("N") || !m_host.Checknavi.isChecked())
        return;
    const QString room = state.detail(Detail::Labelwhere).caption;
    const QString number = state.detail(Detail::labelnum).caption;
    const QString building = mapbuilding(room);
    if (roomChangeIgnored(building, number, room)) {
        // No building to show (a blank panel, a user-defined block, a room without one): the
        // building marked last belongs to a course the panel no longer shows.
        if (m_window && !m_sakin.isEmpty()) {
            m_window->Shock1->stop();
            rest();
        }
        return;
    }
    map2 *w = navigator();
    if (!w)
        return;
    // A window made by dockMap2() or hideMap2() is still in its first, big layout; it is made
    // small before it is shown. One already toggled keeps its layout and place.
    if (w->inDesignState()) {
        w->buttonplus4_Click();
        dock(*w, true);
    }
    if (!m_sakin.isEmpty()) {
        w->Shock1->stop();
        rest();
    }
    const QString zone = zonePart(room);
    // The old mark is gone by now and no new one is set. The stored names still point to the old
    // clips, so a later rest() merely repeats itself.
    if (number == QLatin1String("999.999") || zone == QLatin1String("u"))
        return;
    m_sakimc = highlightClip(zone, building);
    m_sakin = labelClip(building);
    // Shown before the clip is looked up, so the window comes up even when the map lacks that
    // clip.
    showWithoutActivating();
    // A clip the map does not hold has no position: the change ends here, silently.
    const std::optional<QString> x = w->Shock1->clipProperty(m_sakimc, 0);
    const std::optional<QString> y = w->Shock1->clipProperty(m_sakimc, 1);
    if (!x || !y)
        return;
    const ZoomRect r = roomZoom(txt::val(*x), txt::val(*y));
    w->Shock1->stop();
    w->Shock1->zoomRect(r.left, r.top, r.right, r.bottom);
    w->Shock1->play(m_sakimc);
    w->Shock1->play(m_sakin);
}

void Navigator::dock(map2 &window, bool bringingUp)
{
    if (m_host.dockPoint)
        window.placeAt(m_host.dockPoint(window.framedSize(), bringingUp));
}

void Navigator::dockMap2()
{
    if (map2 *w = navigator())
        dock(*w, false);
}

void Navigator::followMap2()
{
    if (m_window)
        dock(*m_window, false);
}

void Navigator::hideMap2()
{
    if (map2 *w = navigator())
        w->hide();
}

void Navigator::unloadMap2()
{
    closeNavigator(false);
}

QString defaultMapFile()
{
    const QDir here(QCoreApplication::applicationDirPath());
    const QString beside = here.filePath(mapFileName());
    const QString inBuild = QDir::cleanPath(here.filePath(QStringLiteral("../app/") + mapFileName()));
    for (const QString &candidate : {beside, inBuild})
        if (QFileInfo(candidate).isFile())
            return candidate;
    // With no file in either place the path beside the program is still returned, so the result is
    // not empty.
    return beside;
}

} // namespace map
