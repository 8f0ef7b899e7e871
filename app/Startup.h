// The start-up's checks after the window has appeared: a timetable named on the command line,
// the update check, the delete-catalogue setting, the date format, the catalogue check with the
// offer of the wizard, and the favourites. Also the update check that the Help menu runs.
#pragma once

#include "common/core/UpdateCheck.h"

#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QWidget;

namespace app {

class frmDemo;

// What an update check came to.
enum class UpdateOutcome {
    Current,  // the running build is the newest: nothing shown at start-up
    Reported, // a message was shown (no page, an unreadable build, or the current build)
    Declined, // a newer build was offered and No was chosen
    Accepted, // Yes: the download address was opened and closeMainWindow was called
    Abandoned, // the owner window closed while the page was being read: nothing was shown
};

// The update page in the maker's web space as the check reads it: its first line, at most
// common::updatepagebytes bytes of it. The read ends at once, failing, when owner (given) is closed
// or destroyed.
common::UpdatePage readUpdatePage(QObject *owner = nullptr);

// The update check, at start-up or from the Help menu: reads the update page in the maker's
// web space, shows what it calls for, and on Yes to a newer build opens its download address
// and calls closeMainWindow. A download address that is not an http or https address is never
// opened: such a page counts as unreadable. Nor is one that the read cut off: the person is
// told so, and the program stays.
UpdateOutcome updatecheck(QWidget *owner, common::UpdateVariant variant,
                          const std::function<void()> &closeMainWindow);

// The whole command-line text: the program's arguments joined by blanks, as given.
QString commandLineText(const QStringList &arguments);

// The start-up's checks on the window, from the command-line timetable to the favourites. False when the start-up ended early: an
// accepted update (the window was asked to close), or the window closed while the replay or
// the update check was waiting.
bool runStartupChecks(frmDemo &window, const QString &commandLine);

} // namespace app
