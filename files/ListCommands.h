// Four File menu commands that hand the timetable list out in plain forms: the text list
// (item 6) and the same list on the clipboard (item 8), the course number to the clipboard
// (item 9, Ctrl+C) and the semester folders (item 11).
#pragma once

#include "common/core/MainState.h"
#include "files/core/ListOutputs.h"

#include <functional>
#include <optional>

class QWidget;

namespace platform {
class Grid;
}

namespace files {

struct ListCommandsHost {
    common::MainState &state;  // the current course, catyear/catterm, the common dialog control
    platform::Grid &grdthis12; // the timetable list
    QWidget *owner = nullptr;  // the main window: owns the dialogs
    std::function<void(const QString &)> setStatus{}; // the window's status text
};

class ListCommands
{
public:
    explicit ListCommands(ListCommandsHost host);

    void saveTextList();
    void copyTextList();
    void copyCourseNumber();
    void semesterFolders();

    // Creates one folder level at path unless a folder is there already. True when the folder
    // exists afterwards.
    static bool MakeDir(const QString &path);

private:
    std::optional<QList<ListCells>> textListRows();

    ListCommandsHost m_host;
};

} // namespace files
