/*
 * Builds the components behind the main window and connects its buttons, grids, menus and timers
 * to them. The constructor first makes the timers, then the components, then the connections and
 * the function members. Each component gets a host holding w.state(), the controls it works on and
 * callbacks; a callback that needs another component goes back through this object and looks the
 * member up when it runs. So a callback may name a component or function member that is set later,
 * provided nothing calls it before the constructor has finished. Handlers reachable from several
 * places, such as a button and a menu item, share one method or function member.
 */
#include "app/Wiring.h"

#include "app/HelpMenu.h"
#include "app/Startup.h"
#include "app/core/Launcher.h"
#include "app/core/Shell.h"
#include "app/core/Startup.h"
#include "app/frmDemo.h"
#include "app/usersetup.h"
#include "catalogue/WizardRun.h"
#include "catalogue/logger.h"
#include "catalogue/wizard.h"
#include "common/core/Hosts.h"
#include "common/core/MainState.h"
#include "dormant/CourseGuideProbes.h"
#include "dormant/DormantWizard.h"
#include "files/CatalogueCheck.h"
#include "files/Exports.h"
#include "files/ListCommands.h"
#include "files/Picture.h"
#include "files/PrintCommand.h"
#include "files/TimetableFiles.h"
#include "platform/ButtonPlus.h"
#include "platform/Desktop.h"
#include "lists/CourseLists.h"
#include "map/CampusMapWindow.h"
#include "map/Navigator.h"
#include "map/core/MapRules.h"
#include "map/CourseLinks.h"
#include "platform/Grid.h"
#include "search/SearchDialogs.h"
#include "search/SearchPanel.h"
#include "timetable/TimetableBoard.h"
#include "timetable/TimetableEditing.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace app {

namespace {
using Waits = DeferredAction::Waits;
}

QStringList Wiring::notBuilt()
{
    // The braces hold no names, so the caller gets an empty list and a loop over it does nothing.
    return {
    };
}

// The window must already have its controls, because buildComponents dereferences them, and it
// must outlive this object, which keeps a reference to it. The registry is handed to the timers as
// they are constructed, so keep it declared before them in the class: members are initialised in
// declaration order, whatever the order here. The ReadyText timers get a function that reads the
// current status text; the Interval ones get an empty one.
Wiring::Wiring(frmDemo &window)
    : Timer1(registry, "Timer1", 100, Waits::ReadyText, [&window] { return window.statustext(); }),
      Timer2(registry, "Timer2", 100, Waits::ReadyText, [&window] { return window.statustext(); }),
      Timer3(registry, "Timer3", 100, Waits::ReadyText, [&window] { return window.statustext(); }),
      Timer4(registry, "Timer4", 100, Waits::ReadyText, [&window] { return window.statustext(); }),
      Timer5(registry, "Timer5", 150, Waits::Interval, {}),
      Timer6(registry, "Timer6", 150, Waits::Interval, {}),
      Timer7(registry, "Timer7", 150, Waits::Interval, {}),
      Timer8(registry, "Timer8", 50, Waits::Interval, {}),
      Timer9(registry, "Timer9", 100, Waits::ReadyText, [&window] { return window.statustext(); }),
      Timer10(registry, "Timer10", 50, Waits::Interval, {}),
      Timer11(registry, "Timer11", 50, Waits::Interval, {}),
      m_window(window)
{
    // Must come before the wire methods: wireLists calls lists->listGrid at once, while most other
    // uses of the components sit in lambdas that run later.
    buildComponents();
    wireShell();
    wireSearch();
    wireLists();
    wireEditing();
    wireMenus();
    wireFiles();
    wireMap();
    wireLinks();
}

// Defaulted here, where the component headers are included, because deleting through a unique_ptr
// needs the complete type.
Wiring::~Wiring() = default;

// Finds a timer by the number in its name, counted from 1. A number outside 1 to 11 gives null,
// and the callbacks in buildComponents call start() on the result without a check, so they must
// pass a number in that range.
DeferredAction *Wiring::timer(int n)
{
    // The position carries the meaning: TimerN has to stand at index N - 1. A new timer goes at
    // the end, and the upper bound in the return below rises with it.
    DeferredAction *const all[] = {&Timer1, &Timer2, &Timer3, &Timer4,  &Timer5, &Timer6,
                                   &Timer7, &Timer8, &Timer9, &Timer10, &Timer11};
    return n >= 1 && n <= 11 ? all[n - 1] : nullptr;
}

void Wiring::buildComponents()
{
    // A lambda that captures w by reference refers to the window itself and not to this local
    // name, so the callbacks stay usable after this method returns, for as long as the window
    // lives.
    frmDemo &w = m_window;
    board = std::make_unique<timetable::TimetableBoard>(timetable::TimetableHost{
        w.state(), *w.grdThis, *w.grdthis12, *w.grdthisi, *w.grdthis3, *w.tabTest, w.gridtop, &w});
    // The braces fill the host by position. The three grids have the same type, so swapping two of
    // them would still compile and would make the search work on the wrong list; keep the order of
    // the struct's members. The same holds for the other hosts filled this way.
    search::SearchHost host{w.state(), *w.grdThis, *w.grdthis12, *w.grdthisi, *w.tabTest, *w.Area, *w.Label1,
                            *w.Combo1, *w.Check1, *w.Check2, *w.Check3, *w.Check6, *w.Check7, &w};
    host.statustext = [&w] { return w.statustext(); };
    host.busyText = [] { return busyText(); };
    host.setStatus = [&w](const QString &text) { w.setStatus(text); };
    host.readyText = [] { return readyText(); };
    host.setMax = [&w](int v) { w.setMax(v); };
    host.setValue = [&w](int v) { w.setValue(v); };
    host.tab1open = [&w] { w.tab1open(); };
    host.hidePreview = [this] { board->hidePreview(); };
    // Only the timer's number crosses to the search; what the timer does is set in the wire
    // methods. Number 1, for example, leads to Timer1, whose action runs keywordSearch.
    host.armTimer = [this](int n) { timer(n)->start(); };
    // searchDialogs is built a few lines further down. That works because the lambda reads the
    // member when it is called, not here.
    host.openAreaFinder = [this] { searchDialogs->ButtonPlus10_Click(); };
    // The host is moved from and must not be used afterwards; its lambdas hold this and the
    // window, never the local host. The name search is both a member and a namespace: in front of
    // :: the compiler looks only for namespaces and types, so the two do not clash. The same goes
    // for files and lists.
    search = std::make_unique<search::SearchPanel>(std::move(host));

    search::SearchDialogsHost dialogsHost{w.state(), *w.grdthis12, *w.Combo1, *w.Check2, *w.Check6, &w};
    dialogsHost.timesearch_Click = [this] { search->timesearch_Click(); };
    dialogsHost.hidePreview = [this] { board->hidePreview(); };
    dialogsHost.gradeCalculator = [] { return gradeCalculatorPath(); };
    searchDialogs = std::make_unique<search::SearchDialogs>(std::move(dialogsHost));

    // Found by its object name, which has to match exactly. The result is dereferenced in the next
    // statement, so the window must have created this action before the wiring is constructed.
    QAction *multiSelect = w.findChild<QAction *>(QStringLiteral("목록 복수 선택 가능"));
    lists::CourseListsHost listsHost{w.state(), *w.grdThis, *w.grdthis12, *w.grdthisi, *w.tabTest,
                                     *multiSelect, w.ilsIcons, &w};
    listsHost.previewcourse = [this](int colour) { return board->previewcourse(colour); };
    listsHost.hidePreview = [this] { board->hidePreview(); };
    listsHost.areapicker = [this] { search->areapicker(); };
    // Wrapped in a lambda on purpose: wireMap assigns the member Labelwhere_Change only later, so
    // copying the member here would take it before it has its target. The ButtonPlus callbacks
    // below depend on the same delay.
    listsHost.Labelwhere_Change = [this] { Labelwhere_Change(); };
    listsHost.backbox = w.backbox;
    listsHost.listup1 = w.listup1;
    listsHost.listdown1 = w.listdown1;
    // A function rather than a value, so that each call sees the mode the window has at that
    // moment.
    listsHost.screenmode = [&w] { return w.screenmode; };
    listsHost.setscreenmode = [&w](int mode) { w.setscreenmode(mode); };
    listsHost.command2_Click = [this] { editing->command2_Click(); };
    listsHost.command3_Click = [this] { editing->command3_Click(); };
    listsHost.listEditCourse = [this] { editing->listEditCourse(); };
    listsHost.ButtonPlus1_Click = [this] { ButtonPlus1_Click(); };
    listsHost.ButtonPlus12_Click = [this] { ButtonPlus12_Click(); };
    listsHost.ButtonPlus6_MouseUp = [this](int b, int s, int x, int y) { ButtonPlus6_MouseUp(b, s, x, y); };
    listsHost.setSearchBox = [&w](const QString &text) { w.Area->setText(text); };
    // The kind of search is kept in the label's dynamic property Tag. The search host above was
    // given the same label, so a kind set here is there for the next search.
    listsHost.setSearchKind = [&w](const QString &kind) { w.Label1->setProperty("Tag", kind); };
    listsHost.keywordSearch = [this] { search->keywordSearch(); };
    // True while a keyword search is still waiting on Timer1. When that timer fires, its action
    // runs the search and then calls deferredSearchRan, so the lists can tell a search still to
    // come from one already done.
    listsHost.keywordSearchDeferred = [this] { return Timer1.isActive(); };
    // Lists 1, 2 and 3 use Timer5, Timer6 and Timer7. For list 2, 4 + 2 gives Timer6, whose action
    // opens the menu of list 2. A list number outside 1 to 3 would start a timer with another
    // task.
    listsHost.armMenuTimer = [this](int list) { timer(4 + list)->start(); };
    lists = std::make_unique<lists::CourseLists>(std::move(listsHost));
    // Item 5 of the list menus names the community button's first search until it names another.
    lists->setCommunityCaption(map::communitySearch(1).menuCaption);

    files::TimetableFilesHost filesHost{w.state(), *w.grdThis, *w.grdthis12, *w.grdthis2, *w.grdthisrecycle,
                                        *w.tabTest, *w.Area, &w};
    filesHost.hidePreview = [this] { board->hidePreview(); };
    filesHost.tab1open = [this] { lists->tab1open(); };
    filesHost.tab2open = [this] { lists->tab2open(); };
    filesHost.grdthis12_SelectionChange = [this](int r, int c) { lists->grdthis12_SelectionChange(r, c); };
    filesHost.command2_Click = [this] { editing->command2_Click(); };
    filesHost.Labelwhere_Change = [this] { Labelwhere_Change(); };
    files = std::make_unique<files::TimetableFiles>(std::move(filesHost));
    exports = std::make_unique<files::Exports>(
        files::ExportsHost{w.state(), *w.grdthis12, *w.grdthis2, w.gridtop, &w});
    listCommands = std::make_unique<files::ListCommands>(
        files::ListCommandsHost{w.state(), *w.grdthis12, &w, [&w](const QString &text) { w.setStatus(text); }});
    // The last two members are callbacks of the same shape, told apart by position alone: first
    // the one that runs listdown1_Click, then the one that hides the preview.
    picture = std::make_unique<files::PictureExport>(
        files::PictureHost{w.state(), w.backbox, w.listdown1, &w, [this] { lists->listdown1_Click(); },
                           [this] { board->hidePreview(); }});
    files::PrintCommandHost printHost{w.state(), *w.grdthis12, w.Scrollbar, &w};
    printHost.hidePreview = [this] { board->hidePreview(); };
    printing = std::make_unique<files::PrintCommand>(std::move(printHost));

    map::CourseLinksHost linksHost{w.state(), *w.ButtonPlus1, *w.ButtonPlus12, *w.ButtonPlus6, &w};
    linksHost.readCatalogueTerm = [&w] { return files::readCatalogueTerm(w.state()); };
    // Hands over a way to close the main window as well, so this call can end with the window
    // being asked to close.
    linksHost.launcherReady = [&w] { return launcherReady(LauncherUse::WebPages, [&w] { w.close(); }, &w); };
    linksHost.startLauncher = [](const QStringList &arguments) { startLauncher(arguments); };
    // Replaces the caption set above from communitySearch(1) when the community button's search
    // changes, which keeps the list menus in step with the button.
    linksHost.setCommunityMenuCaption = [this](const QString &caption) { lists->setCommunityCaption(caption); };
    linksHost.armTimer10 = [this] { Timer10.start(); };
    // Goes through the function member that the button's real mouseUp signal also uses, so a
    // release reported by code takes the same path back into courseLinks.
    linksHost.releaseOnButtonPlus6 = [this](int b, int s, int x, int y) { ButtonPlus6_MouseUp(b, s, x, y); };
    courseLinks = std::make_unique<map::CourseLinks>(std::move(linksHost));

    timetable::EditingHost editingHost{w.state(), *w.grdThis, *w.grdthis12, *w.grdthisi, *w.grdthisrecycle,
                                       *w.grdthis2, *w.tabTest, w.screenmode, &w};
    editingHost.setscreenmode = [&w](int mode) { w.setscreenmode(mode); };
    editingHost.addtotimetable = [this] { board->addtotimetable(); };
    editingHost.grdThis_SelectionChange = [this](int r, int c) { lists->grdThis_SelectionChange(r, c); };
    editingHost.grdthisi_SelectionChange = [this](int r, int c) { lists->grdthisi_SelectionChange(r, c); };
    editingHost.grdthis12_SelectionChange = [this](int r, int c) { lists->grdthis12_SelectionChange(r, c); };
    editingHost.areapicker = [this] { search->areapicker(); };
    editingHost.Labelwhere_Change = [this] { Labelwhere_Change(); };
    editingHost.timePickerCell = [this](int r, int c) { timePickerCell(r, c); };
    editingHost.backbox = w.backbox;
    editingHost.tab1open = [this] { lists->tab1open(); };
    editingHost.tab2open = [this] { lists->tab2open(); };
    // i counts from 0, like the index that wireEditing passes to timecommand1_Click, and has to be
    // below timecommand1.size(); it is not checked here.
    editingHost.focusBlock = [&w](int i) { w.timecommand1[size_t(i)]->setFocus(); };
    // A round trip: editing arms the timer here, and wireEditing makes the timer call
    // editing->Timer11_Timer when it fires.
    editingHost.armTimer11 = [this] { Timer11.start(); };
    editing = std::make_unique<timetable::TimetableEditing>(std::move(editingHost));

    map::NavigatorHost navigatorHost{w.state(), *w.Checknavi, &w};
    // The window works out the position each time it is asked, from the size passed in, so the
    // answer fits the window's place at that moment.
    navigatorHost.dockPoint = [&w](QSize navigator, bool bringingUp) {
        return w.navigatorDock(navigator, bringingUp);
    };
    navigator = std::make_unique<map::Navigator>(std::move(navigatorHost));
    mapView = std::make_unique<map::CampusMapView>(map::CampusMapHost{w.state(), *w.grdthis12, &w});

    dormant::CourseGuideProbesHost probesHost{w.state(), *w.grdThis, &w};
    probesHost.screenmode = [&w] { return w.screenmode; };
    probesHost.setscreenmode = [&w](int mode) { w.setscreenmode(mode); };
    probesHost.setStatus = [&w](const QString &text) { w.setStatus(text); };
    probes = std::make_unique<dormant::CourseGuideProbes>(std::move(probesHost));
}

void Wiring::wireLists()
{
    frmDemo &w = m_window;
    // A person's selection runs the list's handler, except while a batch is bringing its own
    // rows into the panel; a mouse release shows the selected count.
    auto personChose = [this] { return !editing->batchRunning() && !lists->commandRunning(); };
    // personChose is copied into each connection, because the local variable is gone once this
    // method returns. The window is the context object, so Qt drops the connections when the
    // window is destroyed; they are not tied to this object, which therefore has to live as long
    // as the signals can arrive.
    QObject::connect(w.grdThis, &platform::Grid::selectionChanged, &w, [this, personChose](int r, int c) {
        if (personChose())
            lists->grdThis_SelectionChange(r, c);
    });
    QObject::connect(w.grdthis12, &platform::Grid::selectionChanged, &w, [this, personChose](int r, int c) {
        if (personChose())
            lists->grdthis12_SelectionChange(r, c);
    });
    QObject::connect(w.grdthisi, &platform::Grid::selectionChanged, &w, [this, personChose](int r, int c) {
        if (personChose())
            lists->grdthisi_SelectionChange(r, c);
    });
    // n and g are captured by value, so each grid's handlers keep their own list number; captured
    // by reference they would refer to loop variables that no longer exist.
    for (int n = 1; n <= 3; ++n) {
        platform::Grid *g = &lists->listGrid(n);
        QObject::connect(g, &platform::Grid::mouseUp, &w,
                         [this, g](Qt::MouseButton, Qt::KeyboardModifiers, QPoint) { lists->showSelectedCount(*g); });
        QObject::connect(g, &platform::Grid::doubleClicked, &w, [this, n](int, int) { lists->listDblClick(n); });
        // own is a reference, so whatever is written to it can be seen by the grid after the
        // signal returns. This needs a direct connection: a queued one cannot carry a non-const
        // reference. The same applies to mouseDown below.
        QObject::connect(g, &platform::Grid::keyDown, &w,
                         [this, n](int key, Qt::KeyboardModifiers, bool &own) { lists->listKeyDown(n, key, own); });
        QObject::connect(g, &platform::Grid::mouseDown, &w,
                         [this, n](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint pos, bool &own) {
                             lists->listMouseDown(n, b, pos, own);
                         });
        QObject::connect(g, &platform::Grid::headerClicked, &w, [this, n](int col) { lists->headerClick(n, col); });
    }
    // A press on the timetable grid takes the grey preview away; the grid is never edited.
    QObject::connect(w.grdthis2, &platform::Grid::mouseDown, &w,
                     [this](Qt::MouseButton, Qt::KeyboardModifiers, QPoint, bool &) { board->hidePreview(); });
    // Timer5 to Timer7 call this member from actions that wireShell has already set. They read it
    // when they fire, which is after the constructor has assigned it.
    listPopup = [this](int list, QPoint at) { lists->showListMenu(list, at); };
    QObject::connect(w.listup1, &platform::ButtonPlus::clicked, &w, [this] { lists->listup1_Click(); });
    QObject::connect(w.listdown1, &platform::ButtonPlus::clicked, &w, [this] { lists->listdown1_Click(); });
    QObject::connect(w.ButtonPlus7, &platform::ButtonPlus::clicked, &w, [this] { lists->ButtonPlus7_Click(); });
    QObject::connect(w.ButtonPlus8, &platform::ButtonPlus::clicked, &w, [this] { lists->ButtonPlus8_Click(); });
}

void Wiring::wireEditing()
{
    frmDemo &w = m_window;
    QObject::connect(w.command2, &platform::ButtonPlus::clicked, &w, [this] { editing->command2_Click(); });
    QObject::connect(w.command3, &platform::ButtonPlus::clicked, &w, [this] { editing->command3_Click(); });
    QObject::connect(w.grdthis2, &platform::Grid::selectionChanged, &w,
                     [this](int r, int c) { editing->grdthis2_SelectionChange(r, c); });
    QObject::connect(w.grdthis2, &platform::Grid::doubleClicked, &w, [this](int, int) { editing->grdthis2_DblClick(); });
    // The block's index is its identity: i is captured by value and is the same number that
    // focusBlock receives. A press also passes on which mouse button it was and drops the other
    // three numbers.
    for (int i = 0; i < int(w.timecommand1.size()); ++i) {
        platform::ButtonPlus *block = w.timecommand1[size_t(i)];
        QObject::connect(block, &platform::ButtonPlus::clicked, &w, [this, i] { editing->timecommand1_Click(i); });
        QObject::connect(block, &platform::ButtonPlus::mouseDown, &w,
                         [this, i](int button, int, int, int) { editing->timecommand1_MouseDown(i, button); });
    }
    Timer11.action = [this] { editing->Timer11_Timer(); };
    QObject::connect(w.ButtonPlus4, &platform::ButtonPlus::clicked, &w, [this] { editing->ButtonPlus4_Click(); });
}

void Wiring::wireSearch()
{
    frmDemo &w = m_window;
    // A same-professor search from a list menu puts the kind back once this one has run.
    Timer1.action = [this] {
        // The order matters: deferredSearchRan puts the earlier kind back, so calling it first
        // would make this search run with the wrong kind.
        search->keywordSearch();
        lists->deferredSearchRan();
    };
    Timer2.action = [this] { search->areaListing(); };
    Timer3.action = [this] { search->timesearch_Click(); };
    // Every search icon runs the keyword search; which one was clicked does not matter. The
    // arrow beside the first opens the kinds.
    for (platform::ButtonPlus *b : {w.combo[0], w.combo[1]})
        QObject::connect(b, &platform::ButtonPlus::clicked, &w, [this] { search->keywordSearch(); });
    // The arrow is its own receiver and only opens its menu. The choice arrives separately as
    // menuItemChosen, and closing the menu without choosing should leave the kind as it was.
    QObject::connect(w.combo[2], &platform::ButtonPlus::clicked, w.combo[2], &platform::ButtonPlus::showDropDown);
    QObject::connect(w.combo[2], &platform::ButtonPlus::menuItemChosen, &w,
                     [this](int k) { search->chooseKind(k); });
    QObject::connect(w.ButtonPlus2, &platform::ButtonPlus::clicked, &w, [this] { search->areaListing(); });
    QObject::connect(w.ButtonPlus3, &platform::ButtonPlus::clicked, &w, [this] { searchDialogs->ButtonPlus3_Click(); });
    QObject::connect(w.ButtonPlus9, &platform::ButtonPlus::clicked, &w, [this] { searchDialogs->ButtonPlus9_Click(); });
    QObject::connect(w.ButtonPlus10, &platform::ButtonPlus::clicked, &w, [this] { searchDialogs->ButtonPlus10_Click(); });
    // Called by the editing component through its host, so a cell chosen on the timetable side
    // reaches the dialogs without editing holding a pointer to them.
    timePickerCell = [this](int row, int column) { searchDialogs->timePickerCell(row, column); };
    unloadSearchDialogs = [this] { searchDialogs->unloadOtherWindows(); };
}

void Wiring::wireShell()
{
    frmDemo &w = m_window;
    // The command line is read when the checks run, not while the wiring is set up, and the result
    // of the checks is passed on unchanged.
    startupChecks = [&w] { return runStartupChecks(w, w.commandLine()); };

    // The catalogue wizard's start button runs the catalogue run, which may empty the
    // favourites and names the new term in the caption.
    openWizard = [&w] {
        // Fresh options are made for each opening. The inner lambdas capture the window and not
        // this local, so they remain usable after openWizard has returned.
        catalogue::RunOptions options;
        options.clearFavourites = [&w] { w.grdthisi->clear(); };
        // The older runs, which nothing visible starts, ride along on every wizard.
        options.olderRuns = [&w](wizard &wz) {
            dormant::DormantHost host;
            host.clearFavourites = [&w] { w.grdthisi->clear(); };
            new dormant::DormantWizard(wz, std::move(host));
        };
        // The title is set last, so the caption the wizard hands over is what stays, whatever
        // titlereloader has put there.
        catalogue::openCatalogueWizard(&w, options, [&w](const QString &caption) {
            w.titlereloader();
            w.setWindowTitle(caption);
        });
    };

    Timer4.action = [&w] { w.closeAfterFill(); };
    // Timers 5, 6 and 7 open the menus of lists 1, 2 and 3, matching armMenuTimer's 4 + list. The
    // point is asked for when the timer fires, not when it is armed.
    Timer5.action = [this] { listPopup(1, m_window.popupPoint()); };
    Timer6.action = [this] { listPopup(2, m_window.popupPoint()); };
    Timer7.action = [this] { listPopup(3, m_window.popupPoint()); };
    // Timer8 can still be started through timer(8); firing then does nothing.
    Timer8.action = [] {};
    Timer9.action = [this] { openWizard(); };
}

void Wiring::wireMenus()
{
    frmDemo &w = m_window;
    // Looks through all the window's descendants for an action with this object name. An unknown
    // name gives null, and connect then only logs a warning and connects nothing, so renaming an
    // action without changing its name here leaves its menu item dead.
    auto action = [&w](const char *name) { return w.findChild<QAction *>(QString::fromUtf8(name)); };

    QObject::connect(action("환경 설정"), &QAction::triggered, &w, [&w] {
        // Filled anew at each opening, so the dialog starts from the current screen mode, read
        // from the Tag of labelbigo2. The colour table and the area list go in as pointers, so
        // they are the window's own and not copies.
        UserSetupHost host;
        host.colortable = &w.state().colortable;
        host.areaList = w.Combo1;
        host.screenMode = w.labelbigo2->property("Tag").toString();
        host.setscreenmode = [&w](int mode) { w.setscreenmode(mode); };
        host.setRemarksCaption = [&w](const QString &caption) {
            w.state().setDetail(common::Detail::labelbigo2, caption);
        };
        showUserSetup(host, &w);
    });
    QObject::connect(action("시간표 입력 되돌리기"), &QAction::triggered, &w, [this] { editing->undo(); });
    QObject::connect(action("사용자 정의 시간대 입력"), &QAction::triggered, &w, [this] { editing->ButtonPlus4_Click(); });
    QObject::connect(action("현재 수강편람 상태"), &QAction::triggered, &w, [&w] { logger::open(&w); });
    // The registration server's own course search, in the browser.
    QObject::connect(action("수강편람 조회"), &QAction::triggered, &w, [] {
        platform::desktop().openUrl(common::registrationServer() + QStringLiteral("/sugang/cc/cc100.action"));
    });

    HelpMenuHost help;
    help.owner = &w;
    help.closeMainWindow = [&w] { w.close(); };
    help.timetableRows = [&w] {
        QList<MemoRow> rows;
        // Grid rows count from 1 and rows() is the last one, hence <=. With three rows, rows 1, 2
        // and 3 are read, columns 1 to 4 of each; an empty grid gives an empty list. The rows are
        // read at each call, so they match the timetable of that moment.
        for (int r = 1; r <= w.grdthis12->rows(); ++r)
            rows.append({w.grdthis12->cellText(r, 1), w.grdthis12->cellText(r, 2), w.grdthis12->cellText(r, 3),
                         w.grdthis12->cellText(r, 4)});
        return rows;
    };
    fillHelpMenu(w.mnuhelp, help);
    QObject::connect(w.ad1, &platform::ButtonPlus::clicked, &w, [] { ad1_Click(); });
}

void Wiring::wireFiles()
{
    frmDemo &w = m_window;
    replayTimetable = [this] { files->openLoadedList(); };
    favcheck = [&w] { files::favcheck(w.state(), *w.grdthisi, &w); };
    // Passes on the result of saveCommand, so the caller can act on it; menu item 2 runs the same
    // command and ignores the result.
    saveTimetable = [this] { return files->saveCommand(); };
    htmltime = [this] { exports->htmltime(); };
    buttoncap_Click = [this] { picture->buttoncap_Click(); };
    Buttonprint_Click = [this] { printing->Buttonprint_Click(); };
    saveTextList = [this] { listCommands->saveTextList(); };
    copyTextList = [this] { listCommands->copyTextList(); };
    copyCourseNumber = [this] { listCommands->copyCourseNumber(); };
    semesterFolders = [this] { listCommands->semesterFolders(); };
    // Every entry is connected, and its place in MNUFile becomes the index that MNUFile_Click
    // switches on. Inserting or moving an entry therefore means renumbering the cases there.
    for (int i = 0; i < int(w.MNUFile.size()); ++i)
        QObject::connect(w.MNUFile[size_t(i)], &QAction::triggered, &w, [this, i] { MNUFile_Click(i); });
    QObject::connect(w.buttoncap, &platform::ButtonPlus::clicked, &w, [this] { buttoncap_Click(); });
    QObject::connect(w.Buttonprint, &platform::ButtonPlus::clicked, &w, [this] { Buttonprint_Click(); });
}

void Wiring::wireLinks()
{
    frmDemo &w = m_window;
    ButtonPlus1_Click = [this] { courseLinks->ButtonPlus1_Click(); };
    ButtonPlus12_Click = [this] { courseLinks->ButtonPlus12_Click(); };
    ButtonPlus6_MouseUp = [this](int b, int s, int x, int y) { courseLinks->ButtonPlus6_MouseUp(b, s, x, y); };
    QObject::connect(w.ButtonPlus1, &platform::ButtonPlus::clicked, &w, [this] { ButtonPlus1_Click(); });
    QObject::connect(w.ButtonPlus12, &platform::ButtonPlus::clicked, &w, [this] { ButtonPlus12_Click(); });
    // A press and a click on the same button are handled separately: the press passes on which
    // mouse button went down, while clicked carries nothing.
    QObject::connect(w.ButtonPlus1, &platform::ButtonPlus::mouseDown, &w,
                     [this](int button, int, int, int) { courseLinks->ButtonPlus1_MouseDown(button); });
    QObject::connect(w.ButtonPlus12, &platform::ButtonPlus::mouseDown, &w,
                     [this](int button, int, int, int) { courseLinks->ButtonPlus12_MouseDown(button); });
    // The community button acts on every release, whichever mouse button; a click adds nothing.
    QObject::connect(w.ButtonPlus6, &platform::ButtonPlus::mouseUp, &w,
                     [this](int b, int s, int x, int y) { ButtonPlus6_MouseUp(b, s, x, y); });
    QObject::connect(w.ButtonPlus6, &platform::ButtonPlus::menuItemChosen, &w,
                     [this](int item) { courseLinks->ButtonPlus6_Click(item); });
    // Completes the path that starts at armTimer10: courseLinks arms the timer, the timer opens
    // the menu, and the chosen item comes back through menuItemChosen above.
    Timer10.action = [&w] { w.ButtonPlus6->showDropDown(); };
    for (int i = 1; i <= 9; ++i) {
        // A number without an action is skipped. An action named mnuNET_3 calls mnuNET_Click(3),
        // so the number in the object name picks the link.
        if (QAction *a = w.findChild<QAction *>(QStringLiteral("mnuNET_%1").arg(i)))
            QObject::connect(a, &QAction::triggered, &w, [this, i] { courseLinks->mnuNET_Click(i); });
    }
}

void Wiring::wireMap()
{
    frmDemo &w = m_window;
    dockMap2 = [this] { navigator->dockMap2(); };
    hideMap2 = [this] { navigator->hideMap2(); };
    followMap2 = [this] { navigator->followMap2(); };
    unloadMap2 = [this] { navigator->unloadMap2(); };
    // The target of the Labelwhere_Change callbacks given to the lists, files and editing hosts in
    // buildComponents; until this line has run they have nothing to reach.
    Labelwhere_Change = [this] { navigator->Labelwhere_Change(); };
    // The box's handler runs when the program sets the tick too, as at start-up.
    QObject::connect(w.Checknavi, &QCheckBox::toggled, &w, [this] { navigator->Checknavi_Click(); });
    QObject::connect(w.ButtonPlus11, &platform::ButtonPlus::clicked, &w, [this] { mapView->ButtonPlus11_Click(); });
}

void Wiring::MNUFile_Click(int index)
{
    // Item 13 (the lists' multiple selection), 14 (settings) and 16 (exit) are carried out by
    // their own connections.
    switch (index) {
    // The case numbers are positions in MNUFile, counted from 0, and have to follow the order of
    // the menu.
    case 0:
        files->newTimetable();
        break;
    case 1:
        files->openCommand();
        break;
    case 2:
        files->saveCommand();
        break;
    case 4:
        // Uses the function member that the toolbar button also calls, so both give the same
        // result.
        buttoncap_Click();
        break;
    case 5:
        htmltime();
        break;
    case 6:
        saveTextList();
        break;
    case 8:
        copyTextList();
        break;
    case 9:
        copyCourseNumber();
        break;
    case 11:
        semesterFolders();
        break;
    case 12:
        Buttonprint_Click();
        break;
    // Positions without a case, such as 3, 7 and 10, end here and do nothing, as do those handled
    // by their own connections.
    default:
        break;
    }
}

} // namespace app
