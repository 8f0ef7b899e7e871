#include "common/CommonDialogControl.h"

#include "common/core/DialogFolders.h"
#include "common/core/FileDialogRules.h"
#include "platform/Dialogs.h"

namespace common {

bool ShowSave(CommonDialogControl &control, QWidget *owner)
{
    platform::FileRequest request;
    request.owner = owner;
    request.title = control.DialogTitle;
    request.filter = control.Filter;
    // The entry the last use chose, when this filter has it; the name the last use left, with
    // the extension of the entry shown, so that one command's file is never offered to another
    // command's kind of file.
    request.filterIndex = control.FilterIndex >= 1 && control.FilterIndex <= filterPairCount(control.Filter)
        ? control.FilterIndex : 1;
    request.fileName = proposedSaveName(control.FileName, control.Filter, request.filterIndex);
    request.overwritePrompt = (control.Flags & ofn::OverwritePrompt) != 0;
    request.fileMustExist = false;
    // The folder of the name the last use left (the window's commands share their control, and
    // one writes its file beside another's), else the one last used for this kind of file.
    request.initDir = dialogStartFolder(control.Filter, request.fileName);
    const platform::FileChoice choice = platform::dialogs().saveFile(request);
    if (!choice.chosen())
        return false;
    rememberDialogFolder(control.Filter, choice.path);
    control.FileName = choice.path;
    control.FilterIndex = choice.filterIndex;
    return true;
}

} // namespace common
