// The memo file: the timetable's course and section numbers, for copying into the registration
// page from the desktop's text editor.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace app {

// One timetable row as the memo needs it.
struct MemoRow {
    QString fullnum;
    QString subnum;
    QString name;
    QString prof;
};

// "Tavolin 메모장.txt" in the data folder.
QString memoFileName();
QString memoPath();

// Two lines a row, in order, each ending with CR LF: course number, tab, section number; then
// name, " / ", professor. UTF-8, the desktop editor's encoding.
QByteArray memoText(const QList<MemoRow> &rows);

// Replaces the memo file, serving the message queue once per row. False on a write error; a
// failed write leaves no half file behind.
bool writeMemoFile(const QList<MemoRow> &rows);

} // namespace app
