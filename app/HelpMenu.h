// The Help menu's entries and their actions, and the launcher start that the memo entry and
// the community searches share. The main window owns the menu; it hands these functions what
// they need of it through HelpMenuHost.
#pragma once

#include "app/core/Memo.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QMenu;
class QWidget;

namespace app {

struct HelpMenuHost {
    QWidget *owner = nullptr; // the main window: owner of the boxes and windows
    // The timetable list's rows, in list order (fullnum, subnum, name, prof of each).
    std::function<QList<MemoRow>()> timetableRows;
    // Closes the main window through its ordinary close path (unload handling included).
    std::function<void()> closeMainWindow;
    // Where the grade calculator, the read-me and the launcher the build brings are looked for;
    // empty: the running program's.
    QString programFolder;
};

// The entries of mnuhelp: index, caption and shortcut, as the menu shows them ("-" separates).
struct HelpMenuEntry {
    int index;
    QString caption;
    QKeySequence shortcut;
};
QList<HelpMenuEntry> helpMenuEntries();

// Adds the entries to menu, each action named "mnuhelp_<index>", each running mnuhelp_Click.
void fillHelpMenu(QMenu *menu, const HelpMenuHost &host);

// The one click handler of the menu, told apart by index (0, 2, 4, 5, 6).
void mnuhelp_Click(int index, const HelpMenuHost &host);

// The entries' actions.
void showHowTo(QWidget *owner);                                   // 0
void showAbout(QWidget *owner, const QString &programFolder = {}); // 6
void helpUpdateCheck(const HelpMenuHost &host);                   // 2
void helpMemo(const HelpMenuHost &host);                          // 4
void helpGradeCalculator(const HelpMenuHost &host);               // 5

// The banner's click: the advertised service's page in the browser.
QString adServicePage();
void ad1_Click();

// Why the launcher is started: the memo file, or an outside page (the community searches).
// The two differ in their warnings' titles and wording.
enum class LauncherUse { Memo, WebPages };

// Tests for the launcher. One that is missing or not the program's is first replaced by the one
// the build brings beside the program in programFolder (empty: the running program's); when that
// cannot be written, the warning names the file and the cause. Without a launcher of the build's,
// a missing one gives its warning, one of another length asks, and any answer but OK closes the
// main window. True when the launcher may be started.
bool launcherReady(LauncherUse use, const std::function<void()> &closeMainWindow, QWidget *owner = nullptr,
                   const QString &programFolder = {});

// Starts the launcher with an argument vector, from the data folder as working folder.
void startLauncher(const QStringList &arguments);

// Tests for the launcher and starts it when it is ready. True when the launcher was started.
bool runLauncher(LauncherUse use, const QStringList &arguments,
                 const std::function<void()> &closeMainWindow, QWidget *owner = nullptr,
                 const QString &programFolder = {});

} // namespace app
