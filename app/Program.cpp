#include "app/Program.h"

#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "app/core/Install.h"
#include "app/core/Launcher.h"
#include "app/frmDemo.h"
#include "catalogue/core/Fetch.h"
#include "common/core/DataFolder.h"
#include "platform/core/StaleTemps.h"

namespace app {

std::unique_ptr<frmDemo> startTavolin(SingleInstance &instance, const QStringList &arguments)
{
    // One Tavolin per data folder: a second copy would write the same favourites, timetable
    // and settings files as the first and lose what the first wrote.
    if (!claimDataFolder(instance))
        return nullptr;
    platform::removeStaleTemporaries(common::dataFolder());
    // What an installer would have put in the data folder: settings templates and the helpers.
    installDataFolder();
    installLauncher();
    catalogue::installDownloadHelper();

    auto window = std::make_unique<frmDemo>();
    frmDemo *shown = window.get();
    instance.bringForward = [shown] { bringWindowForward(*shown); };
    window->setCommandLine(commandLineText(arguments));
    if (!window->Load()) {
        instance.bringForward = nullptr;
        return nullptr;
    }
    return window;
}

} // namespace app
