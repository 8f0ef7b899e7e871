// The timetable list handed out in plain forms: the text list's lines and file, the texts of
// the course-number copy, and the names of the semester folders.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace files {

// ---- the text list ----

// Columns 1 to 9 of a timetable row (course number, section, name, professor, year,
// classification, credits, time, room).
using ListCells = QStringList;

// "교과목번호(강좌번호) / 강좌명 / …": the first line of the file.
QString textListHeader();
// Columns 1 and 2 joined by a TAB, then columns 3 to 9 each after " / ".
QString textListRow(const ListCells &cells);
// The header, an empty line, then per row an empty line and its row line, every line ended by
// lineEnd.
QString textListText(const QList<ListCells> &rows, const QString &lineEnd);
// The same in UTF-8, every line ended by CR LF.
QByteArray textListFile(const QList<ListCells> &rows);
// What the status strip says once the list is on the clipboard.
QString textListCopiedStatus(int courses);

// ---- the course-number copy ----

struct ClipboardCopy {
    QString text;   // what goes on the clipboard
    QString status; // the status text that reports it
};
// What one press copies, from the clipboard's text and the current course: the section when
// the clipboard holds the course number and the section has more than two characters, the
// course number otherwise.
ClipboardCopy courseNumberCopy(const QString &clipboard, const QString &courseNumber, const QString &section);

// ---- the semester folders ----

// "2014년 1학기" from a timetable's term code (year and term digit: 20141, 20143, …).
QString termFolderName(qint32 termCode);
// The same from the catalogue's year and term code ("1", "2", "S", "W").
QString termFolderName(const QString &catyear, const QString &catterm);
// "자료구조 (김민수)".
QString courseFolderName(const QString &name, const QString &prof);
// The title of the semester-folder command's boxes.
inline constexpr char foldersTitle[] = "Tavolin 폴더 생성";
// The picker's instruction text for a term folder.
QString folderInstruction(const QString &termFolder);
// What the finished run reports: completion when nothing failed, else the names not made, one
// a line.
QString foldersReport(const QStringList &notMade);

} // namespace files
