/*
 * Saves the current timetable either as an HTML table or as an iCalendar file. htmltime asks for
 * the path and branches on the chosen filter entry: the calendar entry hands over to icsExport,
 * which first asks for the term, and the others get the table. Both take the placed blocks from
 * the shared board and end in write, which reports its own failures, so the success message
 * follows only a completed save.
 */
#include "files/Exports.h"

#include "common/CommonDialogControl.h"
#include "common/core/FileDialogRules.h"
#include "files/icsselect.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/core/Runtime.h"
#include "platform/core/WholeFile.h"

namespace files {

using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QString kTitle = QStringLiteral("Tavolin");
// Four entries: 1 spreadsheet, 2 iCalendar, 3 web page, 4 all files.
const QString kExportFilter = QStringLiteral("Excel 97 - 2003 통합 문서 (*.xls)|*.xls|"
                                             "iCalender 캘린더 형식 (*.ics)|*.ics|"
                                             "웹 페이지 HTML 문서 (*.htm; *.html)|*.htm; *.html|"
                                             "모든 파일 (*.*)|*.*");
// FilterIndex counts the entries from 1, so this must follow the calendar's place in
// kExportFilter.
constexpr int kCalendarEntry = 2;

void inform(QWidget *owner, const QString &text)
{
    platform::dialogs().messageBox(owner, text, kTitle, MsgButtons::OK, MsgIcon::Information);
}

} // namespace

Exports::Exports(ExportsHost host) : m_host(std::move(host)) {}

void Exports::htmltime()
{
    if (m_host.grdthis12.rows() == 0) {
        platform::dialogs().messageBox(m_host.owner, QStringLiteral("시간표에 입력된 강의가 없습니다. 다시 입력해 주세요."),
                                       QStringLiteral("입력 오류"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    common::CommonDialogControl &dialog = m_host.state.CommonDialog1;
    dialog.DialogTitle = QStringLiteral("시간표를 다른 형식으로 바꾸어 저장합니다.");
    dialog.Filter = kExportFilter;
    // An existing file is replaced only when the person says so.
    dialog.Flags |= common::ofn::OverwritePrompt;
    if (!common::ShowSave(dialog, m_host.owner))
        return;
    const QString path = dialog.FileName;
    // The filter entry decides the format, not the name: a path ending in "ics" saved under the
    // web page entry still gets the HTML table.
    if (dialog.FilterIndex == kCalendarEntry) {
        icsExport(path);
        return;
    }

    QStringList periods;
    for (int r = 1; r <= common::Board::kRows; ++r)
        periods << m_host.grdthis2.cellText(r, 1);
    if (!write(path, tableFile(exportedBlocks(m_host.state.board), m_host.gridtop, periods)))
        return;
    // Only the message depends on the ending; the bytes written are the same HTML in both cases.
    if (path.endsWith(QLatin1String("xls")))
        inform(m_host.owner, QStringLiteral("현재 시간표가 Microsoft Excel 문서인 XLS 파일로 저장되었습니다.\r\n\r\n"
                                            "단 이 파일은 HTML 형식으로 만들어졌으므로, Excel에서 자동으로 변환해 "
                                            "엽니다. (사용자 확인 필요)"));
    else
        inform(m_host.owner, QStringLiteral("현재 시간표가 HTML 형식의 파일로 저장되었습니다."));
}

void Exports::icsExport(const QString &path)
{
    icsselect window(m_term, m_host.owner ? m_host.owner->windowTitle() : QString(), m_host.owner);
    window.exec();
    // The window works on m_term, and an empty icsterm after it closes ends the export before
    // anything is written.
    if (m_term.icsterm.isEmpty())
        return;
    // The window confirms only real dates, so the calendar can always be made.
    QStringList leftOut;
    QList<UnblockedMeeting> unblocked;
    const platform::Grid &list = m_host.grdthis12;
    // Goes through the list rather than the board, so that rows without a block are examined too;
    // the grid's rows count from 1.
    for (int r = 1; r <= list.rows(); ++r)
        unblocked << unblockedMeetings(list.cellText(r, 3), list.cellText(r, 8), list.cellText(r, 9),
                                       courseMemo(r));
    // leftOut is filled during this call and must be read after it, for the note in the closing
    // message.
    const std::optional<QByteArray> bytes = calendarFile(exportedBlocks(m_host.state.board), m_host.gridtop, m_term,
                                                         platform::now(), &leftOut, unblocked);
    if (!bytes || !write(path, *bytes))
        return;
    inform(m_host.owner, QStringLiteral("현재 시간표가 ics 일정 파일로 저장되었습니다.\r\n\r\n"
                                        "단, 이 ics 파일이 호환되지 않거나 일정이 제대로 표시되지 않는 문제가 "
                                        "있을 수도 있습니다.")
                             + leftOutNote(m_term, leftOut));
}

// The memo of the course in row r of the timetable list: the third line of its blocks' caption,
// or the list's memo cell when it has no block.
QString Exports::courseMemo(int r) const
{
    const platform::Grid &list = m_host.grdthis12;
    // A block is tied to its row by its tooltip, which has to equal cells 1 and 2 joined by one
    // blank: "A" and "1" look for "A 1". The first visible block that matches supplies the memo.
    const QString key = list.cellText(r, 1) + QLatin1Char(' ') + list.cellText(r, 2);
    for (int i = common::Board::kFirstPlaced; i <= common::Board::kLastPlaced; ++i) {
        const common::Block &b = m_host.state.board.block(i);
        // Parts count from 0 and the end is left open, so "a\rb\rc\rd" gives "c\rd"; a caption
        // with fewer than three parts gives an empty memo, without falling back to the list's
        // cell.
        if (b.visible && b.tooltip == key)
            return b.caption.section(QLatin1Char('\r'), 2);
    }
    return list.cellText(r, 13);
}

// Shows the failure box itself, so a caller that gets false simply returns.
bool Exports::write(const QString &path, const QByteArray &bytes)
{
    platform::WriteFailure failure;
    if (platform::writeWholeFile(path, bytes, &failure))
        return true;
    platform::dialogs().messageBox(
        m_host.owner, platform::writeFailedText(QStringLiteral("시간표를 다른 형식으로 저장하지 못했습니다."), failure),
        kTitle, MsgButtons::OK, MsgIcon::Exclamation);
    return false;
}

} // namespace files
