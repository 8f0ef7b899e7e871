// The course lists' component: the selection handlers of the search list, the favourites and
// the timetable list, which make a row the current course; the tab strip that brings one list
// to the front; the File menu's multiple selection; the favourites commands; the lists' mouse
// and key events, pop-up menus, sorting and height.
#pragma once

#include "common/core/MainState.h"

#include <QIcon>
#include <QList>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QObject;
class QTabBar;
class QWidget;

namespace platform {
class Grid;
}

namespace lists {

struct CourseListsHost {
    common::MainState &state;     // the current course, the board's cells, the preview counter
    platform::Grid &grdThis;      // list 1: search results
    platform::Grid &grdthis12;    // list 2: the timetable's courses
    platform::Grid &grdthisi;     // list 3: favourites
    QTabBar &tabTest;             // the list in front
    QAction &multiSelect;         // File menu, "목록 복수 선택 가능" (F5)
    const QList<QIcon> &ilsIcons; // tab pictures: 0-2 a tab in front, 3-5 behind
    QWidget *owner = nullptr;     // the window that owns the message boxes
    // The board's preview of the current course; false when it ended on its failure path.
    std::function<bool(int colour)> previewcourse{};
    std::function<void()> hidePreview{};
    // The search panel's area box follows the front list's selected row.
    std::function<void()> areapicker{};
    // The campus navigator follows a new room text.
    std::function<void()> Labelwhere_Change{};

    // The list-height buttons and the timetable area below the lists.
    QWidget *backbox = nullptr;
    QWidget *listup1 = nullptr;
    QWidget *listdown1 = nullptr;
    // The window mode a favourites removal batch switches to 1024 for its length.
    std::function<int()> screenmode{};
    std::function<void(int mode)> setscreenmode{};
    // Timetable editing: the add and remove commands, and the course edit of the selected
    // search row.
    std::function<void()> command2_Click{};
    std::function<void()> command3_Click{};
    std::function<void()> listEditCourse{};
    // The course links: the course-information page, the syllabus, and the community search as
    // a release of the mouse on its button (button, shift, x, y).
    std::function<void()> ButtonPlus1_Click{};
    std::function<void()> ButtonPlus12_Click{};
    std::function<void(int button, int shift, int x, int y)> ButtonPlus6_MouseUp{};
    // The keyword search: the search box's text and the kind (Label1's tag), the search itself,
    // and whether its last call was deferred until a running fill has stopped.
    std::function<void(const QString &keyword)> setSearchBox{};
    std::function<void(const QString &kind)> setSearchKind{};
    std::function<void()> keywordSearch{};
    std::function<bool()> keywordSearchDeferred{};
    // Arms the pop-up menu timer of list 1, 2 or 3 (Timer5, Timer6, Timer7).
    std::function<void(int list)> armMenuTimer{};
};

class CourseLists
{
public:
    explicit CourseLists(CourseListsHost host);
    ~CourseLists();
    CourseLists(const CourseLists &) = delete;
    CourseLists &operator=(const CourseLists &) = delete;

    // Make row `row` of a list the current course. The column is accepted and not used.
    void grdThis_SelectionChange(int row, int col);
    void grdthisi_SelectionChange(int row, int col);
    void grdthis12_SelectionChange(int row, int col);
    // A person chose a tab: the preview and every selection go, the panel is blanked.
    void tabTest_Click();
    // Bring list 1, 2 or 3 to the front; the caller selects the tab first.
    void tab1open() { tabopen(1); }
    void tab2open() { tabopen(2); }
    void tab3open() { tabopen(3); }
    // The pictures of the three tabs, by their index in ilsIcons.
    void setTabPictures(int first, int second, int third);
    // The count of further selected rows of a list, as a mouse release shows it.
    void showSelectedCount(platform::Grid &list);

    // ---- the favourites (lists/Favourites.cpp) ----
    // "이 강의를 관심 강의 등록": the selected rows of the search or timetable list in front
    // appended to the favourites, none twice, at most 50 at once.
    void ButtonPlus7_Click();
    // "이 강의를 관심 강의 삭제": the selected favourites removed, the highest row first.
    void ButtonPlus8_Click();
    // Removes favourite `favrow`, shows its neighbour, deletes the file with the last one.
    void favremove();
    // The close keeps a list with rows in the favourites file. False when the file could not
    // be written and the person chose not to close.
    bool saveFavourites();
    // A favourites file the grid refused at start-up: kept beside its name under one that
    // replaces no file, and said so; the list stays empty.
    void keepDamagedFavourites(const QString &file);
    // A favourites command or the removal of search results is under way: the lists take no
    // selection from a person.
    bool commandRunning() const;

    // ---- the lists' events (lists/ListEvents.cpp); list is 1, 2 or 3 ----
    platform::Grid &listGrid(int list) const;
    void listDblClick(int list);
    void listKeyDown(int list, int key, bool &ownHandling);
    // pos: the press in the list's pixels.
    void listMouseDown(int list, Qt::MouseButton button, QPoint pos, bool &ownHandling);

    // ---- the pop-up menus (lists/ListMenus.cpp) ----
    // Shows list 1, 2 or 3's menu at a point of the owner window and runs the chosen item.
    void showListMenu(int list, QPoint at);
    void MNUlist1_Click(int index);
    void MNUlist2_Click(int index);
    void MNUlist3_Click(int index);
    QStringList menuEntries(int list) const;
    // Item 5's caption in all three menus.
    void setCommunityCaption(const QString &caption) { m_communityCaption = caption; }
    // The keyword search that item 8 left waiting for a fill to stop has run.
    void deferredSearchRan();

    // ---- sorting and height (lists/ListSorting.cpp) ----
    void headerClick(int list, int column);
    void listup1_Click();
    void listdown1_Click();

private:
    void tabopen(int list);
    // With no course in the panel, no list highlights a row (a click on it would bring nothing
    // back, being no new choice) and the buttons are those of the list in front.
    void agreeWithBlankPanel();
    void setDetail(common::Detail d, const QString &text);
    void setWhere(const QString &text, const QString &tooltip);
    void selectionFailed(platform::Grid &list, bool warn);
    // The time text prepared and previewed; false when the handler is to end on its failure
    // path (already warned when `warned`).
    bool prepareAndPreview(bool &warned);
    void endUserDefined();
    // After an add by a double-click: the panel's course, when the add put it into the timetable
    // list after its first `rowsBefore` rows, shown from there as a click on its block shows it.
    void showAddedCourse(int rowsBefore);

    void menuCommon(int list, int index);
    void removeFromResults();
    void sameName();
    void sameProfessor();
    void resetSearchKind();
    bool appendFavourites(platform::Grid &source);
    void showNeighbour(int row);

    CourseListsHost m_host;
    bool m_favouriteRunning = false;
    // The last press on one of the three lists was made with the right button.
    bool m_rightclick = false;
    QString m_communityCaption;
    // Item 8's reset of the kind and the box waits for its deferred search.
    bool m_resetAfterSearch = false;
    class PersonChoice;
    std::unique_ptr<PersonChoice> m_personChoice;
};

} // namespace lists
