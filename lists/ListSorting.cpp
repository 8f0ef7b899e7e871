// The course lists' header clicks, which sort a list by a column in alternating directions,
// and the two buttons that halve and restore the lists' height.
#include "lists/CourseLists.h"

#include "lists/core/ListRules.h"
#include "platform/Grid.h"

#include <QWidget>

namespace lists {

void CourseLists::headerClick(int list, int column)
{
    platform::Grid &grid = listGrid(list);
    // A list whose redraw is off is being filled: its rows are not to move under the fill.
    if (!grid.redraw() || column < 1 || column > grid.columnCount())
        return;
    // The pair of buttons that belongs to the list clicked; the other pair stays.
    if (list == TimetableList)
        m_host.state.showRemove(true);
    else if (list == FavouritesList)
        m_host.state.showFavouriteRemove(true);
    const HeaderSort s = headerSort(list, column, grid.columnTag(column));
    grid.setColumnTag(column, s.tag);
    if (m_host.owner)
        m_host.owner->setCursor(Qt::WaitCursor);
    grid.sort(column, s.order, s.type);
    if (m_host.owner)
        m_host.owner->unsetCursor();
}

void CourseLists::listup1_Click()
{
    m_host.listup1->hide();
    m_host.listdown1->show();
    for (platform::Grid *g : {&m_host.grdThis, &m_host.grdthis12, &m_host.grdthisi})
        g->resize(g->width(), g->height() / 2);
    // Up by exactly what the lists gave up.
    QWidget &box = *m_host.backbox;
    box.move(box.x(), box.y() - m_host.grdthisi.height());
}

void CourseLists::listdown1_Click()
{
    m_host.listdown1->hide();
    m_host.listup1->show();
    for (platform::Grid *g : {&m_host.grdThis, &m_host.grdthis12, &m_host.grdthisi})
        g->resize(g->width(), g->height() * 2);
    QWidget &box = *m_host.backbox;
    box.move(box.x(), box.y() + m_host.grdthisi.height() / 2);
}

} // namespace lists
