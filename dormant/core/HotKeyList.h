// The registration wizard's hot-key list: which timetable rows it takes, which swap buttons a
// short list disables, the swaps themselves, and the course hand-off file "time.ini".
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

namespace dormant {

// A row of the main window's timetable list as the wizard reads it (its columns 1 to 4).
struct TimetableRow {
    QString fullnum, subnum, name, prof;
};

// A row of the hot-key list: the key stays with its row, the other four cells travel in swaps.
struct HotKeyRow {
    QString Skey, Scode1, Scode2, Sname, Sname2;
    bool operator==(const HotKeyRow &) const = default;
};

inline constexpr int kHotKeys = 7;

// The list the window shows at load: nothing while the course counter reads 0; otherwise the
// timetable's rows in order, user-defined blocks ("999.999") left out, the seventh course last.
QList<HotKeyRow> hotKeyRows(const QList<TimetableRow> &timetable, int choclass);

// Which swap buttons are enabled at load, index k - 1 for downk and upk. down7 and up1 never
// act and are always disabled; below seven timetable rows a button whose pair reaches beyond
// the row count is disabled too (the count includes the user-defined blocks the list skips).
struct SwapButtons {
    std::array<bool, kHotKeys> down{};
    std::array<bool, kHotKeys> up{};
};
SwapButtons swapButtonsAtLoad(int timetableRows, int choclass);

// Exchanges the four course cells of rows `first` and `other` (from 1). False, with nothing
// changed, when either row is not in the list.
bool swapRows(QList<HotKeyRow> &rows, int first, int other);

// The hand-off file's text: the course count between two blanks, then per row the course
// number, a blank and the section number, every line ended by CR LF. At most seven rows.
QByteArray timeIniText(const QList<HotKeyRow> &rows);

} // namespace dormant
