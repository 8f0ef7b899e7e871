// The main window's one common dialog control as data: the table export, the picture, the text
// list and the block colour share it, and every setting keeps what its last user left in it.
#pragma once

#include <QString>
#include <QtGlobal>

namespace common {

struct CommonDialogControl {
    QString DialogTitle;
    QString Filter;       // "description|pattern|…"
    QString FileName;     // the path chosen last
    qint32 FilterIndex = 0; // the entry chosen last, from 1; 0 before any choice shows the first
    qint32 Flags = 0;     // the file dialogs' flags (ofn::OverwritePrompt …)
};

} // namespace common
