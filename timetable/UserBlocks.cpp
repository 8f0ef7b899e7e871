// User-defined time blocks written into the search list, and the search list's course handed
// over to the course edit dialog.
#include "timetable/TimetableEditing.h"

#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "common/core/Bookkeeping.h"
#include "timetable/useredit.h"
#include "timetable/userdefine.h"

#include <QTabBar>

namespace timetable {

using common::Command;

// A batch takes its rows from the search list, or a fill writes it: neither may have the list
// emptied or rewritten under it by a click its pumps serve.
bool TimetableEditing::listsBusy() const
{
    return batchRunning() || m_host.state.running.blocks(Command::Fill);
}

void TimetableEditing::ButtonPlus4_Click()
{
    if (listsBusy())
        return;
    bool allTaken = true;
    for (const common::SlotMarks &m : m_host.state.btime)
        allTaken = allTaken && m.caption == QLatin1String("Y") && m.tag == QLatin1String("Y");
    if (allTaken) {
        platform::dialogs().messageBox(m_host.owner, QStringLiteral("사용자 정의 시간대는 10개를 초과하여 입력하실 수 없습니다."),
                                       QStringLiteral("입력 오류"), platform::MsgButtons::OK,
                                       platform::MsgIcon::Exclamation);
        return;
    }
    userdefine dialog(
        [this](const QString &name, const QString &time, const QString &room, int colour) {
            writeUserBlock(name, time, room, colour);
        },
        m_host.owner);
    dialog.exec();
}

// The block's row alone in the search list, in front and selected, so that the panel and the
// preview show it.
void TimetableEditing::writeUserBlock(const QString &name, const QString &time, const QString &room, int colour)
{
    using platform::CellAlign::Centre;
    platform::Grid &list = m_host.grdThis;
    const QString blank = QStringLiteral(" ");
    list.clear();
    list.setCell(1, 1, common::kUserBlock, Centre);
    list.setCell(1, 2, m_host.state.bsubnum, Centre);
    list.setCell(1, 3, name, platform::CellAlign::Left);
    list.setCellText(1, 4, blank);
    list.setCell(1, 5, QStringLiteral("사용자"), Centre);
    list.setCell(1, 6, QStringLiteral("정의"), Centre);
    list.setCell(1, 7, QStringLiteral("0학점"), Centre);
    list.setCell(1, 8, time, Centre);
    list.setCell(1, 9, room, Centre);
    for (int col = 10; col <= 13; ++col)
        list.setCellText(1, col, blank);
    list.setCellItem(1, 1, colour);
    m_host.tabTest.setCurrentIndex(0);
    if (m_host.tab1open)
        m_host.tab1open();
    list.setSelectedRow(1);
    m_host.grdThis_SelectionChange(1, 1);
}

void TimetableEditing::listEditCourse()
{
    if (listsBusy())
        return;
    const platform::Grid &list = m_host.grdThis;
    std::vector<int> rows = list.selectedRows();
    if (rows.empty() && list.selectedRow() > 0)
        rows.push_back(list.selectedRow());
    if (rows.empty())
        return;
    if (rows.size() > 1) {
        platform::dialogs().messageBox(m_host.owner,
                                       QStringLiteral("여러 개의 강의를 선택하셨을 때에는 강의 정보 수정을 할 수 없습니다."),
                                       QStringLiteral("Morvex"), platform::MsgButtons::OK, platform::MsgIcon::None);
        return;
    }
    const int row = rows.front();
    m_handover = CourseEdit{list.cellText(row, 1), list.cellText(row, 2),  list.cellText(row, 3),
                            list.cellText(row, 4), list.cellText(row, 8), list.cellText(row, 9),
                            list.cellText(row, 12)};
    useredit dialog(UserEditHost{m_host.state, m_host.grdThis, m_handover, m_host.grdThis_SelectionChange},
                    m_host.owner);
    dialog.exec();
}

} // namespace timetable
