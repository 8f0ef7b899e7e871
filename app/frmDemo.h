// The main window of Tavolin: start-up, layout by screen height, status strip and busy rule,
// deferred actions, scrolling and size limits, shutdown.
#pragma once

#include "app/StatusStrip.h"
#include "common/core/MainState.h"
#include "common/core/SettingsFiles.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QScrollArea;
class QScrollBar;
class QTabBar;
class QWheelEvent;

namespace platform {
class ButtonPlus;
class Grid;
} // namespace platform

namespace common {
class WindowPlacer;
} // namespace common

namespace app {

class Wiring;

// What the layout needs to know of the screen. Tests lay the window out for any height.
struct ScreenInfo {
    double widthPx = 1920;
    double heightPx = 1080;
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;
    // The part of the screen windows may use (panels and docks left out), in screen pixels;
    // none given: the whole screen from (0, 0).
    QRect available{};
    // The usable parts of every screen, the primary's first; none given: usable() alone.
    QList<QRect> screens{};

    QRect usable() const { return available.isValid() ? available : QRect(0, 0, int(widthPx), int(heightPx)); }
    static ScreenInfo primary(); // the real screen, unless TAVOLIN_SCREEN_HEIGHT says otherwise
};

class frmDemo : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmDemo(const ScreenInfo &screen = ScreenInfo::primary(), QWidget *parent = nullptr);
    ~frmDemo() override;

    // The start-up sequence. False when it closed the window (display or settings question
    // refused, or a seam closed it); the program then ends.
    bool Load();
    bool isUnloaded() const { return m_unloaded; }

    // ---- status strip and busy rule ----
    void setStatus(const QString &text); // the `Status` property
    const QString &statustext() const { return m_statustext; }
    // How many times the detail panel has been laid out since the window was built.
    int panelLayouts() const { return m_panelLayouts; }
    void setMax(qint32 v);
    void setValue(qint32 v);
    qint32 value() const { return m_value; }

    // ---- outer size and position, in twips as the placement file keeps them ----
    int windowWidthTwips() const;
    int windowHeightTwips() const;
    int windowTopTwips() const;
    int windowLeftTwips() const;
    void setWindowHeightTwips(int twips);
    void setWindowWidthTwips(int twips);
    void setWindowBoundsTwips(double width, double height, double top, double left);

    // ---- scrolling ----
    void scrollup();
    void scrolldown();
    // On a short screen, the scroll position that shows the control the keyboard moved to, the
    // first that shows it whole (else the one that shows the most of it).
    void scrollToFocus(QWidget *control);
    void setscreenmode(int mode);
    bool wheelHookInstalled() const { return m_wheelHook; }
    bool sizeHookInstalled() const { return m_sizeHook; }

    // ---- services used by the rest of the program ----
    void initgrids();
    // The caption with the catalogue's year and term; catyear and catterm follow the catalogue.
    void titlereloader();
    int gridtop = 0;
    const ScreenInfo &screenInfo() const { return m_screen; }
    int screenmode = 0;
    QString osversion;

    // The state the subsystems share, and the wiring that connects them.
    common::MainState &state() { return m_state; }
    const common::MainState &state() const { return m_state; }
    Wiring &wiring() { return *m_wiring; }
    // The command line the start-up is given: a timetable file to open, or nothing.
    const QString &commandLine() const { return m_commandLine; }
    void setCommandLine(const QString &text) { m_commandLine = text; }
    // Stops a running fill, if any: its record set moves to its last record.
    void stopFill() { m_state.stopFill(); }
    // Where the campus navigator of this outer size docks (screen pixels), wholly on the
    // screen's usable part: beside the window where the screen has room, else off the menu bar,
    // the list tabs, the search box and the detail panel's buttons, then off the detail panel
    // and the search conditions, where it hides the fewest other controls. `makeRoom`: the
    // navigator is being brought up or has a new size, and the window may slide sideways to
    // make room for it beside it.
    QPoint navigatorDock(QSize navigator, bool makeRoom = false);
    // Where a list's pop-up menu opens: the reported press, twips to pixels, 10 pixels on.
    QPoint popupPoint() const;
    // The second pass of a close deferred until a fill ended: no saving and no question again.
    void closeAfterFill();

    // ---- controls, named as the rest of the program knows them ----
    QWidget *canvas = nullptr;
    QWidget *sstab = nullptr;
    QTabBar *tabTest = nullptr;
    platform::ButtonPlus *ButtonPlus4 = nullptr; // beside the tabs: a user-defined time block
    platform::Grid *grdThis = nullptr, *grdthis12 = nullptr, *grdthisi = nullptr;
    platform::Grid *grdthisrecycle = nullptr, *grdthisold = nullptr, *grdthisold2 = nullptr,
                   *grdthisold3 = nullptr, *grdthisold4 = nullptr, *grdthis3 = nullptr;
    QWidget *backbox = nullptr;
    platform::Grid *grdthis2 = nullptr;
    std::array<platform::ButtonPlus *, 81> timecommand1{};
    platform::ButtonPlus *listup1 = nullptr, *listdown1 = nullptr;
    QFrame *fraOptions = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Area = nullptr;
    QComboBox *Combo1 = nullptr;
    std::array<platform::ButtonPlus *, 3> combo{};
    // The search conditions: the frame "수강편람 조건 설정" and the strip above the lists.
    QGroupBox *FramePlus3 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr, *Check6 = nullptr, *Check7 = nullptr;
    platform::ButtonPlus *ButtonPlus3 = nullptr, *ButtonPlus9 = nullptr, *ButtonPlus10 = nullptr;
    platform::ButtonPlus *ButtonPlus1 = nullptr, *ButtonPlus2 = nullptr, *ButtonPlus5 = nullptr,
                        *ButtonPlus6 = nullptr, *ButtonPlus7 = nullptr, *ButtonPlus8 = nullptr,
                        *ButtonPlus12 = nullptr, *command2 = nullptr, *command3 = nullptr,
                        *ad1 = nullptr;
    QGroupBox *FramePlus1 = nullptr, *FramePlus2 = nullptr, *FramePlus4 = nullptr;
    QLabel *Label2 = nullptr, *labelnum = nullptr, *Labelsubnum = nullptr, *Labelname = nullptr,
           *Labelprof = nullptr, *Labelhak = nullptr, *Labeltimex = nullptr,
           *Labelwhere = nullptr, *Label12 = nullptr, *Labeljungwon = nullptr,
           *Labelbigo = nullptr, *labelbigo2 = nullptr, *Label14 = nullptr, *Label15 = nullptr;
    std::array<QLabel *, 5> Image{}; // Image7 to Image11, the popularity stars
    QLabel *choclass = nullptr, *chonum = nullptr;
    QMenu *mnuhelp = nullptr;
    std::array<QAction *, 17> MNUFile{}; // the File menu's items 0 to 16, separators included
    QCheckBox *Checknavi = nullptr;
    platform::ButtonPlus *ButtonPlus11 = nullptr; // "지도": the timetable's buildings on the campus map
    platform::ButtonPlus *buttoncap = nullptr;    // "그림 파일 저장": the timetable as a picture
    platform::ButtonPlus *Buttonprint = nullptr;  // "출력": the print window
    StatusStrip *picStatus = nullptr;
    QProgressBar *vbBar1 = nullptr;
    QScrollBar *Scrollbar = nullptr;
    QList<QIcon> ilsIcons;            // 0-2: tabs 1-3 in front, 3-5: behind
    // Bring list 1 (search results), 2 (timetable) or 3 (favourites) to the front: the course
    // lists' procedures, here for the start-up. The caller selects the tab of tabTest first.
    void tab1open();
    void tab2open();
    void tab3open();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void followState();
    void layoutForScreen();
    void startupMenusAndLists();
    void hookminmax();
    void unhookminmax();
    void wheelhook(bool install);
    void applyScroll(int v);
    void resizeHandler();
    bool unloadHandler();          // false: the close is cancelled
    void closeForGood();           // ends the start-up early: the unload handling, then closed
    void placeStatusStrip();
    QSize frameExtra() const;
    // Places the detail panel's values, each whole in the room it needs.
    void placeDetails();
    // On a screen with less room than the window's least size, each pane scrolls on its own: the
    // side panel up and down in its column, the timetable in the room left under the lists with
    // its day row and hours column kept in view. The menu bar and the status strip stay at the
    // window's edges. Once made so, the window stays so for the run.
    void scrollPanesOnTheirOwn();
    bool panesScrollOnTheirOwn() const { return m_boardScroll != nullptr; }
    // Lays the panes out in the client area as it now is, when they scroll on their own.
    void placePanes();
    // The width the client area is laid out at.
    int layoutWidth() const;
    // The window's height in twips as the panes are laid out for it.
    int layoutHeightTwips() const;
    // Where the side panel stands at scroll position v.
    int panelTop(int v) const;

    ScreenInfo m_screen;
    common::MainState m_state;
    std::unique_ptr<Wiring> m_wiring;
    QString m_commandLine;
    bool m_closeAfterFill = false;
    QString m_statustext;
    qint32 m_value = 0, m_max = 0;
    bool m_unloaded = false;
    bool m_loading = false;
    bool m_wheelHook = false;
    bool m_sizeHook = false;
    // Where the window stands, from the kept place at the start to the close.
    common::WindowPlacer *m_placer = nullptr;
    bool m_closing = false;
    // The panes' own scroll areas, once they scroll on their own, and what stays in view over
    // the timetable's; the strip's controls beside the tabs where the design put them.
    QScrollArea *m_panelScroll = nullptr;
    QScrollArea *m_boardScroll = nullptr;
    QList<class BoardHeaders *> m_boardHeaders;
    QList<QPoint> m_stripDesign;
    bool m_placingPanes = false;
    bool m_panesPending = false;

    // Layout baselines kept by the start-up and followed by every resize.
    int layoutready = 0;
    int startheight = 0, basebacktop = 0, basewidth = 0, baseheight = 0;
    int basegridheight = 0, basetabheight = 0;
    int m_designScrollbarHeight = 0;
    // The detail panel as the layout left it: the value rows' tops, the room the rows may take
    // upwards (under the hint's last line) and downwards (above the add button).
    struct PanelDesign {
        bool ready = false;
        int numberTop = 0, titleTop = 0, lecturerTop = 0, capacityTop = 0, remarksTop = 0;
        int highest = 0, lowest = 0;
        QRect time, rooms; // the time's and the rooms' places in their rows
    } m_panel;
    int m_panelLayouts = 0;
    // The wheel event being handed up from a control to its parents, counted once. Qt hands one
    // event object up the chain within one dispatch, and the next notch may reuse its address.
    const QWheelEvent *m_lastWheel = nullptr;
    QPointer<QWidget> m_lastWheelTarget;
    bool m_wheelInDispatch = false;
    // A Tab key is being handled: a focus move now is the keyboard's. Qt gives a focus moved off
    // a control that was hidden the same reason as a Tab press; the window follows only the key.
    bool m_tabKeyInDispatch = false;
};

} // namespace app
