// The pop-up menus of the three course lists (MNUlist1, MNUlist2, MNUlist3): the add and
// remove commands, the favourites, the course links, the searches for the same name or
// professor, and on the search list the course edit and the removal from the results.
#include "lists/CourseLists.h"

#include "lists/core/ListGuard.h"
#include "lists/core/ListRules.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/core/Runtime.h"

namespace lists {

using common::Command;
using common::Detail;

QStringList CourseLists::menuEntries(int list) const { return lists::menuEntries(list, m_communityCaption); }

void CourseLists::showListMenu(int list, QPoint at)
{
    const int chosen = platform::dialogs().popupMenu(m_host.owner, menuEntries(list), at);
    if (chosen < 0)
        return;
    switch (list) {
    case SearchList:
        MNUlist1_Click(chosen);
        break;
    case TimetableList:
        MNUlist2_Click(chosen);
        break;
    case FavouritesList:
        MNUlist3_Click(chosen);
        break;
    default:
        break;
    }
}

void CourseLists::MNUlist1_Click(int index)
{
    if (index == 10) {
        if (m_host.listEditCourse)
            m_host.listEditCourse();
    } else if (index == 11) {
        removeFromResults();
    } else {
        menuCommon(SearchList, index);
    }
}

void CourseLists::MNUlist2_Click(int index) { menuCommon(TimetableList, index); }
void CourseLists::MNUlist3_Click(int index) { menuCommon(FavouritesList, index); }

// The items the three menus share; separators and numbers outside the menu do nothing.
void CourseLists::menuCommon(int list, int index)
{
    switch (index) {
    case 0:
        if (list == TimetableList)
            m_host.command3_Click();
        else
            m_host.command2_Click();
        break;
    case 1:
        if (list == FavouritesList)
            ButtonPlus8_Click();
        else
            ButtonPlus7_Click();
        break;
    case 3:
        m_host.ButtonPlus1_Click();
        break;
    case 4:
        m_host.ButtonPlus12_Click();
        break;
    case 5:
        // Left of the button's arrow part: the search the button offers now.
        m_host.ButtonPlus6_MouseUp(1, 0, 100, 10);
        break;
    case 7:
        sameName();
        break;
    case 8:
        sameProfessor();
        break;
    default:
        break;
    }
}

void CourseLists::sameName()
{
    m_host.setSearchBox(m_host.state.detail(Detail::Labelname).caption);
    m_host.setSearchKind(QStringLiteral("1"));
    m_host.keywordSearch();
}

void CourseLists::sameProfessor()
{
    const QString prof = m_host.state.detail(Detail::Labelprof).caption;
    if (prof.size() < 2)
        return;
    m_host.setSearchBox(prof);
    m_host.setSearchKind(QStringLiteral("3"));
    m_host.keywordSearch();
    // A search waiting for a running fill to stop reads the kind and the box when it runs: they
    // go back to a course name and an empty box only after it has searched the professor.
    if (m_host.keywordSearchDeferred()) {
        m_resetAfterSearch = true;
        return;
    }
    resetSearchKind();
}

void CourseLists::resetSearchKind()
{
    m_resetAfterSearch = false;
    m_host.setSearchKind(QStringLiteral("1"));
    m_host.setSearchBox(QString());
}

void CourseLists::deferredSearchRan()
{
    if (m_resetAfterSearch)
        resetSearchKind();
}

// Item 11: the selected rows out of the search results, the highest row first; the catalogue is
// not touched.
void CourseLists::removeFromResults()
{
    common::MainState &s = m_host.state;
    platform::Grid &list = m_host.grdThis;
    const int current = list.selectedRow();
    if (current == 0)
        return;
    // The rows to go are taken at the start: an add batch reading them, a second removal or a
    // new fill served by the pumps would change what they number.
    const ListGuard guard(s.running, Command::DeleteResults, {Command::Add, Command::FavouritesAdd, Command::Fill});
    if (!guard)
        return;
    // The redraw is the fill's busy mark: it is given back as it was found.
    const bool redrawWas = list.redraw();
    list.setRedraw(false);
    std::vector<int> rows = list.selectedRows();
    if (rows.empty()) {
        s.searchrow = current;
        list.removeRow(s.searchrow);
    }
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        platform::doevents();
        if (*it > list.rows())
            continue;
        s.searchrow = *it;
        platform::doevents();
        list.removeRow(s.searchrow);
        platform::doevents();
    }
    list.setRedraw(redrawWas);
    if (list.selectedRow() > 0)
        grdThis_SelectionChange(list.selectedRow(), 1);
    m_host.hidePreview();
}

} // namespace lists
