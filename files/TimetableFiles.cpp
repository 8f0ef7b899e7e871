#include "files/TimetableFiles.h"

#include "common/cCommonDialog.h"
#include "common/core/MainServices.h"
#include "files/CatalogueCheck.h"
#include "files/core/TimetableFile.h"
#include "lists/core/ListColumns.h"
#include "lists/core/ListFileTimes.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/core/GridFile.h"
#include "platform/core/Runtime.h"
#include "timetable/core/Journal.h"

#include <QLineEdit>
#include <QTabBar>

namespace files {

using common::Board;
using common::Detail;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QString kTimetableFilter = QStringLiteral("Tavolin 시간표 파일 (*.tvl)|*.tvl|모든 파일|*.*");
const QString kTimetableExt = QStringLiteral("TVL");
const QString kYes = QStringLiteral("Y");

using platform::warn;

} // namespace

TimetableFiles::TimetableFiles(TimetableFilesHost host) : m_host(std::move(host)) {}

// ---------------------------------------------------------------------------------------------
// The menu's commands

bool TimetableFiles::newTimetable()
{
    // A reset in the middle of a replay would leave it placing rows that are gone.
    common::CommandGuard guard(m_host.state.running, common::Command::Replay);
    if (!guard)
        return false;
    return cleartimetable();
}

void TimetableFiles::openCommand()
{
    common::CommandGuard guard(m_host.state.running, common::Command::Replay);
    if (!guard)
        return;
    // The timetable shown stays until a file is chosen and read: a cancelled dialog or a file
    // that cannot be read leaves it as it was.
    m_host.hidePreview();
    if (!keepChangesAsked())
        return;
    if (!opentimetable())
        return;
    emptyTimetable();
    m_host.grdthis12.setData(m_loaded);
    m_loaded = {};
    replayLoadedList();
}

bool TimetableFiles::saveCommand()
{
    if (m_host.grdthis12.rows() == 0) {
        warn(m_host.owner, QStringLiteral("시간표에 입력된 강의가 없습니다. 다시 입력해 주세요."),
             QStringLiteral("입력 오류"));
        return false;
    }
    if (!savetimetable())
        return false;
    m_host.state.henko = QStringLiteral("N");
    return true;
}

// ---------------------------------------------------------------------------------------------
// New and save

bool TimetableFiles::cleartimetable()
{
    m_host.hidePreview();
    if (!keepChangesAsked())
        return false;
    emptyTimetable();
    return true;
}

bool TimetableFiles::keepChangesAsked()
{
    const common::MainState &s = m_host.state;
    if (s.realclass > 0 && s.henko == kYes) {
        const platform::MsgResult answer = platform::dialogs().messageBox(
            m_host.owner,
            QStringLiteral("현재 시간표의 내용이 변경되었습니다.\r\n\r\n변경된 시간표를 저장하시겠습니까?"),
            QStringLiteral("새 시간표 확인"), MsgButtons::YesNoCancel, MsgIcon::Exclamation);
        if (answer == platform::vbCancel)
            return false;
        // A Yes whose save wrote nothing (the dialog cancelled, the write failed) keeps the
        // timetable, as Cancel does: going on would lose what the person asked to keep.
        if (answer == platform::vbYes && !saveCommand())
            return false;
    }
    return true;
}

void TimetableFiles::emptyTimetable()
{
    common::MainState &s = m_host.state;
    s.undolog.clear();

    m_host.grdthis12.clear();
    m_host.grdThis.clear();
    m_host.grdthisrecycle.clear();
    for (int r = 1; r <= Board::kRows; ++r)
        for (int c = Board::kFirstDay; c <= Board::kLastDay; ++c)
            if (!s.board.cellKey(r, c).isEmpty())
                s.board.clearCell(r, c);
    platform::Grid &grid = m_host.grdthis2;
    grid.clear();
    grid.setRows(lists::kTimetableRows);
    for (int r = 1; r <= lists::kTimetableRows; ++r)
        grid.setCell(r, "kyoshi", lists::periodLabel(r), platform::CellAlign::Centre, lists::kRowLabelBack,
                     lists::kRowLabelFore);

    for (int k = 0; k <= Board::kLastPlaced; ++k) {
        platform::pumpFrame();
        s.board.freeBlock(k);
    }
    s.controlhap = 0;
    s.setChonum(0);
    s.setChoclass(0);
    s.realclass = 0;

    for (common::SlotMarks &m : s.btime)
        m = common::SlotMarks{};
    s.bsubnum = QStringLiteral("001");

    const bool whereChanged = s.detail(Detail::Labelwhere).caption != QLatin1String(" ");
    s.blankPanel();
    if (whereChanged && m_host.Labelwhere_Change)
        m_host.Labelwhere_Change();

    m_host.tabTest.setCurrentIndex(0);
    m_host.tab1open();

    m_host.Area.clear();
    m_host.Area.setFocus();
}

bool TimetableFiles::savetimetable()
{
    common::cCommonDialog dialog;
    common::SaveFileArgs args;
    args.OverWritePrompt = true;
    args.Filter = kTimetableFilter;
    args.FilterIndex = 1;
    args.DefaultExt = kTimetableExt;
    args.Owner = m_host.owner;
    if (!dialog.VBGetSaveFileName(args))
        return false;
    // The list is written under a temporary name and renamed over any old file, so that a
    // failed write leaves the old file as it was instead of deleting it first.
    platform::WriteFailure failure;
    // Each time as the list shows it: nothing unseen leaves the program in a file.
    if (!platform::saveGridFile(lists::listFileData(m_host.grdthis12.data()), args.Filename, &failure)) {
        warn(m_host.owner, platform::writeFailedText(saveFailedHeadline(), failure),
             QString::fromUtf8(common::designCaption));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Open

bool TimetableFiles::opentimetable()
{
    m_tvlpath.clear();
    common::cCommonDialog dialog;
    common::OpenFileArgs args;
    args.Filename = m_tvlpath;
    args.FileMustExist = true;
    args.Filter = kTimetableFilter;
    args.FilterIndex = 1;
    args.DefaultExt = kTimetableExt;
    args.Owner = m_host.owner;
    const bool chosen = dialog.VBGetOpenFileName(args);
    m_tvlpath = args.Filename;
    if (!chosen || m_tvlpath.isEmpty())
        return false;
    // Read beside the list shown, in its columns, so that a file that is not a timetable
    // replaces nothing.
    m_loaded = m_host.grdthis12.data();
    m_loaded.clearRows();
    if (!platform::loadGridFile(m_loaded, m_tvlpath)) {
        m_loaded = {};
        warn(m_host.owner, unreadableTimetableText(), QStringLiteral("파일 오류"));
        return false;
    }
    return true;
}

void TimetableFiles::openLoadedList()
{
    common::CommandGuard guard(m_host.state.running, common::Command::Replay);
    if (guard)
        replayLoadedList();
}

void TimetableFiles::replayLoadedList()
{
    common::MainState &s = m_host.state;
    const QString roomBefore = s.detail(Detail::Labelwhere).caption;
    s.howloading = kYes;
    m_leftOut.clear();
    dropRowsWithoutCourse();
    if (const int layout = findlayout())
        convertlayout(layout);
    readStoredTimes();
    timetablecheck();
    replaytimetable();
    platform::doevents();
    m_host.tabTest.setCurrentIndex(1);
    m_host.tab2open();
    s.howloading = QStringLiteral("N");
    s.undolog.clear();
    // The campus navigator did not follow the replayed rows: it now shows the building of the
    // course the panel is left showing, not the previous timetable's.
    if (s.detail(Detail::Labelwhere).caption != roomBefore && m_host.Labelwhere_Change)
        m_host.Labelwhere_Change();
    // Every row the timetable could not take, in one message for the file.
    if (!m_leftOut.isEmpty())
        warn(m_host.owner, leftOutText(m_leftOut), QString::fromUtf8(common::programTitle));
    m_leftOut.clear();
}

// A row without a course number holds no course in any layout; such rows are left out before the
// layout is told from row 1, so that an empty first row cannot have a current file converted.
void TimetableFiles::dropRowsWithoutCourse()
{
    platform::Grid &list = m_host.grdthis12;
    QVector<LeftOutRow> dropped;
    // Last first: a row taken out moves none of the rows still to be looked at.
    for (int r = list.rows(); r >= 1; --r) {
        if (!holdsNoCourse(list.cellText(r, 1)))
            continue;
        dropped.prepend({r, list.cellText(r, 1), list.cellText(r, 2), list.cellText(r, 3), common::Refusal::NoCourse});
        list.removeRow(r);
    }
    m_leftOut += dropped;
}

int TimetableFiles::findlayout() const { return files::findlayout(m_host.grdthis12.data()); }

void TimetableFiles::convertlayout(int layout)
{
    platform::Grid &list = m_host.grdthis12;
    const platform::GridData loaded = list.data();
    list.clear();
    if (layout == 1)
        warn(m_host.owner, oldLayoutWarning(), QStringLiteral("Tavolin"));
    platform::GridData rebuilt;
    for (int c = 1; c <= list.columnCount(); ++c)
        rebuilt.addColumn(list.columnKey(c), QString());
    files::convertlayout(layout, loaded, rebuilt);
    for (int r = 1; r <= rebuilt.rowCount(); ++r) {
        for (int c = 1; c <= rebuilt.columnCount(); ++c)
            list.setCell(r, c, rebuilt.text(r, c), rebuilt.align(r, c));
        for (int c = 1; c <= 4; ++c)
            list.setCellItem(r, c, rebuilt.item(r, c));
    }
}

void TimetableFiles::readStoredTimes()
{
    if (platform::GridData rows = m_host.grdthis12.data(); lists::readListFileTimes(rows))
        m_host.grdthis12.setData(rows);
}

void TimetableFiles::timetablecheck() { files::timetablecheck(m_host.state, m_host.grdthis12, m_host.owner); }

void TimetableFiles::replaytimetable()
{
    common::MainState &s = m_host.state;
    platform::Grid &list = m_host.grdthis12;
    const int n = list.rows();
    std::vector<int> unplaced;
    // A row the add path refuses shows no box of its own: the open names them all at its end.
    s.noteRefusals = true;
    for (int j = 1; j <= n; ++j) {
        platform::doevents();
        list.setSelectedRow(j);
        m_host.grdthis12_SelectionChange(j, 1);
        list.setSelectedRow(j);
        s.refusal.reset();
        const int placedBefore = s.realclass;
        if (m_host.command2_Click)
            m_host.command2_Click();
        platform::doevents();
        if (s.realclass == placedBefore) {
            m_leftOut.append({j, list.cellText(j, 1), list.cellText(j, 2), list.cellText(j, 3),
                              s.refusal.value_or(common::Refusal::NoTimes)});
            unplaced.push_back(j);
            continue;
        }
        const int m = list.selectedRow();
        const QString memo = list.cellText(m, 13);
        if (!memo.isEmpty())
            applyMemo(memo);
    }
    s.noteRefusals = false;
    s.refusal.reset();
    // A row the timetable did not take is not kept in the list: the counters would not hold it,
    // a later add would count past it, and a save would write it back for the next open to
    // refuse again.
    for (auto it = unplaced.rbegin(); it != unplaced.rend(); ++it)
        list.removeRow(*it);
}

void TimetableFiles::applyMemo(const QString &memo)
{
    common::MainState &s = m_host.state;
    const QString key = s.detail(Detail::labelnum).caption + QLatin1Char(' ') + s.detail(Detail::Labelsubnum).caption;
    int first = -1;
    for (int i = 0; i <= Board::kLastPlaced && first < 0; ++i) {
        platform::pumpFrame();
        if (s.board.block(i).tooltip == key)
            first = i;
    }
    if (first < 0)
        return;
    const QString firstCaption = s.board.block(first).caption;
    for (int i = 0; i <= Board::kLastPlaced; ++i) {
        platform::pumpFrame();
        if (s.board.block(i).tooltip != key)
            continue;
        if (const auto caption = timetable::memoCaption(firstCaption, s.board.block(i).caption, memo))
            s.board.setBlockCaption(i, *caption);
    }
}

} // namespace files
