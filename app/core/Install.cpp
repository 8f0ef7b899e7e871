/*
 * Stops probing the disk at the first missing settings file, then returns whatever installing the
 * templates reports.
 */
#include "app/core/Install.h"

#include "common/core/DataFolder.h"
#include "common/core/SettingsFiles.h"

#include <QFileInfo>

namespace app {

bool installDataFolder()
{
    bool complete = true;
    for (const QString &f : common::requiredSettingsFiles())
        complete = complete && QFileInfo::exists(common::dataFile(f));
    return complete || common::installTemplates();
}

} // namespace app
