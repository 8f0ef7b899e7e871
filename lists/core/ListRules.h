// The course lists' gestures, menus and sorting as plain rules: what a double-click, a key and
// a right press do on each list, the entries of each list's pop-up menu, and the order a header
// click sorts in.
#pragma once

#include "platform/core/GridData.h"

#include <QString>
#include <QStringList>

namespace lists {

// The lists by their tab: 1 search results (grdThis), 2 the timetable's courses (grdthis12),
// 3 favourites (grdthisi).
enum ListId { SearchList = 1, TimetableList = 2, FavouritesList = 3 };

enum class ListCommand {
    None,
    Add,           // command2: the selected rows onto the timetable
    Remove,        // command3: the selected courses off the timetable
    DeleteResults, // the search list's menu item 11: the selected rows out of the results
};

// What a key (a Qt key code) does on a list: Insert adds on the search and favourites lists;
// Delete removes on the timetable list and deletes results on the search list.
ListCommand keyCommand(int list, int key);
// What a double-click runs on a list, and whether it runs: the panel shows a course (more than
// two characters in labelnum) and the last press on the lists was not the right button.
ListCommand doubleClickCommand(int list);
bool doubleClickActs(const QString &labelnum, bool rightclick);
// Whether a press asks for the list's menu: the right button, a selected row, and a labelnum
// that is not the empty text (a single blank passes).
bool menuAsked(bool rightButton, int selectedRow, const QString &labelnum);

// The items of a list's pop-up menu, by their numbers ("-" is a separator). Item 5 names the
// community site that the community-search button searches now.
QStringList menuEntries(int list, const QString &communityCaption);
// Item 5's caption for a site: its name and " 검색".
QString communityCaption(const QString &siteName);

// A header click on column c: the order it sorts in, the column's direction tag afterwards and
// the comparison. The first click sorts ascending, the next descending, and so on, except that
// the search list's popularity column starts descending. Popularity and capacity compare by
// their leading number with blanks last; every other column as text.
struct HeaderSort {
    Qt::SortOrder order;
    QString tag;
    platform::SortType type;
};
HeaderSort headerSort(int list, int column, const QString &tag);

// The text beside the panel for n selected rows: "외 2개" for three, empty for one or none.
QString selectedCountText(int selected);

} // namespace lists
