// Builds the components of the main window and wires them: the callbacks the window and each
// component make to procedures of other components, and the window's deferred actions.
#pragma once

#include "app/core/DeferredAction.h"
#include "common/core/Hook.h"

#include <QPoint>
#include <QStringList>

#include <memory>

namespace search {
class SearchPanel;
class SearchDialogs;
}
namespace dormant {
class CourseGuideProbes;
}
namespace timetable {
class TimetableBoard;
class TimetableEditing;
}
namespace lists {
class CourseLists;
}
namespace map {
class CourseLinks;
}
namespace files {
class TimetableFiles;
class Exports;
class ListCommands;
class PictureExport;
class PrintCommand;
}

namespace map {
class Navigator;
class CampusMapView;
}

namespace app {

class frmDemo;

class Wiring
{
public:
    explicit Wiring(frmDemo &window);
    ~Wiring();
    Wiring(const Wiring &) = delete;
    Wiring &operator=(const Wiring &) = delete;

    // The components of the window.
    std::unique_ptr<timetable::TimetableBoard> board; // placement, preview, rooms of blocks
    std::unique_ptr<search::SearchPanel> search;      // the three searches, their fill, the boxes
    std::unique_ptr<search::SearchDialogs> searchDialogs; // the time-slot picker, RUVAR UZIR!, the area finder
    std::unique_ptr<lists::CourseLists> lists;        // selection handlers, the current course, tabs
    std::unique_ptr<timetable::TimetableEditing> editing; // add, remove, undo, the grid's clicks
    std::unique_ptr<map::Navigator> navigator;        // the campus navigator beside the window
    std::unique_ptr<map::CampusMapView> mapView;      // the timetable's buildings on the campus map

    std::unique_ptr<files::TimetableFiles> files;     // new, open and save of timetable files
    std::unique_ptr<files::Exports> exports;          // the table and calendar export
    std::unique_ptr<files::ListCommands> listCommands; // text list, course-number copy, semester folders
    std::unique_ptr<files::PictureExport> picture;    // the timetable as a JPEG picture
    std::unique_ptr<files::PrintCommand> printing;    // the print command and its window
    std::unique_ptr<map::CourseLinks> courseLinks;    // course pages, community searches, link menu

    // The remarks probe and the pass/fail survey: the window's procedures, though nothing in
    // the window calls them.
    std::unique_ptr<dormant::CourseGuideProbes> probes;

    // The File menu's click: item 0 to 16 runs its command; the separators and item 8 do
    // nothing.
    void MNUFile_Click(int index);

    // Every hook and deferred action below, by name.
    common::HookRegistry registry;

    // ---- what the main window's shell calls of other components ----
    // Start-up steps from the command-line timetable to the favourites. False: the start-up
    // ended there (an accepted update, or the window closed at one of its pumps).
    common::Hook<bool()> startupChecks{registry, QStringLiteral("startupChecks")};
    // The catalogue wizard, shown modally over the main window.
    common::Hook<void()> openWizard{registry, QStringLiteral("openWizard")};
    // The File menu's open from the loaded list onward: older layouts converted, the list
    // reconciled with the catalogue, every row replayed through the add path.
    common::Hook<void()> replayTimetable{registry, QStringLiteral("replayTimetable")};
    // Reconciles the favourites list with the catalogue.
    common::Hook<void()> favcheck{registry, QStringLiteral("favcheck")};
    // The File menu's save. True when a file was written.
    common::Hook<bool()> saveTimetable{registry, QStringLiteral("saveTimetable")};
    // The pop-up menu of course list 1 (search results), 2 (timetable) or 3 (favourites) at a
    // point of the main window.
    common::Hook<void(int list, QPoint at)> listPopup{registry, QStringLiteral("listPopup")};
    // The campus navigator docks again beside the main window, and hides with it when minimised.
    common::Hook<void()> dockMap2{registry, QStringLiteral("dockMap2")};
    common::Hook<void()> hideMap2{registry, QStringLiteral("hideMap2")};
    // The main window moved: a navigator that exists docks again beside it.
    common::Hook<void()> followMap2{registry, QStringLiteral("followMap2")};
    // The room label got a new text: the navigator moves to its building.
    common::Hook<void()> Labelwhere_Change{registry, QStringLiteral("Labelwhere_Change")};
    // The close unloads the dialogs of the search (the time-slot picker, the filter) and the
    // navigator.
    common::Hook<void()> unloadSearchDialogs{registry, QStringLiteral("unloadSearchDialogs")};
    common::Hook<void()> unloadMap2{registry, QStringLiteral("unloadMap2")};
    // The File menu's commands of the exports, the picture and printing: the picture
    // (item 4), the table and calendar export (5), the text list (6), the course number to the
    // clipboard (9), the semester folders (11) and the print window (12); the text list to the
    // clipboard (8).
    common::Hook<void()> buttoncap_Click{registry, QStringLiteral("buttoncap_Click")};
    common::Hook<void()> htmltime{registry, QStringLiteral("htmltime")};
    common::Hook<void()> saveTextList{registry, QStringLiteral("saveTextList")};
    common::Hook<void()> copyTextList{registry, QStringLiteral("copyTextList")};
    common::Hook<void()> copyCourseNumber{registry, QStringLiteral("copyCourseNumber")};
    common::Hook<void()> semesterFolders{registry, QStringLiteral("semesterFolders")};
    common::Hook<void()> Buttonprint_Click{registry, QStringLiteral("Buttonprint_Click")};
    // The course links that the lists' pop-up menus hand on: the course-information page, the
    // syllabus, and the community search as a mouse release on its button (button, shift, x, y).
    common::Hook<void()> ButtonPlus1_Click{registry, QStringLiteral("ButtonPlus1_Click")};
    common::Hook<void()> ButtonPlus12_Click{registry, QStringLiteral("ButtonPlus12_Click")};
    common::Hook<void(int button, int shift, int x, int y)> ButtonPlus6_MouseUp{registry,
                                                                                QStringLiteral("ButtonPlus6_MouseUp")};
    // The timetable grid's double-click on a day cell: the time-slot picker, loaded when it is
    // not, gets that cell (row 1 to 28, column 2 to 7) marked beside its earlier marks and is
    // shown modally.
    common::Hook<void(int row, int column)> timePickerCell{registry, QStringLiteral("timePickerCell")};

    // ---- the main window's deferred actions ----
    DeferredAction Timer1;  // the keyword search, once a stopped fill has ended
    DeferredAction Timer2;  // the area listing, likewise
    DeferredAction Timer3;  // the time-slot search, likewise
    DeferredAction Timer4;  // the close, likewise
    DeferredAction Timer5;  // the search list's pop-up menu
    DeferredAction Timer6;  // the timetable list's pop-up menu
    DeferredAction Timer7;  // the favourites list's pop-up menu
    DeferredAction Timer8;  // nothing starts it; it only stops itself
    DeferredAction Timer9;  // the catalogue wizard, once a stopped fill has ended
    DeferredAction Timer10; // the community-search button's drop-down menu
    DeferredAction Timer11; // a right click on a timetable block

    DeferredAction *timer(int n);

    // The hooks and deferred actions whose components are not built yet. Everything else in
    // the registry must be wired.
    static QStringList notBuilt();

private:
    void buildComponents();
    void wireShell();
    void wireSearch();
    void wireLists();
    void wireEditing();
    void wireMenus();
    void wireFiles();
    void wireMap();
    void wireLinks();

    frmDemo &m_window;
};

} // namespace app
