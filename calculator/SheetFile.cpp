// The grade-sheet file on Form1: Open, Save, the open at start and fileloader.
#include "calculator/Form1.h"

#include "calculator/core/GradeSheet.h"
#include "calculator/core/SheetItems.h"
#include "calculator/core/WhatIfSums.h"
#include "common/cCommonDialog.h"
#include "platform/ButtonPlus.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"

#include <QLabel>

namespace calculator {

namespace {

// The rows of a sheet read from a file in place of the grid's, cell by cell.
void showRows(const platform::GridData &from, platform::Grid &grid)
{
    grid.setRedraw(false);
    grid.clear();
    grid.setRows(from.rowCount());
    for (int r = 1; r <= from.rowCount(); ++r) {
        for (int c = 1; c <= kColumnCount; ++c) {
            const platform::GridCell *cell = from.cell(r, c);
            grid.setCell(r, c, cell->text, cell->align, cell->back, cell->fore);
            if (cell->null)
                grid.setCellNull(r, c);
            grid.setCellItem(r, c, cell->item);
        }
    }
    grid.setRedraw(true);
}

} // namespace

void Form1::openCommand()
{
    if (!keepChangesAsked(QStringLiteral("성적표 불러오기 확인")))
        return;
    if (opengradesheet())
        fileloader();
}

bool Form1::opengradesheet()
{
    sheetpath.clear();
    common::cCommonDialog dialog;
    common::OpenFileArgs args;
    args.Filename = sheetpath;
    args.FileMustExist = true;
    args.Filter = kSheetFilter;
    args.FilterIndex = 1;
    args.DefaultExt = kSheetExtension;
    args.Owner = this;
    const bool chosen = dialog.VBGetOpenFileName(args);
    sheetpath = args.Filename;
    if (!chosen || sheetpath.isEmpty())
        return false;
    return loadRows(sheetpath);
}

bool Form1::loadSheet(const QString &path)
{
    if (!loadRows(path))
        return false;
    fileloader();
    return true;
}

bool Form1::loadRows(const QString &path)
{
    // Read into a sheet of its own first: a file that is not a whole grade sheet must not
    // replace the one on screen.
    QString why;
    const std::optional<LoadedSheet> loaded = readSheetFile(path, &why);
    if (!loaded) {
        platform::warn(this, unreadableSheetText(path, why), kFileFailureTitle);
        return false;
    }
    showRows(loaded->sheet, *grdThis);
    return true;
}

void Form1::fileloader()
{
    // The file was checked before it was shown, so its items read back.
    const std::optional<SheetItems> items = readStatItems(grdThis->data());
    if (!items)
        return;
    gradestats = items->stats;
    showFigures(gradestats.fcredits > 0, items->virtualSemesters);

    ButtonPlus1->setEnabled(true);
    ButtonPlus3->setEnabled(true);
    sheetChanged = false;
}

bool Form1::saveCommand()
{
    if (grdThis->rows() < kSheetStatRows) {
        platform::warn(this, kNoSheetMessage, kProductTitle);
        return false;
    }
    for (const StatItem &item : statItems(gradestats, hakgis->text(), vhakgis->text()))
        grdThis->setCellItem(item.row, item.column, item.value);
    if (!savegradesheet())
        return false;
    sheetChanged = false;
    return true;
}

bool Form1::savegradesheet()
{
    common::cCommonDialog dialog;
    common::SaveFileArgs args;
    args.OverWritePrompt = true;
    args.Filter = kSheetFilter;
    args.FilterIndex = 1;
    args.DefaultExt = kSheetExtension;
    args.Owner = this;
    if (!dialog.VBGetSaveFileName(args))
        return false;
    // Written under a temporary name and renamed over an old file, so that a failed save
    // leaves the old file whole instead of deleting it first.
    platform::WriteFailure failure;
    if (!grdThis->saveToFile(args.Filename, &failure)) {
        platform::warn(this, platform::writeFailedText(QStringLiteral("성적표 파일을 저장하지 못했습니다."), failure),
                       kFileFailureTitle);
        return false;
    }
    return true;
}

} // namespace calculator
