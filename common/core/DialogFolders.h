// The folder a file dialog opens in: where the person last put or took that kind of file.
#pragma once

#include <QString>

namespace common {

// The folder a file dialog for files of `kind` (its filter text: the open and the save of one
// kind of file share it) opens in: the folder of `offeredName` when the dialog offers a name
// with a folder that exists, else the folder last used for that kind in this run, else the
// user's documents folder, else the home folder. Never the program's working folder, which is
// wherever it was started from.
QString dialogStartFolder(const QString &kind, const QString &offeredName = QString());

// The person chose `path` in a dialog for files of `kind`: the next dialog for that kind opens
// in its folder.
void rememberDialogFolder(const QString &kind, const QString &path);

} // namespace common
