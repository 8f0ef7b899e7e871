// The occupied cells of a course as the course edit dialog stores them: a time text typed by the
// student read as the catalogue's class-time cell is read, and turned into "(row,column)"
// tokens run together.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace timetable {

struct CellString {
    QString time;  // the time text to save: as typed, one of two equal meetings, or the
                   // meetings of the text in the stored form where only that reads them alike
    QString cells; // the tokens, "null" for a course without a time, or empty
    bool operator==(const CellString &) const = default;
};

// A typed time and what becomes of it: saved, or refused with the reason the dialog shows.
struct TypedTime {
    std::optional<CellString> saved;
    QString refusal;        // empty when saved
    QStringList unreadable; // the parts refused as no time, as typed
};

// A time text ("수2,3", "월1.5-1.5 수1.5-1.5", "수 13.30-15.00") read by the class-time cell's
// reader, so that a typed time means what the same text in the catalogue means: every part the
// cell tells as no time (a word, a time past midnight, hours after a blank that may be the
// clock's or the periods') refuses the text, naming those parts as typed; a text the reader of
// times reads to the same meetings is saved as typed, any other (a clock range, full-width
// digits and joiners, "교시", a blank after the day letter) as the cell stores it. The cells are
// the rows the reader of times gives each meeting of the saved text (the half hours it touches;
// a period is its hour's two rows); the day letter gives the column (월 2 .. 토 7), and a Sunday
// meeting has none and no cells. Blanks at the edges of the text are not read nor saved, so a
// text of blanks alone is empty, but for a text of one blank, which, as does a text holding n, N
// or 미정 and no meeting the cell reads, has no time ("null"). Refused too: a text that does not begin with a
// day letter, and a list with an empty item ("월1,,2", "월1,"), each refusal naming its own
// cause; a part that is no time is named a line a word past midnight, with that reason.
TypedTime readTypedTime(const QString &typed);

// The saved time and cells of readTypedTime; nothing when it is refused.
inline std::optional<CellString> celltokens(const QString &typed) { return readTypedTime(typed).saved; }

} // namespace timetable
