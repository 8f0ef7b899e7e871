// What-if editing on Form1: the choosers over a clicked cell and what a choice in them does to
// the row, the virtual statistics and their labels; the virtual rows' insertion and removal.
#include "calculator/Form1.h"

#include "calculator/Form3.h"
#include "calculator/core/GradeSheet.h"
#include "calculator/core/WhatIfSums.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"

#include <QComboBox>

#include <algorithm>

namespace calculator {

namespace {

SheetRow readRow(const platform::Grid &g, int r)
{
    SheetRow row;
    row.when = g.cellText(r, When);
    row.name = g.cellText(r, Name);
    row.att = g.cellText(r, Att);
    row.att2 = g.cellText(r, Att2);
    row.hak1 = g.cellText(r, Hak1);
    row.hak2 = g.cellText(r, Hak2);
    row.hak3 = g.cellText(r, Hak3);
    row.subnumBack = g.cellBackColor(r, Subnum);
    row.nameBack = g.cellBackColor(r, Name);
    row.nameFore = g.cellForeColor(r, Name);
    row.attBack = g.cellBackColor(r, Att);
    return row;
}

// Text written over a cell's old one, its colours kept.
void writeCentred(platform::Grid &g, int r, int c, const QString &text)
{
    g.setCellText(r, c, text);
    g.setCellAlignment(r, c, platform::CellAlign::Centre);
}

} // namespace

void Form1::connectWhatIf()
{
    connect(grdThis, &platform::Grid::editRequest, this, &Form1::grdThis_RequestEdit);
    // A choice applies to the grid's selected cell: once the arrow keys move the selection away
    // from the cell under a chooser, the chooser goes.
    connect(grdThis, &platform::Grid::selectionChanged, grdThis, &platform::Grid::cancelEdit);
    // A sort carries the selected row away from the cell under the chooser.
    connect(grdThis, &platform::Grid::headerClicked, grdThis, &platform::Grid::cancelEdit);
    // A title typed into the ignore chooser is no new item of its list.
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    connect(Combo1, &QComboBox::activated, this, &Form1::Combo1_Click);
    connect(Combo2, &QComboBox::activated, this, &Form1::Combo2_Click);
    connect(Combo3, &QComboBox::activated, this, &Form1::Combo3_Click);
    connect(grdThis, &platform::Grid::doubleClicked, this, [this](int row, int) { grdThis_DblClick(row); });
    connect(ButtonPlus1, &QAbstractButton::clicked, this, &Form1::ButtonPlus1_Click);
}

void Form1::grdThis_RequestEdit(int row, int col, int, bool &cancel)
{
    const QString text = grdThis->cellText(row, col);
    const ChooserOpening opening = chooserFor(col, text, readRow(*grdThis, row));
    if (opening.cancel)
        cancel = true;
    QComboBox *chooser = nullptr;
    switch (opening.chooser) {
    case Chooser::None: return;
    case Chooser::Grade: chooser = Combo1; break;
    case Chooser::Ignore: chooser = Combo2; break;
    case Chooser::Category: chooser = Combo3; break;
    }
    // Showing the cell's text in the chooser picks nothing: only a person's choice applies.
    if (chooser->isEditable())
        chooser->setEditText(text);
    else
        chooser->setCurrentIndex(chooser->findText(text));
    const QRect cell = grdThis->cellRect(row, col);
    const QPoint at = grdThis->viewport()->mapTo(chooser->parentWidget(), cell.topLeft());
    // A cell narrower than the box with its arrow would cut the choice ("A(" for A0): the
    // chooser starts at the cell and is as wide as its longest choice needs.
    chooser->setGeometry(at.x(), at.y() + 1, std::max(cell.width(), chooser->minimumSizeHint().width()),
                         chooser->height());
    chooser->raise();
    chooser->show();
}

void Form1::Combo1_Click()
{
    const int r = grdThis->selectedRow();
    const QString grade = Combo1->currentText();
    if (r < 1 || !changeGrade(gradestats, readRow(*grdThis, r), grade))
        return;
    writeCentred(*grdThis, r, Hak2, grade);
    writeCentred(*grdThis, r, Hak3, score(grade));
    grdThis->setCellForeColor(r, Name, kChangeText);
    grdThis->setCellBackColor(r, Hak3, kChangeMark);
    showVirtualLabels(virtualLabels(gradestats, kAfterGrade));
}

void Form1::Combo2_Click()
{
    const int r = grdThis->selectedRow();
    if (r < 1)
        return;
    switch (ignoreOrRestore(gradestats, readRow(*grdThis, r), Combo2->currentText())) {
    case IgnoreResult::Nothing: return;
    case IgnoreResult::Ignored: grdThis->setCellBackColor(r, Name, kIgnoreMark); break;
    case IgnoreResult::Restored:
        grdThis->setCellBackColor(r, Name, grdThis->cellBackColor(r, Subnum));
        if (grdThis->cellBackColor(r, Hak3) == kChangeMark)
            grdThis->setCellForeColor(r, Name, kChangeText);
        break;
    }
    showVirtualLabels(virtualLabels(gradestats, AllLabels));
}

void Form1::Combo3_Click()
{
    const int r = grdThis->selectedRow();
    if (r < 1)
        return;
    const std::optional<CategoryChange> now = changeCategory(gradestats, readRow(*grdThis, r), Combo3->currentText());
    if (!now)
        return;
    writeCentred(*grdThis, r, Att, now->att);
    grdThis->setCellBackColor(r, Att, now->marked ? kChangeMark : grdThis->cellBackColor(r, Subnum));
    showVirtualLabels(virtualLabels(gradestats, kAfterCategory));
}

void Form1::ButtonPlus1_Click()
{
    Form3 entry(*this);
    entry.exec();
}

void Form1::grdThis_DblClick(int row)
{
    if (row < 1)
        return;
    const std::optional<Removal> removal = removeVirtual(gradestats, readRow(*grdThis, row));
    if (!removal)
        return;
    showVirtualLabels(virtualLabels(gradestats, removal->labels));
    if (removal->lowersSemesters)
        vhakgis->setText(semesterCountText(vhakgis->text(), -1));
    grdThis->removeRow(row);
}

void Form1::insertVirtualRow(const VirtualRow &row)
{
    // The rows move down under a chooser that would then sit over another cell.
    grdThis->cancelEdit();
    grdThis->insertRow(1);
    grdThis->setCell(1, When, row.when, platform::CellAlign::Centre);
    grdThis->setCell(1, Name, row.name, platform::CellAlign::Left);
    grdThis->setCell(1, Att, row.att, platform::CellAlign::Centre);
    grdThis->setCell(1, Hak1, row.hak1, platform::CellAlign::Centre);
    grdThis->setCell(1, Hak3, row.hak3, platform::CellAlign::Centre);
}

void Form1::showVirtualLabels(const VirtualLabels &labels)
{
    // Every what-if change and virtual row ends here.
    sheetChanged = true;
    if (labels.v1)
        v1->setText(*labels.v1);
    if (labels.v2)
        v2->setText(*labels.v2);
    if (labels.v3)
        v3->setText(*labels.v3);
    if (labels.v4)
        v4->setText(*labels.v4);
}

} // namespace calculator
