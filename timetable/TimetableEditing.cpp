#include "timetable/TimetableEditing.h"

#include "lists/core/ListColumns.h"
#include "lists/core/ListRules.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/core/Runtime.h"
#include "common/core/Bookkeeping.h"
#include "timetable/Refusal.h"
#include "timetable/core/Journal.h"

#include <QTabBar>

namespace timetable {

using common::Board;
using common::Command;
using common::Detail;
using common::kUserBlock;

namespace {

const QString kBlank = QStringLiteral(" ");
constexpr int kMaxBatch = 15; // selected rows one add may take
constexpr int kListColumns = 13;

using platform::warn;

// A row of the timetable list copied into another list with the same columns: texts, the
// colour, capacity and term items, and the layout stamp.
void copyListRow(const platform::Grid &from, int fromRow, platform::Grid &to)
{
    const int row = to.rows() + 1;
    for (int c = 1; c <= kListColumns; ++c) {
        const int align = (c == 3 || c == 12) ? platform::CellAlign::Left : platform::CellAlign::Centre;
        to.setCell(row, c, from.cellText(fromRow, c), align);
    }
    for (int c : {1, 2, 4})
        to.setCellItem(row, c, from.cellItem(fromRow, c));
    to.setCellItem(row, 3, lists::kLayoutStamp);
}

// A course a batch was asked to act on, as its list held it when the batch started: a click
// served by the batch's pumps may delete rows or sort the list, and the batch must then neither
// act on the course that took the row's place nor lose the one that moved.
struct Chosen {
    int row;
    QString num, sub;
};

std::vector<Chosen> chosenCourses(const platform::Grid &list, const std::vector<int> &rows)
{
    std::vector<Chosen> out;
    for (int row : rows)
        out.push_back({row, list.cellText(row, 1), list.cellText(row, 2)});
    return out;
}

bool holds(const platform::Grid &list, int row, const Chosen &c)
{
    return row >= 1 && row <= list.rows() && list.cellText(row, 1) == c.num && list.cellText(row, 2) == c.sub;
}

// The row that holds the course now; 0 once it has left the list.
int rowNow(const platform::Grid &list, const Chosen &c)
{
    if (holds(list, c.row, c))
        return c.row;
    for (int r = 1; r <= list.rows(); ++r)
        if (holds(list, r, c))
            return r;
    return 0;
}

} // namespace

class TimetableEditing::BatchMode
{
public:
    explicit BatchMode(EditingHost &host) : m_host(host), m_switched(host.screenmode == 1280)
    {
        if (m_switched)
            m_host.setscreenmode(1024);
    }
    ~BatchMode()
    {
        if (m_switched)
            m_host.setscreenmode(1280);
    }
    BatchMode(const BatchMode &) = delete;
    BatchMode &operator=(const BatchMode &) = delete;

private:
    EditingHost &m_host;
    bool m_switched;
};

TimetableEditing::TimetableEditing(EditingHost host) : m_host(host) {}

bool TimetableEditing::batchRunning() const
{
    const common::RunningCommands &r = m_host.state.running;
    return r.isRunning(Command::Add) || r.isRunning(Command::Remove) || r.isRunning(Command::Undo) ||
           r.isRunning(Command::Replay);
}

// ---------------------------------------------------------------------------------------------
// The add command

void TimetableEditing::command2_Click()
{
    common::MainState &s = m_host.state;
    // A click served by a batch's pump starts no second batch, no search refills the list a
    // batch is taking its rows from, and no New or Open empties the timetable under it.
    const common::CommandGuard guard(s.running, Command::Add,
                                     {Command::Remove, Command::Undo, Command::Fill, Command::Replay});
    if (!guard)
        return;
    const QString num = s.detail(Detail::labelnum).caption;
    if (num == kBlank || num.isEmpty()) {
        refuse(s, m_host.owner, common::Refusal::NoCourse, QStringLiteral("강의가 선택되지 않았습니다!"),
               QStringLiteral("입력 오류"));
        return;
    }
    if (m_host.tabTest.currentIndex() + 1 == 1 &&
        !addBatch(m_host.grdThis, s.searchrow, m_host.grdThis_SelectionChange))
        return;
    if (m_host.tabTest.currentIndex() + 1 == 3 &&
        !addBatch(m_host.grdthisi, s.favrow, m_host.grdthisi_SelectionChange))
        return;
    // A replayed course: its caller has put it into the panel from the timetable list.
    if (s.howloading == QLatin1String("Y")) {
        platform::doevents();
        m_host.addtotimetable();
    }
}

// False when the batch was refused.
bool TimetableEditing::addBatch(platform::Grid &list, int &sourceRow, const std::function<void(int, int)> &handler)
{
    common::MainState &s = m_host.state;
    // The courses as selected when the command started: a click served by a pump selects
    // nothing for the batch.
    const std::vector<Chosen> chosen = chosenCourses(list, list.selectedRows());
    if (chosen.size() > size_t(kMaxBatch)) {
        warn(m_host.owner,
             QStringLiteral("너무 많은 강의를 선택하셨습니다. Tavolin은 최대 15개의 강의를 한 시간표에 입력할 수 있습니다."),
             QStringLiteral("Tavolin 입력 오류"));
        return false;
    }
    const BatchMode mode(m_host);
    // A batch that adds nothing (every course refused, or none left to add) leaves the undo as it
    // was: the last batch that changed the timetable is still the one an undo takes back.
    const QString journalBefore = s.undolog;
    s.undolog = kAddedHeader;
    for (const Chosen &course : chosen) {
        platform::doevents();
        const int row = rowNow(list, course);
        if (row == 0)
            continue;
        sourceRow = row;
        handler(row, 1);
        sourceRow = row;
        platform::doevents();
        // A handler that returned at once (its list is being filled) left another course in the
        // panel, or the row changed hands meanwhile: the placement would copy this row with
        // another course's blocks.
        if (holds(list, row, course) && panelShows(course.num, course.sub))
            m_host.addtotimetable();
        platform::doevents();
    }
    // A replay writes a journal of its own after the batch, from the one it begins here.
    if (readJournal(s.undolog).entries.isEmpty() && s.howloading != QLatin1String("Y"))
        s.undolog = journalBefore;
    return true;
}

bool TimetableEditing::panelShows(const QString &num, const QString &sub) const
{
    const common::MainState &s = m_host.state;
    return s.detail(Detail::labelnum).caption == num && s.detail(Detail::Labelsubnum).caption == sub;
}

// ---------------------------------------------------------------------------------------------
// Removal

void TimetableEditing::command3_Click()
{
    common::MainState &s = m_host.state;
    const common::CommandGuard guard(s.running, Command::Remove, {Command::Add, Command::Undo, Command::Replay});
    // A replay is placing the list's rows one by one: none may go under it.
    if (!guard || s.running.isRunning(Command::Replay))
        return;
    platform::Grid &list = m_host.grdthis12;
    const int current = list.selectedRow();
    // Nothing to take off: the person is told so, as the add button tells it, rather than
    // left to wonder why the button did nothing.
    if (current == 0) {
        refuse(s, m_host.owner, common::Refusal::NoCourse, QStringLiteral("강의가 선택되지 않았습니다!"),
               QStringLiteral("입력 오류"));
        return;
    }
    std::vector<int> rows = list.selectedRows();
    // A current row that a person's Ctrl+click left unselected is still the course the panel
    // shows: that one goes.
    if (rows.empty())
        rows.push_back(current);
    const std::vector<Chosen> chosen = chosenCourses(list, rows);
    {
        const BatchMode mode(m_host);
        s.undolog = kRemovedHeader;
        m_host.grdthisrecycle.clear();
        m_recycleLastFirst = true;
        // The last selected first, so that the rows still to go keep their numbers.
        for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
            platform::doevents();
            const int row = rowNow(list, *it);
            if (row == 0)
                continue;
            s.listrow = row;
            m_host.grdthis12_SelectionChange(s.listrow, 1);
            platform::doevents();
            if (holds(list, s.listrow, *it) && panelShows(it->num, it->sub))
                removecourse();
            platform::doevents();
        }
    }
    // The panel has moved on to a neighbouring row (or is blank): the list highlights that
    // course, so that the next press takes off the course in view.
    highlightShownRow();
}

void TimetableEditing::removecourse()
{
    common::MainState &s = m_host.state;
    platform::Grid &list = m_host.grdthis12;
    const int row = s.listrow;
    if (row < 1 || row > list.rows())
        return;
    const QString labelnum = s.detail(Detail::labelnum).caption;
    const QString labelsubnum = s.detail(Detail::Labelsubnum).caption;
    const common::Counters counters = common::countRemoved(s, list.cellText(row, 1), labelsubnum, list.cellText(row, 7));
    const QString key = list.cellText(row, 1) + list.cellText(row, 2);
    s.henko = QStringLiteral("Y");

    if (!key.isEmpty()) {
        for (int r = 1; r <= Board::kRows; ++r) {
            platform::pumpFrame();
            for (int c = Board::kFirstDay; c <= Board::kLastDay; ++c)
                if (s.board.cellKey(r, c) == key)
                    s.board.clearCell(r, c);
        }
    }
    const QString tooltip = labelnum + QLatin1Char(' ') + labelsubnum;
    for (int i = 0; i <= Board::kLastPlaced; ++i) {
        platform::pumpFrame();
        if (s.board.block(i).tooltip == tooltip) {
            s.board.freeBlock(i);
            --s.controlhap;
        }
    }
    if (s.controlhap < 0)
        s.controlhap = 0;

    s.undolog += journalEntry(labelnum, labelsubnum);
    copyListRow(list, row, m_host.grdthisrecycle);
    platform::doevents();
    list.removeRow(row);
    s.setChoclass(counters.choclass);
    s.setChonum(counters.chonum);
    s.realclass = counters.realclass;

    if (list.rows() > 0) {
        showListRow(row > 1 ? row - 1 : 1);
    } else {
        const bool whereChanged = s.detail(Detail::Labelwhere).caption != kBlank;
        s.blankPanel();
        if (whereChanged && m_host.Labelwhere_Change)
            m_host.Labelwhere_Change();
    }
}

// The panel shows a row of the timetable list as it stands, without preview or buttons.
void TimetableEditing::showListRow(int row)
{
    common::MainState &s = m_host.state;
    platform::Grid &list = m_host.grdthis12;
    const QString num = list.cellText(row, 1);
    // The row's values settle together: the panel is laid out once for them.
    const common::MainState::DetailBatch batch(s);
    s.setDetail(Detail::labelnum, num, num);
    s.setDetail(Detail::Labelsubnum, list.cellText(row, 2), list.cellText(row, 2));
    s.setLabel2Tip(num);
    s.setDetail(Detail::Labelname, list.cellText(row, 3), list.cellText(row, 3));
    for (int c : {4, 9})
        if (list.cellIsNull(row, c))
            list.setCellText(row, c, kBlank);
    s.setDetail(Detail::Labelprof, list.cellText(row, 4), list.cellText(row, 4));
    s.setDetail(Detail::Labelhak, list.cellText(row, 7), list.cellText(row, 7));
    s.setDetail(Detail::Labeltimex, list.cellText(row, 8), list.cellText(row, 8));
    setWhere(list.cellText(row, 9));
    s.setDetail(Detail::Labeljungwon, list.cellText(row, 11), list.cellText(row, 11));
    if (num != kUserBlock) {
        s.setDetail(Detail::labelbigo2, list.cellText(row, 12), list.cellText(row, 12));
        if (m_host.areapicker)
            m_host.areapicker();
    } else {
        s.setDetail(Detail::labelbigo2, QString());
        s.setDetail(Detail::Labeljungwon, QString());
    }
}

void TimetableEditing::setWhere(const QString &text)
{
    common::MainState &s = m_host.state;
    const bool changed = s.detail(Detail::Labelwhere).caption != text;
    s.setDetail(Detail::Labelwhere, text, text);
    if (changed && m_host.Labelwhere_Change)
        m_host.Labelwhere_Change();
}

// ---------------------------------------------------------------------------------------------
// Undo and redo

void TimetableEditing::undo()
{
    common::MainState &s = m_host.state;
    const common::CommandGuard guard(s.running, Command::Undo, {Command::Add, Command::Remove, Command::Replay});
    // The journal a replay is writing is not a batch of the person's yet.
    if (!guard || s.running.isRunning(Command::Replay))
        return;
    const QString roomBefore = s.detail(Detail::Labelwhere).caption;
    switch (readJournal(s.undolog).kind) {
    case Journal::Kind::Added:
        undoAdd();
        break;
    case Journal::Kind::Removed:
        redoRemoval();
        break;
    case Journal::Kind::None:
        break;
    }
    // The campus navigator does not follow the rows a batch runs through (howloading "Y"): it
    // now hears of the room the panel is left showing.
    if (s.detail(Detail::Labelwhere).caption != roomBefore && m_host.Labelwhere_Change)
        m_host.Labelwhere_Change();
}

void TimetableEditing::undoAdd()
{
    common::MainState &s = m_host.state;
    platform::Grid &list = m_host.grdthis12;
    const Journal journal = readJournal(s.undolog);
    s.howloading = QStringLiteral("Y");
    {
        const BatchMode mode(m_host);
        s.undolog = kRemovedHeader;
        m_host.grdthisrecycle.clear();
        m_recycleLastFirst = false;
        for (const JournalEntry &entry : journal.entries) {
            // Last row first: a removal leaves the rows still to be looked at where they were.
            for (int row = list.rows(); row >= 1; --row) {
                platform::pumpFrame();
                m_host.grdthis12_SelectionChange(row, 1);
                platform::pumpFrame();
                if (s.detail(Detail::Labelsubnum).caption == entry.section &&
                    s.detail(Detail::labelnum).caption == entry.number) {
                    s.listrow = row;
                    platform::doevents();
                    removecourse();
                }
                platform::pumpFrame();
            }
        }
        s.howloading = QStringLiteral("N");
    }
    highlightShownRow();
}

void TimetableEditing::redoRemoval()
{
    common::MainState &s = m_host.state;
    platform::Grid &list = m_host.grdthis12;
    platform::Grid &recycle = m_host.grdthisrecycle;
    const BatchMode mode(m_host);
    const int first = list.rows() + 1;
    const int count = recycle.rows();
    // The rows go back in the order they stood in the list: the remove command took them last
    // first, the undo of an add in the order they were added. In any other order the course
    // limit could refuse a course that was there, with courses without times counted before it.
    for (int k = 1; k <= count; ++k) {
        platform::doevents();
        copyListRow(recycle, m_recycleLastFirst ? count + 1 - k : k, list);
        platform::doevents();
    }
    platform::doevents();
    s.undolog = kAddedHeader;
    s.howloading = QStringLiteral("Y");
    s.puttingBack = true;
    for (int j = first; j <= list.rows();) {
        platform::doevents();
        s.listrow = j;
        m_host.grdthis12_SelectionChange(j, 1);
        list.setSelectedRow(j);
        platform::doevents();
        const QString logBefore = s.undolog;
        const int rowsBefore = s.realclass;
        m_host.addtotimetable();
        if (s.realclass == rowsBefore) {
            // Not put back (its row cannot be read as a course any more): no row stays in the
            // list for a course the counters do not hold.
            list.removeRow(j);
            continue;
        }
        // A course without times is put back unjournalled; the journal must name it all the
        // same, or the next undo would leave it on the timetable alone.
        if (s.undolog == logBefore)
            s.undolog += journalEntry(s.detail(Detail::labelnum).caption, s.detail(Detail::Labelsubnum).caption);
        platform::doevents();
        const QString memo = list.cellText(j, kListColumns);
        if (!memo.isEmpty())
            restoreMemo(memo);
        ++j;
    }
    platform::doevents();
    s.puttingBack = false;
    s.howloading = QStringLiteral("N");
    // The replay counts a course as loaded from a file; rows put back are a change to save.
    if (count > 0)
        s.henko = QStringLiteral("Y");
    highlightShownRow();
}

// The list's highlight on the course the panel shows, whichever row the batch's handlers ran
// last, so that the remove command takes off the course in view; no highlight when the list
// does not hold it.
void TimetableEditing::highlightShownRow()
{
    common::MainState &s = m_host.state;
    platform::Grid &list = m_host.grdthis12;
    int shown = 0;
    for (int r = 1; r <= list.rows() && shown == 0; ++r)
        if (list.cellText(r, 1) == s.detail(Detail::labelnum).caption &&
            list.cellText(r, 2) == s.detail(Detail::Labelsubnum).caption)
            shown = r;
    list.setSelectedRow(shown);
    s.setLabel14(lists::selectedCountText(list.selectedCount()));
}

// The memo of the course in the panel back on its blocks, as the third caption line.
void TimetableEditing::restoreMemo(const QString &memo)
{
    common::MainState &s = m_host.state;
    const QString tooltip =
        s.detail(Detail::labelnum).caption + QLatin1Char(' ') + s.detail(Detail::Labelsubnum).caption;
    int first = -1;
    for (int i = 0; i <= Board::kLastPlaced && first < 0; ++i)
        if (s.board.block(i).tooltip == tooltip)
            first = i;
    if (first < 0)
        return;
    const QString firstCaption = s.board.block(first).caption;
    for (int i = 0; i <= Board::kLastPlaced; ++i) {
        if (s.board.block(i).tooltip != tooltip)
            continue;
        if (const auto caption = memoCaption(firstCaption, s.board.block(i).caption, memo))
            s.board.setBlockCaption(i, *caption);
    }
    platform::doevents();
}

// ---------------------------------------------------------------------------------------------
// The timetable grid

void TimetableEditing::grdthis2_SelectionChange(int row, int col)
{
    m_host.state.Label9 = row;
    m_host.state.Label10 = col;
    // No cell stays highlighted; clearing is no new choice.
    m_host.grdthis2.clearSelection();
}

void TimetableEditing::grdthis2_DblClick()
{
    const common::MainState &s = m_host.state;
    // No cell chosen yet: nothing to open.
    if (s.Label10 == 0)
        return;
    if (s.Label10 != 1) {
        if (Board::isCell(s.Label9, s.Label10) && m_host.timePickerCell)
            m_host.timePickerCell(s.Label9, s.Label10);
        return;
    }
    platform::Grid &grid = m_host.grdthis2;
    const bool periodForm = grid.cellText(1, 1) == QStringLiteral("0교시");
    for (int r = 1; r <= Board::kRows; ++r)
        grid.setCell(r, 1, periodForm ? lists::halfHourLabel(r) : lists::periodLabel(r), platform::CellAlign::Centre,
                     lists::kRowLabelBack, lists::kRowLabelFore);
}

} // namespace timetable
