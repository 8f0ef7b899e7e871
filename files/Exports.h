// The exports' component: the File menu's "다른 형식으로 내보내기" (htmltime), which writes the
// timetable as an HTML table, the same table under a spreadsheet name, or an iCalendar file
// whose term the window icsselect confirms.
#pragma once

#include "common/core/MainState.h"
#include "files/core/Exports.h"

class QWidget;

namespace platform {
class Grid;
}

namespace files {

struct ExportsHost {
    common::MainState &state;  // the board's blocks and the window's common dialog control
    platform::Grid &grdthis12; // the timetable list: an empty one is refused
    platform::Grid &grdthis2;  // the week grid: its period column as it shows now
    const int &gridtop;        // the vertical offset of every block
    QWidget *owner = nullptr;  // the main window: owns the dialogs, its title names the term
};

class Exports
{
public:
    explicit Exports(ExportsHost host);

    // File menu item 5: the save dialog, then the table, or the calendar for its second entry.
    void htmltime();
    // The calendar into path: the term window, the file and its confirmation.
    void icsExport(const QString &path);

    // The term values; they keep what the last term window left until the next one.
    const IcsTerm &term() const { return m_term; }

private:
    // Writes the file whole; a failure is shown and gives false.
    QString courseMemo(int r) const;
    bool write(const QString &path, const QByteArray &bytes);

    ExportsHost m_host;
    IcsTerm m_term;
};

} // namespace files
