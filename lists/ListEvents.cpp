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
    if (doubleClickActs(m_host.state.detail(common::Detail::labelnum).caption, m_rightclick))
        run(m_host, doubleClickCommand(list), *this);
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
