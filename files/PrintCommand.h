// The main window's print command (File menu item 12, Ctrl+P): the preview put away, the sheet's
// title from the catalogue, the main window at its top position, and the print window shown
// modally.
#pragma once

#include "common/core/MainState.h"

#include <QString>

#include <functional>

class QScrollBar;
class QWidget;

namespace platform {
class Grid;
}

namespace files {

struct PrintCommandHost {
    common::MainState &state;        // the blocks, the catalogue's term
    const platform::Grid &grdthis12; // the timetable list: the professors
    QScrollBar *Scrollbar = nullptr; // the main window's, shown on small screens
    QWidget *owner = nullptr;        // the main window
    std::function<void()> hidePreview{};
};

// The sheet's title from the last row of `log`, read through a connection of its own (never the
// record set of a running fill); "Tavolin TimeTable" without a catalogue, a row or a readable
// term. Sets catyear and catterm as every reader of `log` does.
QString printTitle(common::MainState &state);

class PrintCommand
{
public:
    explicit PrintCommand(PrintCommandHost host);

    // Returns when the print window has been closed.
    void Buttonprint_Click();

private:
    PrintCommandHost m_host;
};

} // namespace files
