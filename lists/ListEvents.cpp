// The course lists' row gestures: a double-click and the Insert and Delete keys start the add
// and remove commands, a right press asks for the list's menu, and while a fill has a list's
// redraw off the list neither moves nor selects.
#include "lists/CourseLists.h"

#include "lists/core/ListRules.h"
#include "platform/Grid.h"
#include "platform/core/Runtime.h"

namespace lists {

namespace {
constexpr int kTwipsPerPixel = 15;
}

platform::Grid &CourseLists::listGrid(int list) const
{
    switch (list) {
    case TimetableList:
        return m_host.grdthis12;
    case FavouritesList:
        return m_host.grdthisi;
    default:
        return m_host.grdThis;
    }
}

namespace {

void run(const CourseListsHost &host, ListCommand command, CourseLists &lists)
{
    switch (command) {
    case ListCommand::Add:
        host.command2_Click();
        break;
    case ListCommand::Remove:
        host.command3_Click();
        break;
    case ListCommand::DeleteResults:
        lists.MNUlist1_Click(11);
        break;
    case ListCommand::None:
        break;
    }
}

} // namespace

void CourseLists::listDblClick(int list)
{
    if (!doubleClickActs(m_host.state.detail(common::Detail::labelnum).caption, m_rightclick))
        return;
    const ListCommand command = doubleClickCommand(list);
    const int rowsBefore = m_host.grdthis12.rows();
    run(m_host, command, *this);
    // The person's eyes are on the row, not on the panel's button: the panel tells that the
    // course is in, and offers to take it off, rather than offering to add it once more.
    if (command == ListCommand::Add)
        showAddedCourse(rowsBefore);
}

void CourseLists::showAddedCourse(int rowsBefore)
{
    const common::MainState &s = m_host.state;
    platform::Grid &timetable = m_host.grdthis12;
    const QString num = s.detail(common::Detail::labelnum).caption;
    const QString sub = s.detail(common::Detail::Labelsubnum).caption;
    for (int r = rowsBefore + 1; r <= timetable.rows(); ++r) {
        if (timetable.cellText(r, 1) != num || timetable.cellText(r, 2) != sub)
            continue;
        timetable.clearSelection();
        timetable.setSelectedRow(r);
        grdthis12_SelectionChange(r, 1);
        return;
    }
}

void CourseLists::listKeyDown(int list, int key, bool &ownHandling)
{
    ownHandling = listGrid(list).redraw();
    // The command runs during a fill as well; only the grid's own moving is held back.
    run(m_host, keyCommand(list, key), *this);
}

void CourseLists::listMouseDown(int list, Qt::MouseButton button, QPoint pos, bool &ownHandling)
{
    const bool right = button == Qt::RightButton;
    m_rightclick = right;
    platform::Grid &grid = listGrid(list);
    ownHandling = grid.redraw();
    if (!menuAsked(right, grid.selectedRow(), m_host.state.detail(common::Detail::labelnum).caption))
        return;
    if (list == SearchList)
        platform::doevents();
    m_host.armMenuTimer(list);
    // The menu timer reads the press in twips.
    m_host.state.popupx = pos.x() * kTwipsPerPixel;
    m_host.state.popupy = pos.y() * kTwipsPerPixel;
}

} // namespace lists
