// The search panel: the keyword search, the area listing, the time-slot search, their shared
// fill of the search list (searchfill), the option boxes' rules and the area picker.
#pragma once

#include "common/core/MainState.h"
#include "common/core/TimeText.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabBar;
class QWidget;

namespace platform {
class Grid;
class RecordSet;
class DbError;
} // namespace platform

namespace search {

struct SearchHost {
    common::MainState &state; // catsql, catyear/catterm/catpath, the conditions, catrs, the board
    platform::Grid &grdThis;  // the search list the fills write
    platform::Grid &grdthis12;
    platform::Grid &grdthisi;
    QTabBar &tabTest;
    QLineEdit &Area;   // the search box
    QLabel &Label1;    // the kind's hint; its "Tag" property holds the kind
    QComboBox &Combo1; // the area box
    QCheckBox &Check1, &Check2, &Check3, &Check6, &Check7;
    QWidget *owner = nullptr; // owns the message boxes; its pointer shows the hourglass

    // The main window's status strip and its busy rule.
    std::function<QString()> statustext{};
    std::function<QString()> busyText{};
    std::function<void(const QString &)> setStatus{};
    std::function<QString()> readyText{};
    std::function<void(int)> setMax{};
    std::function<void(int)> setValue{};
    // Other components' procedures.
    std::function<void()> tab1open{};
    std::function<void()> hidePreview{};
    // Arms the deferred re-run of search 1 (keyword), 2 (listing) or 3 (time slots).
    std::function<void(int)> armTimer{};
    // The area finder, opened for an unset favourite slot.
    std::function<void()> openAreaFinder{};
};

class SearchPanel
{
public:
    explicit SearchPanel(SearchHost host);

    // The Click of the search icons and Enter in the search box.
    void keywordSearch();
    // The Click of ButtonPlus2 and Enter in the area box.
    void areaListing();
    // The time-slot search over timecondition.
    void timesearch_Click();
    // Rebuilds freecondition from the timetable.
    void timekakera();
    // Puts the area of the front list's selected row into the area box.
    void areapicker();
    // Chooses search kind k (1..7) from the icon's drop-down menu.
    void chooseKind(int k);
    // The stop button: ends a running fill.
    void stopFill();

private:
    // The shared clause tail and order of every search.
    QString withTail(QString sql, const QString &join);
    bool fits(const QString &sql);
    bool admit(const QString &sql);
    enum class FillStyle { Keyword, Others };
    bool askStop(int timer);
    bool readTerm();
    void searchfill(platform::RecordSet &rs, FillStyle style);
    void writeRow(platform::RecordSet &rs, int n);
    void failed(const platform::DbError &e);
    void connectBoxes();
    // Whether a found course meets when a course of the timetable list does.
    bool meetsInTaken(const platform::RecordSet &rs) const;

    SearchHost m_host;
    // With the free-slot box ticked, every meeting of the timetable list's courses, the ones
    // the board has no cell for too: the fill leaves out a course that shares one.
    QVector<common::Meeting> m_taken;
};

} // namespace search
