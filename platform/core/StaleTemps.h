// The temporary files an interrupted whole-file save left behind (".<name>.tavolin-tmp-<random>"
// beside its target), removed when a program starts.
#pragma once

#include <QString>

namespace platform {

// Whether a bare file name is one of the whole-file writer's temporaries.
bool isWholeFileTemporary(const QString &name);

// Removes the whole-file writer's temporaries in folder that were last written more than
// minAgeMs ago: a save that another program is making at this moment keeps its own. Other
// files are never touched. Returns how many were removed.
int removeStaleTemporaries(const QString &folder, qint64 minAgeMs = 60000);

} // namespace platform
