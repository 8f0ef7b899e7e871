#include "timetable/TimetableBoard.h"

#include "common/core/Text.h"
#include "common/core/TimeText.h"
#include "lists/core/CourseDetail.h"
#include "lists/core/ListColumns.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/core/Runtime.h"
#include "timetable/BlockColour.h"
#include "timetable/Refusal.h"
#include "common/core/Bookkeeping.h"
#include "timetable/core/Colours.h"
#include "timetable/core/Journal.h"
#include "timetable/core/PlacementTexts.h"
#include "common/core/MeetingRooms.h"
#include "common/core/Merge.h"
#include "common/core/Segments.h"

#include <QTabBar>

namespace timetable {

using common::Board;
using common::CellKeys;
using common::CoursePlan;
using common::Detail;
using common::Refusal;
using common::PlannedBlock;
using common::Reading;
using common::RowSpan;
using common::SegmentPlan;
using common::kUserBlock;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QString kNotSelected = QStringLiteral("강의가 선택되지 않았습니다!");
const QString kInputError = QStringLiteral("입력 오류");
const QString kNoRoom = QString::fromUtf8(noRoomTitle);
const QString kTooManyBlocks = tooManyBlocksText();
const QString kCR = QStringLiteral("\r");
const QString kCRLF = QStringLiteral("\r\n");

using platform::warn;

// A period list with a fourth run: its first three runs have blocks, the rest only cells.
void fourthRunMessage(QWidget *owner)
{
    platform::dialogs().messageBox(owner, QStringLiteral("에러가 발생하였습니다. 에러 원인 : ARRAY 4"),
                                   QStringLiteral("에러 발생"), MsgButtons::OK, MsgIcon::None);
}

} // namespace

// The course as the detail panel held it when a procedure started; a click served by a pump
// inside the procedure cannot change the course it is working on.
struct TimetableBoard::Course {
    QString labelnum, labelsubnum, name, timex, where;
    QString key() const { return labelnum + labelsubnum; }
    QString tooltip() const { return labelnum + QLatin1Char(' ') + labelsubnum; }
    QString tag() const { return QString(labelnum).remove(QLatin1Char('.')) + labelsubnum; }
    bool severalRooms() const { return where.contains(QLatin1Char(',')); }
};

TimetableBoard::TimetableBoard(TimetableHost host) : m_host(host) {}

int TimetableBoard::selectedTab() const { return m_host.tabTest.currentIndex() + 1; }

TimetableBoard::Course TimetableBoard::currentCourse() const
{
    const common::MainState &s = m_host.state;
    return {s.detail(Detail::labelnum).caption, s.detail(Detail::Labelsubnum).caption,
            s.detail(Detail::Labelname).caption, s.detail(Detail::Labeltimex).caption,
            s.detail(Detail::Labelwhere).caption};
}

void TimetableBoard::hidePreview()
{
    m_host.state.controlshap = Board::kUnshown;
    for (int i = Board::kFirstPreview; i <= Board::kLastPreview; ++i)
        m_host.state.board.hideBlock(i);
}

// ---------------------------------------------------------------------------------------------
// The add path

void TimetableBoard::addtotimetable()
{
    common::MainState &s = m_host.state;
    s.roomcursor = 0;
    Course course = currentCourse();
    if (course.labelnum == QLatin1String(" ") || course.labelnum.isEmpty()) {
        refuse(s, m_host.owner, Refusal::NoCourse, kNotSelected, kInputError);
        return;
    }
    const bool replay = s.howloading == QLatin1String("Y");
    // A replayed course without times was placed so before: it is counted again, unjournalled.
    if (replay && course.timex == QLatin1String("null")) {
        place(Journalled::No);
        return;
    }
    if (course.timex.size() < 2) {
        if (replay) {
            s.setDetail(Detail::Labeltimex, QStringLiteral("null"));
            s.refusal = Refusal::NoTimes;
            return;
        }
        const platform::MsgResult answer = platform::dialogs().messageBox(
            m_host.owner,
            QStringLiteral("선택하신 강의는 강의시간대가 등록되어 있지 않은 강의입니다. 그래도 강의 "
                           "시간표에 넣으시겠습니까?"),
            QStringLiteral("강제 입력 확인"), MsgButtons::YesNo, MsgIcon::None);
        if (answer != platform::vbYes)
            return;
        course.timex = QStringLiteral("null");
        s.setDetail(Detail::Labeltimex, course.timex);
        // The source row is the one being added (in a batch, not the list's current row).
        const int tab = selectedTab();
        if (tab == 1 && s.searchrow > 0)
            m_host.grdThis.setCell(s.searchrow, 8, course.timex, platform::CellAlign::Centre);
        else if (tab == 3 && s.favrow > 0)
            m_host.grdthisi.setCell(s.favrow, 8, course.timex, platform::CellAlign::Centre);
    }

    // Blocks 49 and up are kept for the courses' further meetings. Courses put back by an undo
    // had their blocks until the removal: the reserve is no reason to refuse them.
    int firstFree = 0;
    for (int i = Board::kFirstPlaced; i <= Board::kLastPlaced; ++i) {
        platform::pumpFrame();
        if (!s.board.block(i).visible) {
            firstFree = i;
            break;
        }
    }
    if (firstFree > 48 && !s.puttingBack) {
        refuse(s, m_host.owner, Refusal::NoRoom, kTooManyBlocks, kNoRoom);
        return;
    }

    if (!replay) {
        for (int r = 1; r <= m_host.grdthis12.rows(); ++r) {
            if (m_host.grdthis12.cellText(r, 1) == course.labelnum &&
                m_host.grdthis12.cellText(r, 2) == course.labelsubnum) {
                warn(m_host.owner, alreadyPlacedText(m_host.grdthis12.cellText(r, 3)), kNoRoom);
                return;
            }
        }
    }

    s.controlshap = Board::kUnshown;
    // The selection handlers' one rule: touching meetings of a day merged, late starts clamped.
    const lists::NormalisedTime time = lists::normaliseTime(course.timex, course.where);
    course.timex = time.empty ? QString() : time.text;
    s.setDetail(Detail::Labeltimex, course.timex);
    if (meetingsFitTheBoard(time)) {
        placecourse();
        return;
    }
    // Seven or more meetings, or none left after the merge: the board has no room for them.
    refuse(s, m_host.owner, Refusal::NoRoom, kTooManyBlocks, kNoRoom);
}

void TimetableBoard::place(Journalled journalled)
{
    common::MainState &s = m_host.state;
    const Course course = currentCourse();
    const bool replay = s.howloading == QLatin1String("Y");
    if (!replay && s.searchrow == 0 && s.favrow == 0)
        return;
    if (replay) {
        s.roomlist.reset();
        s.roomcursor = 0;
        // The rooms are written for the meetings of the list's time, before any were joined.
        s.roomtimes = m_host.grdthis12.cellText(m_host.grdthis12.selectedRow(), 8);
        if (course.severalRooms())
            s.roomlist = txt::split(course.where, QStringLiteral(","));
        platform::doevents();
    }
    hidePreview();

    const int tab = selectedTab();
    const int listRow = m_host.grdthis12.selectedRow();
    const bool noTimes = course.timex == QLatin1String("null") || course.timex == QLatin1String("Null");
    const bool userBlock = course.labelnum == kUserBlock;
    int colour = 0;
    QStringList unshown; // what the board leaves out of the course's time
    QStringList unread;  // what of it is not a time at all
    if (!noTimes) {
        if (!userBlock && s.choclass() >= 15 && !s.puttingBack) {
            refuse(s, m_host.owner, Refusal::TooManyCourses, QStringLiteral("15개 과목을 초과하여 입력할 수 없습니다."),
                   kInputError, MsgIcon::Information);
            return;
        }
        if (replay) {
            colour = m_host.grdthis12.cellItem(listRow, 1);
        } else if (userBlock) {
            if (tab == 1)
                colour = m_host.grdThis.cellItem(s.searchrow, 1);
            else if (tab == 3)
                colour = m_host.grdthisi.cellItem(s.favrow, 1);
        } else {
            colour = drawBlockColour(s, kPlacementDraws);
        }

        const Board &board = s.board;
        const CellKeys cells = [&board](int r, int c) { return board.cellKey(r, c); };
        const CoursePlan plan = common::planCourse(course.timex, course.key(), Reading::Placement, cells);
        for (const SegmentPlan &seg : plan.segments) {
            for (int r : seg.rows) {
                platform::pumpFrame();
                if (!cells(r, seg.column).isEmpty()) {
                    refuse(s, m_host.owner, Refusal::Clash,
                           course.name + QStringLiteral(" :: 선택하신 시간대에 다른 강의가 있습니다."),
                           QStringLiteral("입력오류"), MsgIcon::Information);
                    return;
                }
            }
        }
        // Every meeting is checked, the ones the board has no cell for too (after 22:00, before
        // 08:00, on Sunday), against every meeting of the courses in the timetable list. A
        // replay puts back what was placed before and is not refused for it.
        if (!replay && clashesWithListed(course.timex)) {
            refuse(s, m_host.owner, Refusal::Clash,
                   course.name + QStringLiteral(" :: 선택하신 시간대에 다른 강의가 있습니다."),
                   QStringLiteral("입력오류"), MsgIcon::Information);
            return;
        }
        // Every block the course needs must be free before one is drawn: a course is placed
        // whole or not at all.
        int freeBlocks = 0;
        for (int i = Board::kFirstPlaced; i <= Board::kLastPlaced; ++i)
            freeBlocks += s.board.block(i).visible ? 0 : 1;
        if (plan.blockCount() > freeBlocks) {
            refuse(s, m_host.owner, Refusal::NoRoom, kTooManyBlocks, kNoRoom);
            return;
        }

        for (const SegmentPlan &seg : plan.segments) {
            for (int r : seg.rows) {
                platform::pumpFrame();
                s.board.setCell(r, seg.column, course.key(), seg.markedRows.contains(r));
            }
            for (const PlannedBlock &b : seg.blocks)
                drawPlacedBlock(course, b, seg.meetingOf(b), colour);
            if (seg.fourthRun)
                fourthRunMessage(m_host.owner);
        }
        unshown = plan.unshownTimes();
        unread = plan.unread;
    }

    // The bookkeeping: the row of the list, then the counters.
    double credits = 0;
    int rows = m_host.grdthis12.rows();
    if (replay) {
        credits = common::creditsOf(m_host.grdthis12.cellText(listRow, 7));
        rows = s.realclass + 1;
    } else if (tab == 1 || tab == 3) {
        platform::Grid &source = tab == 1 ? m_host.grdThis : m_host.grdthisi;
        const int sourceRow = tab == 1 ? s.searchrow : s.favrow;
        writeListRow(source, sourceRow, colour, tab == 3);
        credits = common::creditsOf(source.cellText(sourceRow, 7));
        rows = m_host.grdthis12.rows();
    }
    common::countPlaced(s, course.labelnum, course.labelsubnum, rows, credits, replay);
    // Only a course really placed is journalled: an undo takes off what the batch added, and a
    // course it refused (a clash, no room, the course limit) was never there to take off.
    if (journalled == Journalled::Yes)
        s.undolog += journalEntry(course.labelnum, course.labelsubnum);
    // Placed as far as the board goes; the person who adds it is told what it leaves out. A
    // replay puts back what was placed before.
    if (!replay && (!unshown.isEmpty() || !unread.isEmpty()))
        warn(m_host.owner, unshownTimesText(course.name, unshown, unread), QString::fromUtf8(unshownTitle));
}

bool TimetableBoard::clashesWithListed(const QString &time) const
{
    const QVector<common::Meeting> meetings = common::meetingsOf(time);
    if (meetings.isEmpty())
        return false;
    const platform::Grid &list = m_host.grdthis12;
    for (int r = 1; r <= list.rows(); ++r)
        if (common::firstShared(meetings, common::meetingsOf(list.cellText(r, 8))))
            return true;
    return false;
}

// Appends the course's row after the last row of the timetable list, never over a row that a
// replay left uncounted.
void TimetableBoard::writeListRow(platform::Grid &source, int sourceRow, int colour, bool favourite)
{
    platform::Grid &list = m_host.grdthis12;
    const int row = list.rows() + 1;
    for (int c = 1; c <= 12; ++c) {
        const int align = (c == 3 || c == 12) ? platform::CellAlign::Left : platform::CellAlign::Centre;
        list.setCell(row, c, source.cellText(sourceRow, c), align);
    }
    list.setCellItem(row, 1, colour);
    list.setCellItem(row, 2, source.cellItem(sourceRow, 2));
    list.setCellItem(row, 3, lists::kLayoutStamp);
    list.setCellItem(row, 4, favourite ? source.cellItem(sourceRow, 4)
                                       : common::termCode(m_host.state.catyear, m_host.state.catterm));
}

QString TimetableBoard::roomCaption(const Course &course, int col, long long first, long long last)
{
    common::MainState &s = m_host.state;
    if (!course.severalRooms())
        return course.name + kCR + course.where;
    // The rooms follow the meetings of the time they were written for: the list's time, which
    // the panel shows with touching meetings joined, or the panel's own time.
    const bool listTime =
        !s.roomtimes.isEmpty() && lists::normaliseTime(s.roomtimes, course.where).text == course.timex;
    const int weekday = col - Board::kFirstDay;
    int meeting = common::MeetingRooms(listTime ? s.roomtimes : course.timex).meetingAt(weekday, first, last);
    if (meeting < 0 && listTime)
        meeting = common::MeetingRooms(course.timex).meetingAt(weekday, first, last);
    const int k = forsplitnum(meeting >= 0 ? meeting : s.roomcursor);
    ++s.roomcursor;
    return course.name + kCR + (s.roomlist ? s.roomlist->value(k) : QString());
}

void TimetableBoard::drawPlacedBlock(const Course &course, const PlannedBlock &block, const RowSpan &meeting,
                                     int colour)
{
    common::MainState &s = m_host.state;
    int index = 0;
    for (int i = Board::kFirstPlaced; i <= Board::kLastPlaced; ++i) {
        platform::pumpFrame();
        if (!s.board.block(i).visible) {
            index = i;
            break;
        }
    }
    if (index == 0)
        return; // counted before drawing; a pump cannot have taken a block without a command
    common::Block b = courseBlock(course, block.column, block.first, block.last, colour);
    // A meeting lasts at most a day, so these are a few dozen rows at most.
    b.rowsBefore = int(block.first - meeting.first);
    b.rowsAfter = int(meeting.last - block.last);
    s.board.setBlock(index, b);
    ++s.controlhap;
}

// A shown block of the course over rows first to last of day column col: placed and preview
// blocks are drawn alike.
common::Block TimetableBoard::courseBlock(const Course &course, int col, int first, int last, int colour)
{
    common::Block b;
    b.width = Board::kBlockWidth;
    b.height = Board::blockHeight(first, last);
    b.left = Board::blockLeft(col);
    b.top = Board::blockTop(m_host.gridtop, first);
    b.caption = roomCaption(course, col, first, last);
    b.tooltip = course.tooltip();
    b.tag = course.tag();
    b.colour = colour;
    b.visible = true;
    return b;
}

// ---------------------------------------------------------------------------------------------
// The preview

bool TimetableBoard::previewcourse(int colour)
{
    common::MainState &s = m_host.state;
    const Course course = currentCourse();
    s.controlshap = Board::kUnshown;
    // Each preview starts from empty scratch cells, so that an earlier preview of the same
    // course never joins runs that are apart.
    const CoursePlan plan = common::planCourse(course.timex, course.key(), Reading::Preview, {});
    platform::Grid &scratch = m_host.grdthis3;
    for (int r = 1; r <= Board::kRows && r <= scratch.rows(); ++r)
        for (int c = Board::kFirstDay; c <= Board::kLastDay && c <= scratch.columnCount(); ++c)
            if (!scratch.cellText(r, c).isEmpty())
                scratch.setCellText(r, c, QString());
    for (const SegmentPlan &seg : plan.segments)
        for (const QVector<int> *rows : {&seg.rows, &seg.markedRows})
            for (int r : *rows)
                if (seg.column <= scratch.columnCount() && r <= scratch.rows())
                    scratch.setCellText(r, seg.column, course.key());

    for (const SegmentPlan &seg : plan.segments) {
        for (const PlannedBlock &b : seg.blocks)
            if (!drawPreviewBlock(course, b.column, b.first, b.last, colour))
                return false;
        if (seg.fourthRun)
            fourthRunMessage(m_host.owner);
    }
    if (plan.failedAt >= 0) {
        previewFailed();
        return false;
    }
    return true;
}

bool TimetableBoard::drawPreviewBlock(const Course &course, int col, int first, int last, int colour)
{
    common::MainState &s = m_host.state;
    const int index = s.controlshap + 1;
    if (index > Board::kLastPreview) {
        previewFailed();
        return false;
    }
    s.board.setBlock(index, courseBlock(course, col, first, last, colour));
    s.controlshap = index;
    return true;
}

void TimetableBoard::previewFailed()
{
    hidePreview();
    warn(m_host.owner, lists::scrollTooFastText(), lists::scrollTooFastTitle());
}

// ---------------------------------------------------------------------------------------------
// The room of a block

int TimetableBoard::forsplitnum(int n)
{
    common::MainState &s = m_host.state;
    const QString where = s.detail(Detail::Labelwhere).caption;
    // A list not split yet, or too short to lengthen, is split from the rooms of the panel.
    if (!s.roomlist || s.roomlist->size() < 2)
        s.roomlist = txt::split(where, QStringLiteral(","));
    if (n <= s.roomlist->size() - 1)
        return n;

    const QStringList segments = txt::split(s.detail(Detail::Labeltimex).caption, QStringLiteral(" "));
    // A course of one meeting has no second one: it counts as empty, so the first room is
    // repeated in front.
    const QString first = segments.value(0), second = segments.value(1);
    const QString lengthened = first.size() > second.size()
                                   ? s.roomlist->value(0) + QLatin1Char(',') + where
                                   : where + QLatin1Char(',') + s.roomlist->value(1);
    s.setDetail(Detail::Labelwhere, lengthened);
    s.roomlist = txt::split(lengthened, QStringLiteral(","));
    warn(m_host.owner,
         QStringLiteral("이 강좌는 시간대별 강의실 표시가 Tavolin 상에서 잘못 표시됐을 수 있습니다.") +
             kCRLF + kCRLF + QStringLiteral("강의계획서 등을 통해") +
             QStringLiteral(" 올바른 강의실을 확인하시기 바랍니다."),
         QStringLiteral("주의!"));
    s.board.setBlockCaption(s.controlshap, s.detail(Detail::Labelname).caption + kCR + s.roomlist->value(n - 1));
    return n;
}

} // namespace timetable
