#include "files/core/Exports.h"

#include "common/core/MeetingRooms.h"
#include "common/core/Merge.h"
#include "common/core/Segments.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace files {

using common::Block;
using common::Board;

namespace {

const QByteArray kByteOrderMark("\xEF\xBB\xBF");
const QByteArray kLineEnd("\r\n");

QByteArray withLineEnds(const QStringList &lines)
{
    QByteArray out = kByteOrderMark;
    for (const QString &line : lines)
        out += line.toUtf8() + kLineEnd;
    return out;
}

// The top edge of half-hour row r of the week grid, where a block of that row starts.
int rowTop(int gridtop, int row) { return 19 * row + 114 + gridtop; }

// A caption as the text of a table cell: its line breaks stay, markup characters are shown.
QString cellText(const QString &caption)
{
    QString out;
    out.reserve(caption.size());
    for (const QChar c : caption) {
        if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            out += QLatin1String("&gt;");
        else
            out += c;
    }
    return out;
}

struct CellBlock {
    int index = -1;     // the block in this cell, -1 for none
    bool starts = false; // it starts in this cell rather than covering it from above
};

// The first shown block that starts in the cell or covers it from a row above.
CellBlock cellBlock(const QList<Block> &blocks, int gridtop, int row, int col)
{
    const int top = rowTop(gridtop, row);
    const int left = Board::blockLeft(col);
    for (int k = 0; k < blocks.size(); ++k) {
        const Block &b = blocks[k];
        if (!b.visible || b.left != left)
            continue;
        if (b.top == top)
            return {k, true};
        if (b.top < top && top < b.top + b.height)
            return {k, false};
    }
    return {};
}

const char *const kDayNames[] = {"월요일", "화요일", "수요일", "목요일", "금요일", "토요일"};
const char *const kDayCodes[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

// The day column (2 to 7) a block's left edge stands on; 0 for none.
int dayColumn(int left)
{
    for (int col = Board::kFirstDay; col <= Board::kLastDay; ++col)
        if (Board::blockLeft(col) == left)
            return col;
    return 0;
}

// Calendar programs read Asia/Seoul from this component rather than from a table of their own.
const QStringList kSeoulZone = {
    QStringLiteral("BEGIN:VTIMEZONE"),
    QStringLiteral("TZID:Asia/Seoul"),
    QStringLiteral("BEGIN:STANDARD"),
    QStringLiteral("DTSTART:19700101T000000"),
    QStringLiteral("TZOFFSETFROM:+0900"),
    QStringLiteral("TZOFFSETTO:+0900"),
    QStringLiteral("TZNAME:KST"),
    QStringLiteral("END:STANDARD"),
    QStringLiteral("END:VTIMEZONE"),
};

// The first day on or after start that falls on the weekday (0 Monday to 6 Sunday).
QDate firstMeeting(int weekday, const QDate &start)
{
    // Qt counts Monday as 1 and Sunday as 7.
    return start.addDays((weekday + 1 - start.dayOfWeek() + 7) % 7);
}

// The rows a block's meeting starts and ends at: its own rows on the grid, and the rows before
// and after the grid that the board could not show.
long long firstRowOf(const Block &b, int gridtop) { return (b.top - gridtop - 114) / 19 - b.rowsBefore; }
long long endRowOf(const Block &b, int gridtop) { return (b.top + b.height - gridtop - 114) / 19 + b.rowsAfter; }

// "자료구조 (목요일 09:00~10:30)": a block as the person finds it on the timetable.
QString blockDescription(const Block &b, int gridtop, int col)
{
    return b.caption.split(QLatin1Char('\r')).value(0) + QStringLiteral(" (")
           + QString::fromUtf8(kDayNames[col - Board::kFirstDay]) + QLatin1Char(' ')
           + common::rowClock(firstRowOf(b, gridtop)) + QLatin1Char('~') + common::rowClock(endRowOf(b, gridtop))
           + QLatin1Char(')');
}

// The local date and time at which row n starts on the day `date`; a meeting may run past
// midnight.
QString localTime(const QDate &date, long long n)
{
    const QDateTime at = QDateTime(date, QTime(8, 0), QTimeZone::utc()).addSecs((static_cast<qint64>(n) - 1) * 30 * 60);
    return at.toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
}

// The event of a meeting, rows firstRow to endRow - 1, whose first day, first, lies inside the
// term window.
QStringList eventLines(int k, const QString &blockCaption, int weekday, long long firstRow, long long endRow,
                       const IcsTerm &term, const QDate &first, const QString &stamp)
{
    const QString day = QString::fromLatin1(kDayCodes[weekday]);
    const QStringList caption = blockCaption.split(QLatin1Char('\r'));

    QStringList out;
    out << QStringLiteral("BEGIN:VEVENT") << QStringLiteral("UID:Tavolin ICS%1-%2").arg(k).arg(term.icsstart)
        << QStringLiteral("DTSTAMP:") + stamp << QStringLiteral("SUMMARY:") + icsEscaped(caption.value(0))
        << QStringLiteral("DTSTART;TZID=Asia/Seoul:") + localTime(first, firstRow)
        << QStringLiteral("DTEND;TZID=Asia/Seoul:") + localTime(first, endRow);
    if (caption.size() > 2)
        out << QStringLiteral("DESCRIPTION:") + icsEscaped(caption[2]);
    // The last day ends at 23:59:59 in Seoul, which is 14:59:59 in UTC.
    out << QStringLiteral("LOCATION:") + icsEscaped(caption.value(1))
        << QStringLiteral("RRULE:FREQ=WEEKLY;UNTIL=%1T145959Z;BYDAY=%2").arg(term.icsuntil, day)
        << QStringLiteral("END:VEVENT");
    return out;
}

// The day from..from+6 of the month on the given weekday (Monday 1), as two digits.
QString dayOn(int year, int month, int from, int weekday)
{
    for (int d = from; d < from + 7; ++d)
        if (QDate(year, month, d).dayOfWeek() == weekday)
            return QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
    return {};
}

} // namespace

QString pictureSavedText()
{
    return QStringLiteral("시간표가 그림 파일로 저장되었습니다.\r\n\r\n혹시 스마트폰에 맞는 크기로 시간표를 저장하고 "
                          "싶으시다면,\r\n[출력] 버튼을 누른 후, 스마트폰을 위한 크기를 선택하고 파일 저장을 하시면 "
                          "됩니다.");
}

QList<Block> exportedBlocks(const Board &board)
{
    QList<Block> out;
    out.reserve(kExportedBlocks);
    for (int k = 0; k < kExportedBlocks; ++k)
        out << board.block(k);
    return out;
}

// ---------------------------------------------------------------------------------------------
// The table

QString htmlColour(qint32 colour)
{
    const QString bgr = QStringLiteral("%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
    return bgr.mid(4, 2) + bgr.mid(2, 2) + bgr.left(2);
}

QStringList tableLines(const QList<Block> &blocks, int gridtop, const QStringList &periods)
{
    QStringList out;
    out << QStringLiteral("<html>") << QStringLiteral("<meta charset=\"utf-8\">") << QStringLiteral("<body>")
        << QStringLiteral("<table border=1>") << QStringLiteral("<tr>");
    out << QStringLiteral("<td width=100>") << QStringLiteral(" ") << QStringLiteral("</td>");
    for (const char *day : kDayNames)
        out << QStringLiteral("<td width=100>") << QString::fromUtf8(day) << QStringLiteral("</td>");
    for (int row = 1; row <= Board::kRows; ++row) {
        out << QStringLiteral("</tr>") << QStringLiteral("<tr>");
        out << QStringLiteral("<td bgcolor=") + htmlColour(kPeriodColour) + QLatin1Char('>') << periods.value(row - 1)
            << QStringLiteral("</td>");
        for (int col = Board::kFirstDay; col <= Board::kLastDay; ++col) {
            const CellBlock cell = cellBlock(blocks, gridtop, row, col);
            if (cell.index < 0) {
                out << QStringLiteral("<td>") << QStringLiteral("</td>");
            } else if (cell.starts) {
                const Block &b = blocks[cell.index];
                out << QStringLiteral("<td rowspan=%1 bgcolor=%2>").arg(QString::number(b.height / 19.0), htmlColour(b.colour))
                    << cellText(b.caption) << QStringLiteral("</td>");
            }
        }
    }
    out << QStringLiteral("</tr>") << QStringLiteral("</table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return out;
}

QByteArray tableFile(const QList<Block> &blocks, int gridtop, const QStringList &periods)
{
    return withLineEnds(tableLines(blocks, gridtop, periods));
}

// ---------------------------------------------------------------------------------------------
// The calendar

QDate termDate(const QString &text)
{
    static const QRegularExpression eightDigits(QStringLiteral("^[0-9]{8}$"));
    if (!eightDigits.match(text).hasMatch())
        return {};
    return QDate::fromString(text, QStringLiteral("yyyyMMdd"));
}

QString icsEscaped(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char('\\') || c == QLatin1Char(';') || c == QLatin1Char(',')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CR LF is one break, as a lone CR or LF is.
            if (c == QLatin1Char('\r') && i + 1 < value.size() && value[i + 1] == QLatin1Char('\n'))
                ++i;
            out += QLatin1String("\\n");
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray foldedLine(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    QByteArray out;
    qsizetype pos = 0;
    qsizetype room = 75; // a continuation's leading blank counts toward its 75 octets
    while (bytes.size() - pos > room) {
        qsizetype n = room;
        while ((uchar(bytes[pos + n]) & 0xC0) == 0x80) // never between the octets of one character
            --n;
        out += bytes.mid(pos, n) + kLineEnd + ' ';
        pos += n;
        room = 74;
    }
    return out + bytes.mid(pos) + kLineEnd;
}

QList<UnblockedMeeting> unblockedMeetings(const QString &name, const QString &time, const QString &rooms,
                                          const QString &memo)
{
    // Read as the add reads it, touching meetings of a day joined, so that a meeting is the
    // one whose block the board would show.
    const QString joined = time.contains(QLatin1Char(' ')) ? common::mergeSegments(time, rooms) : time;
    // Each meeting takes the room written for it in the list's time, as the blocks do.
    const common::MeetingRooms meetingRooms(time);
    QList<UnblockedMeeting> out;
    for (const common::Meeting &m : common::meetingsOf(joined)) {
        const bool onBoard = m.weekday != common::kSunday && m.last >= 1 && m.first <= Board::kRows;
        if (onBoard)
            continue;
        QString caption = name + QLatin1Char('\r')
                          + common::roomOfMeeting(rooms, meetingRooms.meetingAt(m.weekday, m.first, m.last));
        if (!memo.isEmpty())
            caption += QLatin1Char('\r') + memo;
        out.append({caption, m});
    }
    return out;
}

std::optional<QStringList> calendarLines(const QList<Block> &blocks, int gridtop, const IcsTerm &term,
                                         const QDateTime &now, QStringList *leftOut,
                                         const QList<UnblockedMeeting> &unblocked)
{
    const QDate start = termDate(term.icsstart);
    const QDate until = termDate(term.icsuntil);
    if (!start.isValid() || !until.isValid())
        return std::nullopt;
    if (leftOut)
        leftOut->clear();
    const QString stamp = now.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QStringList out;
    out << QStringLiteral("BEGIN:VCALENDAR") << QStringLiteral("METHOD:PUBLISH")
        << QStringLiteral("PRODID:-//Tavolin//Tavolin ICS Converter//") << QStringLiteral("VERSION:2.0")
        << QStringLiteral("X-WR-CALNAME:Tavolin ") + term.icsterm + QStringLiteral(" 시간표")
        << QStringLiteral("X-WR-TIMEZONE:Asia/Seoul");
    out << kSeoulZone;
    for (int k = 0; k < blocks.size(); ++k) {
        const Block &b = blocks[k];
        const int col = b.visible ? dayColumn(b.left) : 0;
        if (col == 0)
            continue;
        // A start counts as a meeting whatever the rule's end says, so a block whose day does
        // not come round before the term ends would show a lesson after it: it has no event.
        const int weekday = col - Board::kFirstDay;
        const QDate first = firstMeeting(weekday, start);
        if (first > until) {
            if (leftOut)
                *leftOut << blockDescription(b, gridtop, col);
            continue;
        }
        out << eventLines(k, b.caption, weekday, firstRowOf(b, gridtop), endRowOf(b, gridtop), term, first, stamp);
    }
    // The meetings the board has no block for are the student's classes all the same; their
    // events are numbered after the blocks'.
    for (int n = 0; n < unblocked.size(); ++n) {
        const common::Meeting &m = unblocked[n].meeting;
        const QDate first = firstMeeting(m.weekday, start);
        if (first > until) {
            if (leftOut)
                *leftOut << unblocked[n].caption.split(QLatin1Char('\r')).value(0) + QStringLiteral(" (") +
                                common::meetingText(m) + QLatin1Char(')');
            continue;
        }
        out << eventLines(int(blocks.size()) + n, unblocked[n].caption, m.weekday, m.first, m.last + 1, term, first,
                          stamp);
    }
    out << QStringLiteral("END:VCALENDAR");
    return out;
}

std::optional<QByteArray> calendarFile(const QList<Block> &blocks, int gridtop, const IcsTerm &term,
                                       const QDateTime &now, QStringList *leftOut,
                                       const QList<UnblockedMeeting> &unblocked)
{
    const std::optional<QStringList> lines = calendarLines(blocks, gridtop, term, now, leftOut, unblocked);
    if (!lines)
        return std::nullopt;
    QByteArray out = kByteOrderMark;
    for (const QString &line : *lines)
        out += foldedLine(line);
    return out;
}

QString leftOutNote(const IcsTerm &term, const QStringList &leftOut)
{
    if (leftOut.isEmpty())
        return {};
    constexpr int kNamed = 10;
    auto shown = [](const QString &yyyymmdd) {
        return termDate(yyyymmdd).toString(QStringLiteral("yyyy-MM-dd"));
    };
    QString note = QStringLiteral("\r\n\r\n다음 강의는 학기 기간(") + shown(term.icsstart) + QStringLiteral(" ~ ")
                   + shown(term.icsuntil) + QStringLiteral(") 안에 그 요일이 없어 일정에 넣지 않았습니다.");
    for (const QString &block : leftOut.mid(0, kNamed))
        note += QStringLiteral("\r\n") + block;
    if (leftOut.size() > kNamed)
        note += QStringLiteral("\r\n… 외 %1개").arg(leftOut.size() - kNamed);
    return note;
}

// ---------------------------------------------------------------------------------------------
// The term window

const QStringList &termNames()
{
    static const QStringList names = {QStringLiteral("1학기"), QStringLiteral("여름학기"), QStringLiteral("2학기"),
                                      QStringLiteral("겨울학기")};
    return names;
}

int termOption(const QString &title)
{
    for (int i = 0; i < termNames().size(); ++i)
        if (title.contains(termNames()[i]))
            return i + 1;
    return 0;
}

TermProposal termProposal(int option, int year)
{
    // Seven-day windows, so that every year has its Friday or Monday.
    const QString y = QString::number(year);
    constexpr int monday = 1, friday = 5;
    switch (option) {
    case 1:
        return {y, QStringLiteral("03"), QStringLiteral("02"), y, QStringLiteral("06"), dayOn(year, 6, 13, friday),
                termNames()[0]};
    case 2:
        return {y, QStringLiteral("06"), dayOn(year, 6, 16, monday), y, QStringLiteral("07"), QStringLiteral("31"),
                termNames()[1]};
    case 3:
        return {y, QStringLiteral("09"), QStringLiteral("01"), y, QStringLiteral("12"), dayOn(year, 12, 13, friday),
                termNames()[2]};
    case 4:
        return {y,
                QStringLiteral("12"),
                dayOn(year, 12, 16, monday),
                QString::number(year + 1),
                QStringLiteral("01"),
                QStringLiteral("31"),
                termNames()[3]};
    default:
        return {};
    }
}

} // namespace files
