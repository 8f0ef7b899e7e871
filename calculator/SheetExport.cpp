// The grade sheet's export on Form1 (File menu item 3).
#include "calculator/Form1.h"

#include "calculator/core/SheetExport.h"
#include "calculator/core/Transcript.h"
#include "common/CommonDialogControl.h"
#include "common/core/FileDialogRules.h"
#include "common/core/SettingsRecords.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"

#include <QLabel>

namespace calculator {

void Form1::htmltime()
{
    if (grdThis->rows() == 0) {
        platform::warn(this, kEmptySheetMessage, kInputErrorTitle);
        return;
    }
    // From here on a failure ends the export without a word, as it always has.
    CommonDialog1.DialogTitle = kExportTitle;
    CommonDialog1.Filter = kExportFilter;
    CommonDialog1.FilterIndex = 1;
    // The name is used as typed and an existing file is replaced without asking.
    CommonDialog1.Flags &= ~common::ofn::OverwritePrompt;
    if (!common::ShowSave(CommonDialog1, this))
        return;
    const QString path = CommonDialog1.FileName;
    const SheetLabels labels{real1->text(), real2->text(), real3->text(), real4->text(), v1->text(),
                             v2->text(),    v3->text(),    v4->text(),    hakgis->text(), vhakgis->text()};
    // Whole or not at all: a failed write leaves no half page and no old page spoilt.
    if (!common::saveWhole(path, exportFile(grdThis->data(), labels, gradestats)))
        return;
    platform::dialogs().messageBox(this, exportDoneMessage(path), kExportDoneTitle, platform::MsgButtons::OK,
                                   platform::MsgIcon::Information);
}

} // namespace calculator
