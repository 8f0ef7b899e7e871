// The course lists' component: the selection handlers of the search list, the favourites and
// the timetable list, which make a row the current course; the tab strip that brings one list
// to the front; the File menu's multiple selection.
#pragma once

#include "common/core/MainState.h"

#include <QIcon>
#include <QList>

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

private:
    void tabopen(int list);
    void setDetail(common::Detail d, const QString &text);
    void setWhere(const QString &text, const QString &tooltip);
    void selectionFailed(platform::Grid &list, bool warn);
    // The time text prepared and previewed; false when the handler is to end on its failure
    // path (already warned when `warned`).
    bool prepareAndPreview(bool &warned);
    void endUserDefined();

    CourseListsHost m_host;
    bool m_favouriteRunning = false;
    class PersonChoice;
    std::unique_ptr<PersonChoice> m_personChoice;
};

} // namespace lists
