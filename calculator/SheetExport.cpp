// The grade sheet's export on Form1 (File menu item 3).
#include "calculator/Form1.h"

#include "calculator/core/SheetExport.h"
#include "calculator/core/SheetItems.h"
#include "calculator/core/Transcript.h"
#include "common/CommonDialogControl.h"
#include "common/core/FileDialogRules.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/core/WholeFile.h"

#include <QLabel>

namespace calculator {

void Form1::htmltime()
{
    if (grdThis->rows() == 0) {
        platform::warn(this, kEmptySheetMessage, kInputErrorTitle);
        return;
    }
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
    // Whole or not at all: a failed write leaves no half page and no old page spoilt, and says
    // so, so that no one takes an older page of that name for the new one.
    platform::WriteFailure failure;
    if (!platform::writeWholeFile(path, exportFile(grdThis->data(), labels, gradestats), &failure)) {
        platform::warn(this,
                       platform::writeFailedText(QStringLiteral("성적표를 다른 형식으로 저장하지 못했습니다."), failure),
                       kFileFailureTitle);
        return;
    }
    platform::dialogs().messageBox(this, exportDoneMessage(path), kExportDoneTitle, platform::MsgButtons::OK,
                                   platform::MsgIcon::Information);
}

} // namespace calculator
