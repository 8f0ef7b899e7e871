#include "search/timemodal.h"

#include "lists/core/ListColumns.h"
#include "platform/ButtonPlus.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/Placement.h"
#include "platform/Widgets.h"
#include "search/FixedDialog.h"
#include "search/core/TimeCondition.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace search {

using platform::makeButton;
using platform::twipsRect;

timemodal::timemodal(TimePickerHost host, QWidget *parent)
    : QDialog(parent, kFixedDialogFlags)
    , m_host(host)
{
    build();
    buildGrid();
    // The guide's lines take their height in the interface font, and the frame's controls stand
    // clear of its title; the grid and the window's edge move down by what that takes.
    platform::growToText(Label2);
    Label1->setGeometry(Label1->x(), Label2->y(), Label1->width(), Label2->fontMetrics().height() + 1);
    platform::clearTitle(Frame1);
    platform::centreOnScreen(this);
}

void timemodal::build()
{
    dressDialog(*this, QStringLiteral("timemodal"), QStringLiteral("특정 시간대 선택 검색"), 9510, 7785);

    const QFont gulim(QStringLiteral("굴림"), 9);
    QFont bold = gulim;
    bold.setBold(true);
    Frame1 = platform::makeFrame(this, QStringLiteral("Frame1"), QStringLiteral("시간대 검색 방법 안내"),
                                 twipsRect(0, 0, 9495, 1815));
    Frame1->setFont(bold);

    Label2 = platform::makeLabel(Frame1, QStringLiteral("Label2"),
                                 QStringLiteral("CTRL 키를 누른 상태에서 아래의 시간표 칸을 마우스로 클릭하거나 드래그함으로써 "
                                                "여러 개의 시간대를 한꺼번에 선택하실 수 있습니다. SHIFT 키를 누른 상태에서는 "
                                                "연속된 범위를 한꺼번에 지정하실 수 있습니다."),
                                 twipsRect(240, 120, 9015, 615));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setStyleSheet(QStringLiteral("color: #404040"));
    Label1 = platform::makeLabel(Frame1, QStringLiteral("Label1"), QStringLiteral("CTRL 키를 누른 상태에서"),
                                 twipsRect(240, 105, 2175, 195));
    Label1->setStyleSheet(QStringLiteral("color: #C00000; text-decoration: underline"));
    Label1->setAutoFillBackground(true);
    for (QLabel *l : {Label1, Label2})
        l->setFont(QFont());
    // The red words cover the same words of Label2; the box ends where its words end, so that
    // in a font narrower than the designed one it hides nothing of the words after them.
    Label1->resize(Label1->sizeHint().width(), Label1->height());

    Option1 = new QRadioButton(QStringLiteral("AND 검색 (선택한 시간대 모두에 존재하는 강의만 검색)"), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(twipsRect(240, 550, 4935, 255));
    Option2 = new QRadioButton(QStringLiteral("OR 검색 (선택한 시간대를 검색 범위로 지정)"), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(twipsRect(5280, 550, 4095, 255));
    for (QRadioButton *o : {Option1, Option2})
        o->setFont(QFont());
    Option1->setChecked(true);

    ButtonPlus2 = makeButton(Frame1, QStringLiteral("ButtonPlus2"), QStringLiteral("선택 초기화"),
                             twipsRect(240, 840, 1695, 375));
    Buttonfind = makeButton(Frame1, QStringLiteral("Buttonfind"), QStringLiteral("시간대 검색을 바로 실행"),
                            twipsRect(5160, 840, 4095, 375));
    ButtonPlus3 = makeButton(Frame1, QStringLiteral("ButtonPlus3"),
                             QStringLiteral("확인 (검색 옵션으로 설정하고 창 닫기)"), twipsRect(3480, 1320, 3975, 375));
    ButtonPlus1 = makeButton(Frame1, QStringLiteral("ButtonPlus1"), QStringLiteral("취소"),
                             twipsRect(7560, 1320, 1695, 375));
    for (platform::ButtonPlus *b : {ButtonPlus2, Buttonfind, ButtonPlus3, ButtonPlus1})
        b->setFont(gulim);
    connect(ButtonPlus2, &QAbstractButton::clicked, this, &timemodal::ButtonPlus2_Click);
    connect(Buttonfind, &QAbstractButton::clicked, this, &timemodal::Buttonfind_Click);
    connect(ButtonPlus3, &QAbstractButton::clicked, this, &timemodal::ButtonPlus3_Click);
    connect(ButtonPlus1, &QAbstractButton::clicked, this, &timemodal::ButtonPlus1_Click);
}

void timemodal::buildGrid()
{
    grdthis2 = new platform::Grid(this);
    grdthis2->setObjectName(QStringLiteral("grdthis2"));
    grdthis2->setGeometry(twipsRect(120, 1920, 9255, 5775));
    grdthis2->setFont(QFont(QStringLiteral("Tahoma"), 8));
    grdthis2->setRowHeight(lists::kTimetableRowHeight);
    for (const lists::ColumnDef &c : lists::timetableGridColumns(grdthis2->width()))
        grdthis2->addColumn(c.key, c.header, platform::CellAlign::Left, c.width);
    grdthis2->setSelectionMode(platform::Grid::SelectionMode::Cells);
    grdthis2->setMultiSelect(true);
    grdthis2->setGridLines(true);
    grdthis2->setForeColor(0x000000);
    grdthis2->setBackColor(0xFFFFFF);
    grdthis2->setRows(lists::kTimetableRows);
    for (int r = 1; r <= lists::kTimetableRows; ++r)
        grdthis2->setCell(r, "kyoshi", lists::periodLabel(r), platform::CellAlign::Centre,
                          0xE6FCFC /* RGB(252, 252, 230) */, 0x404040);
    // The columns keep the widths of the week's shape.
    connect(grdthis2, &platform::Grid::columnWidthChanging, this, [](int, int, bool &cancel) { cancel = true; });
    connect(grdthis2, &platform::Grid::mouseMoved, this, &timemodal::grdthis2_MouseMove);
}

void timemodal::markCell(int row, int column)
{
    if (row >= 1 && row <= lists::kTimetableRows && column >= 2 && column <= 7)
        grdthis2->setCellSelected(row, column, true);
}

bool timemodal::buildCondition()
{
    m_host.timecondition = timeCondition([this](int r, int c) { return grdthis2->isCellSelected(r, c); },
                                         Option2->isChecked() ? TimeJoin::Or : TimeJoin::And);
    return m_host.timecondition.contains(u')');
}

void timemodal::ButtonPlus2_Click()
{
    grdthis2->clearSelection();
    m_host.timecondition.clear();
    m_host.Check2.setChecked(false);
}

void timemodal::Buttonfind_Click()
{
    if (!buildCondition()) {
        platform::dialogs().messageBox(this, QStringLiteral("선택하신 시간대가 없습니다."), QStringLiteral("Tavolin"),
                                       platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return;
    }
    // The search runs once the window is put away, outside its own event loop, so that a
    // click served by the search's pump cannot show the picker from inside its showing.
    m_searchRequested = true;
    accept();
}

void timemodal::ButtonPlus3_Click()
{
    // The main window's rule for Check2 stays silent: the box is ticked only with a complete
    // condition.
    m_host.Check2.setChecked(buildCondition());
    accept();
}

void timemodal::ButtonPlus1_Click() { reject(); }

bool timemodal::takeSearchRequest()
{
    const bool asked = m_searchRequested;
    m_searchRequested = false;
    return asked;
}

void timemodal::beginShowing()
{
    m_closedByBox = false;
    m_searchRequested = false;
}

void timemodal::closeEvent(QCloseEvent *event)
{
    m_closedByBox = true;
    QDialog::closeEvent(event);
}

// Dragging with exactly the left button and exactly CTRL adds the day cells passed over.
void timemodal::grdthis2_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPoint at)
{
    if (buttons != Qt::LeftButton || shift != Qt::ControlModifier)
        return;
    const auto [row, column] = grdthis2->cellFromPoint(at);
    if (row >= 1 && column >= 2)
        grdthis2->setCellSelected(row, column, true);
}

} // namespace search
