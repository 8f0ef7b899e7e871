// The per-user data folder that both programs keep their own files in.
#pragma once

#include <QString>

namespace common {

// $APPDATA/Tavolin/Data when APPDATA is set, else $XDG_DATA_HOME/Tavolin/Data
// (~/.local/share/Tavolin/Data). No trailing separator. Created when missing.
QString dataFolder();

// Why no file can be made in the data folder: the errno of making the folder (when it is
// missing) or a file in it; 0 when a file can be made there. Leaves nothing behind.
int dataFolderWriteError();

// A file of the data folder. Names may be written the old way, "\Tavolin.ini", or plain.
QString dataFile(const QString &name);

} // namespace common
