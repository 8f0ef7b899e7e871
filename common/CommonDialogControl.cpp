#include "common/CommonDialogControl.h"

#include "common/core/FileDialogRules.h"
#include "platform/Dialogs.h"

namespace common {

bool ShowSave(CommonDialogControl &control, QWidget *owner)
{
    platform::FileRequest request;
    request.owner = owner;
    request.title = control.DialogTitle;
    request.filter = control.Filter;
    request.filterIndex = control.FilterIndex < 1 ? 1 : control.FilterIndex;
    request.fileName = control.FileName;
    request.overwritePrompt = (control.Flags & ofn::OverwritePrompt) != 0;
    request.fileMustExist = false;
    const platform::FileChoice choice = platform::dialogs().saveFile(request);
    if (!choice.chosen())
        return false;
    control.FileName = choice.path;
    control.FilterIndex = choice.filterIndex;
    return true;
}

} // namespace common
