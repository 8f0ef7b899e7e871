// The two outside programs of the Help menu and the detail panel: the launcher in the data
// folder, with its installation and length test, and the grade calculator beside the program.
#pragma once

#include "platform/core/WholeFile.h"

#include <QString>

namespace app {

// "Dravenhol.exe", the launcher's file name in the data folder and beside the program.
QString launcherName();
// Where the launcher is started from: the data folder.
QString launcherPath();
// Where the build puts it: beside the main program (build/app, next to "tavolin"); an empty
// folder means the running program's.
QString bundledLauncher(const QString &programFolder = {});

// The byte length of the launcher this build ships, measured when it was linked.
qint64 launcherLength();

enum class LauncherState {
    Missing, // no launcher in the data folder
    Altered, // a launcher of another length, or a link in its place
    Intact,
};
LauncherState launcherState(qint64 expectedLength = launcherLength());
// The question when the launcher was altered: go on with it all the same? memo: it is about to
// open the memo in the text editor, rather than a web page.
QString alteredLauncherQuestion(bool memo);

// Makes the data folder's launcher a copy of the bundled one (platform::installProgram): none,
// or one whose bytes differ, is replaced whole whatever its mode, and a link of its name is
// replaced without its target being written; the same one is left as it is. True when the data
// folder then holds a copy of from; otherwise failure, when given, names the file and the cause.
bool installLauncher(const QString &from = bundledLauncher(), platform::WriteFailure *failure = nullptr);
// The warning when the launcher could not be put in the data folder: the file and its cause.
QString launcherNotInstalledText(const platform::WriteFailure &failure);

// The grade calculator "pellund": beside the main program when installed, or in the build's
// own layout, build/calculator/pellund next to build/app/tavolin. The first that exists; the
// one beside the program when neither does. An empty folder means the running program's.
QString gradeCalculatorPath(const QString &programFolder = {});

} // namespace app
