// The timetable blocks' clicks and their menu: a preview block adds its course, a placed block
// shows its course and offers colour, shuffled colour, memo and removal.
#include "timetable/TimetableEditing.h"

#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/core/Runtime.h"
#include "timetable/BlockColour.h"
#include "timetable/core/BlockRules.h"
#include "timetable/core/Colours.h"

#include <QTabBar>
#include <QWidget>

namespace timetable {

using common::Board;
using common::Detail;

namespace {

const QStringList kMenu{QStringLiteral("셀 색상 바꾸기"), QStringLiteral("Shuffle Color"), QStringLiteral("-"),
                        QStringLiteral("셀에 메모 넣기"), QStringLiteral("이 강의를 빼기")};

// Marks a block click or menu item at work for its length.
class Busy
{
public:
    explicit Busy(bool &flag) : m_flag(flag), m_before(flag) { m_flag = true; }
    ~Busy() { m_flag = m_before; }
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;

private:
    bool &m_flag;
    bool m_before;
};

} // namespace

void TimetableEditing::timecommand1_Click(int index) { blockClick(index, false); }

void TimetableEditing::timecommand1_MouseDown(int index, int button)
{
    if (m_host.focusBlock)
        m_host.focusBlock(index);
    if (button != 2)
        return;
    m_host.state.popupblock = index;
    if (m_host.armTimer11)
        m_host.armTimer11();
}

void TimetableEditing::Timer11_Timer() { blockClick(m_host.state.popupblock, true); }

void TimetableEditing::blockClick(int index, bool byTimer)
{
    if (index < 0 || index >= Board::kBlocks)
        return;
    // A preview block stands for the course the front list shows.
    if (index > Board::kLastPlaced) {
        command2_Click();
        return;
    }
    // Served by the pump of a batch or of another block's work: the panel is theirs.
    if (batchRunning() || m_blockBusy)
        return;
    const Busy busy(m_blockBusy);
    common::MainState &s = m_host.state;
    platform::Grid &list = m_host.grdthis12;
    const QString tooltip = s.board.block(index).tooltip;
    m_host.tabTest.setCurrentIndex(1);
    if (m_host.tab2open)
        m_host.tab2open();
    list.clearSelection();
    const int row = findBlockRow(tooltip);
    if (row == 0)
        return;
    if (!byTimer) {
        list.clearSelection();
        list.setFocus();
    }
    list.setSelectedRow(row);
    m_host.grdthis12_SelectionChange(row, 1);
    s.blockindex = index;
    const common::Block &b = s.board.block(index);
    QWidget *area = m_host.backbox;
    // Where the timetable scrolls sideways in a pane of its own, the menu follows the block there.
    const int sideways = area && area->x() < 0 ? area->x() : 0;
    const QPoint at(b.left + 70 + sideways, b.top + 20 + (area ? area->y() : 0));
    const int item = platform::dialogs().popupMenu(area ? area->parentWidget() : m_host.owner, kMenu, at);
    if (item >= 0)
        MNUContext_Click(item);
}

// The timetable-list row of a block's course: number and section when the tooltip has both,
// the number alone when it has no section; 0 when no row holds it.
int TimetableEditing::findBlockRow(const QString &tooltip)
{
    const platform::Grid &list = m_host.grdthis12;
    const BlockKey key = blockKey(tooltip);
    const int rows = m_host.state.realclass;
    for (int r = 1; r <= rows; ++r) {
        platform::pumpFrame();
        if (list.cellText(r, 1) == key.number && (!key.section || list.cellText(r, 2) == *key.section))
            return r;
    }
    return 0;
}

void TimetableEditing::MNUContext_Click(int item)
{
    const Busy busy(m_blockBusy);
    switch (item) {
    case 0:
        chooseColour();
        break;
    case 1:
        shuffleColour();
        break;
    case 3:
        writeMemo();
        break;
    case 4:
        askRemoval();
        break;
    default:
        break;
    }
}

// The key every block of the panel's course carries in its tooltip.
QString TimetableEditing::panelTooltip() const
{
    const common::MainState &s = m_host.state;
    return s.detail(Detail::labelnum).caption + QLatin1Char(' ') + s.detail(Detail::Labelsubnum).caption;
}

void TimetableEditing::recolour(const QString &tooltip, int row, int colour)
{
    common::MainState &s = m_host.state;
    for (int i = 0; i <= Board::kLastPlaced; ++i) {
        platform::pumpFrame();
        if (s.board.block(i).tooltip != tooltip)
            continue;
        common::Block b = s.board.block(i);
        b.colour = colour;
        s.board.setBlock(i, b);
    }
    if (row >= 1 && row <= m_host.grdthis12.rows())
        m_host.grdthis12.setCellItem(row, 1, colour);
    // A new colour is part of the timetable file: closing asks to save it.
    s.henko = QStringLiteral("Y");
}

void TimetableEditing::chooseColour()
{
    common::MainState &s = m_host.state;
    const QString tooltip = panelTooltip();
    const int row = m_host.grdthis12.selectedRow();
    const int index = s.blockindex >= 0 && s.blockindex < Board::kBlocks ? s.blockindex : 0;
    // The window's one dialog control keeps what this use leaves in it, as the exports see it.
    common::CommonDialogControl &dialog = s.CommonDialog1;
    dialog.DialogTitle = QStringLiteral("셀 색상을 선택해 주세요.");
    dialog.Flags = 3; // the given colour selected, the custom colours shown
    const std::optional<int> colour =
        platform::dialogs().pickColour(m_host.owner, s.board.block(index).colour, dialog.DialogTitle);
    if (colour)
        recolour(tooltip, row, *colour);
}

void TimetableEditing::shuffleColour()
{
    const common::MainState &s = m_host.state;
    const QString tooltip = panelTooltip();
    const int row = m_host.grdthis12.selectedRow();
    recolour(tooltip, row, drawBlockColour(s, kShuffleDraws));
}

void TimetableEditing::writeMemo()
{
    common::MainState &s = m_host.state;
    const QString tooltip = panelTooltip();
    const int row = m_host.grdthis12.selectedRow();
    int first = -1;
    for (int i = 0; i <= Board::kLastPlaced && first < 0; ++i) {
        platform::pumpFrame();
        if (s.board.block(i).tooltip == tooltip)
            first = i;
    }
    if (first < 0)
        return;
    const QStringList lines = s.board.block(first).caption.split(QChar(13));
    if (lines.size() != 2 && lines.size() != 3)
        return;
    const QString prompt = QStringLiteral("강의 셀에 메모를 입력합니다.");
    const QString title = QStringLiteral("셀에 메모 넣기");
    const std::optional<QString> answer =
        platform::dialogs().inputBox(m_host.owner, prompt, title, lines.value(2));
    // Cancel changes nothing; neither does an empty first memo. An emptied memo is taken off.
    if (!answer || (lines.size() == 2 && answer->isEmpty()))
        return;
    const QString &memo = *answer;
    for (int i = 0; i <= Board::kLastPlaced; ++i)
        if (s.board.block(i).tooltip == tooltip)
            s.board.setBlockCaption(i, memoLine(s.board.block(i).caption, memo));
    if (row >= 1 && row <= m_host.grdthis12.rows())
        m_host.grdthis12.setCell(row, 13, memo, platform::CellAlign::Centre);
    s.henko = QStringLiteral("Y");
}

void TimetableEditing::askRemoval()
{
    if (platform::dialogs().messageBox(m_host.owner, QStringLiteral("정말 이 강의을 시간표에서 지우시겠습니까?"),
                                       QStringLiteral("넣은 강의에서 빼기"), platform::MsgButtons::YesNo,
                                       platform::MsgIcon::None) == platform::vbYes)
        command3_Click();
}

} // namespace timetable
