// The timetable's exports as files: the HTML table (also kept under a spreadsheet name) and the
// iCalendar calendar, made from the placed blocks of the board, and the term dates the
// calendar's window proposes. The files are written through platform/core/WholeFile.h.
#pragma once

#include "common/core/Board.h"
#include "common/core/TimeText.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace files {

// The box after the main window's timetable was saved as a picture.
inline constexpr char pictureSavedTitle[] = "현재 시간표 화면 저장 완료";
QString pictureSavedText();

// The exports read the block buttons 0 to 64, in this order; the preview buttons never.
inline constexpr int kExportedBlocks = 65;
QList<common::Block> exportedBlocks(const common::Board &board);

// ---- the table ----

// The period cells' colour, red 252, green 252, blue 230 (red in the lowest byte).
inline constexpr qint32 kPeriodColour = 0xE6FCFC;
// The table's text of a stored colour (red in the lowest byte): RRGGBB in upper case.
QString htmlColour(qint32 colour);
// The table's lines without their line ends. periods: the period column's texts, rows 1 to 28.
QStringList tableLines(const QList<common::Block> &blocks, int gridtop, const QStringList &periods);
// The file: UTF-8 with a byte-order mark, every line ended by CR LF.
QByteArray tableFile(const QList<common::Block> &blocks, int gridtop, const QStringList &periods);

// ---- the calendar ----

// A meeting of a placed course that has no block: on a day the board has no column for
// (Sunday), or wholly outside its hours.
struct UnblockedMeeting {
    QString caption; // as a block's: name, CR, room, and a memo line when the course has one
    common::Meeting meeting;
};
// The unblocked meetings of one course of the timetable list: its time text and rooms as the
// list holds them, and its blocks' caption (name, room, memo) where it has a block.
QList<UnblockedMeeting> unblockedMeetings(const QString &name, const QString &time, const QString &rooms,
                                          const QString &memo);

// The term the calendar window confirmed: first and last day as yyyymmdd, and the term's name
// (empty: no term confirmed).
struct IcsTerm {
    QString icsstart, icsuntil, icsterm;
};
// A day of the term window (yyyymmdd, exactly eight digits) as a date; invalid otherwise.
QDate termDate(const QString &text);
// A value of a text property, with backslash, semicolon, comma and line breaks escaped.
QString icsEscaped(const QString &value);
// One line of content as it is written: UTF-8, folded after 75 octets (CR LF and a blank)
// between characters, ended by CR LF.
QByteArray foldedLine(const QString &line);
// The calendar's lines before folding. Nothing when the term's first or last day is no date.
// Every event starts on its block's first day inside the term window; a block whose day does not
// come round inside the window has no event, and leftOut, when given, receives it as the person
// finds it on the timetable: "자료구조 (목요일 09:00~10:30)", in block order.
// The meetings that have no block (unblocked) follow as events of their own, whole.
std::optional<QStringList> calendarLines(const QList<common::Block> &blocks, int gridtop, const IcsTerm &term,
                                         const QDateTime &now, QStringList *leftOut = nullptr,
                                         const QList<UnblockedMeeting> &unblocked = {});
// The file: UTF-8 with a byte-order mark, folded lines each ended by CR LF.
std::optional<QByteArray> calendarFile(const QList<common::Block> &blocks, int gridtop, const IcsTerm &term,
                                       const QDateTime &now, QStringList *leftOut = nullptr,
                                       const QList<UnblockedMeeting> &unblocked = {});
// What the export's confirmation adds for the blocks left out: the term window and the blocks,
// at most ten by name and the rest counted ("… 외 n개"); empty when none was left out.
QString leftOutNote(const IcsTerm &term, const QStringList &leftOut);

// ---- the term window ----

// The term names of the window's options 1 to 4.
const QStringList &termNames();
// The option (1 to 4) whose term name the main window's title holds first, tested in option
// order; 0 when it holds none.
int termOption(const QString &title);
// What option 1 to 4 puts into the six boxes for the year of the clock, and the term it names.
struct TermProposal {
    QString startYear, startMonth, startDay, endYear, endMonth, endDay;
    QString term;
};
TermProposal termProposal(int option, int year);

} // namespace files
