// The class-time cell of the registration server's export read by its grammar
// (docs/architecture.md, "The class-time cell"): meetings and the text told whole beside them.
// The catalogue stores a cell's time by it, a typed time is read by it, and a time read from a
// list file or shown to a person is turned back into the stored form by it.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace common {

// The class-time cell read by the grammar written down in docs/architecture.md ("The
// class-time cell"): meetings (day letters and the time they share: a clock range or periods)
// and, between them, text that is no meeting, told whole. Every character of the cell that is
// not a separator belongs to exactly one meeting form or to one told stretch. Each meeting is
// stored in the range form as the half hours it touches ("월(09:00-10:15)" -> "월1-1.5",
// "수5,6" -> "수5-2", "수 13.30-15.00" -> "수5.5-1.5"); adjacent repeats collapse; none ends past
// midnight. Linear in the length of the cell.
struct CellPart
{
    qsizetype from = 0, to = 0; // the characters of the cell it covers, [from, to)
    bool meeting = false;       // a meeting form, or a stretch told as no time
    int entry = 0;              // the "/"-entry of the cell it begins in, from 0
};
struct ClassTimes
{
    QString label;            // `timelabel`: meetings and told stretches in cell order; " " for none
    int unread = 0;           // the number of told tokens
    QStringList told;         // the tokens of the label that are no meeting, as the add names
                              // them (every dash as "-"); the export's mark "-" for no time
                              // is not told
    QList<CellPart> parts;    // the meeting forms and told stretches, in cell order
    int entries = 0;          // the cell's "/"-entries (a "/" between meetings or stretches)
    QList<int> segmentEntry;  // the entry of each token of the label
};
ClassTimes readClassTimes(const QString &cell);

// One meeting text as the class-time cell reads it, whole: "월3,5-1.5" -> "월3-1 월5-1.5", the
// stored range form of each run of half hours it names. Nothing when the text is not all one
// meeting.
std::optional<QString> periodMeetings(const QString &meeting);

// A meeting form that runs past the midnight ending its day: where it stands in the text, and
// its meetings that do, each as meetingText tells it ("월14-3", "월(23:00-01:00)", "화(23:00-24:30)",
// "월14,15,16": a meeting to the next day's 01:00 or 00:30). The cell tells such a form as no
// time, and this is why.
struct PastMidnightForm {
    qsizetype from = 0, to = 0;
    QStringList meetings;
};
// Every such form of a text, read as the cell reads its forms (blanks inside one included), in
// the order written; a form within its day, and any other word, is none.
QList<PastMidnightForm> pastMidnightForms(const QString &text);

// The stored form of a time as a person sees it, or as a list file holds it (files of this
// build, and of earlier builds: "수,14-16", "원격 실험", "수\u00a014-16"): every stretch the cell
// tells is its told token, its blanks no-break spaces and a word the board would place alone
// kept off it by a word joiner, as the catalogue stores it; the meetings, the blanks and joiners
// between them stay as written. Read again, the stored form is itself.
QString storedTime(const QString &time);

} // namespace common
