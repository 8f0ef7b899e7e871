// The catalogue run's own rules: the two area tables, the server test and its closed hours,
// the term's name and the title, the messages, and where the new catalogue is built.
#pragma once

#include "platform/core/WholeFile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace catalogue {

// One liberal-arts area of a table: the download's file name, the section label its rows get,
// and the two codes its request carries.
struct RunArea
{
    QString file, label, upperArea, area;
};

// Table A from 2014 on, table B before; the year box's leading number decides (none counts as 0).
const QList<RunArea> &areaTable(const QString &yearText);
bool usesNewAreaTable(const QString &yearText);

// The table-B progress steps: the 1-based rows after whose fetch, and after whose import, the
// progress bar grows by one. Table A has none.
bool growsAfterFetch(const QString &yearText, int row);
bool growsAfterImport(const QString &yearText, int row);

// "1학기", "2학기", "여름학기", "겨울학기"; empty for any other term box text.
QString runTermName(const QString &term);
// The main window's title after a run: "Tavolin 1.6B - [<year>년 <term name>]".
QString runTitle(const QString &year, const QString &term);

// The registration server's page the run reads before anything changes, and how much of it.
inline constexpr char serverTestPath[] = "/sugang/cc/cc100.action";
inline constexpr int serverTestBytes = 1024;
// The page answers when the marker "Vyr CRS" first stands at character 6 or later.
bool serverTestPassed(const QString &page);
// Whether the server's closed hours explain a failed test, read from the regional date text:
// Sunday before 10 in the morning, Saturday 12 noon and 11 at night.
bool serverClosedAt(const QString &dateText);

// The message texts, line breaks as carriage return and line feed.
QString serverMessage(bool closed);
QString emptyCatalogueMessage();
QString successMessage(const QString &runwarnings);
// A run that could not finish: what went wrong, then whether the old catalogue still stands
// (replaced: the new one had already taken its place when the run stopped).
QString abortedMessage(const QString &reason, bool replaced = false);
// The import notes of the final message: after a blank line and a heading, one line for each
// export that left rows out, in the order of the imports; empty when there is none.
QString importNotes(const QStringList &notes);
// The note of the final message on the courses whose time cell held words that are no meeting
// (원격, 실험, ...): they were stored with those words kept in their time text. After a blank
// line; empty for none.
QString unreadTimesNote(int courses);
// The warning of a run whose archive copy could not be written, with the file and the cause.
QString archiveWarning(const platform::WriteFailure &failure);

inline constexpr char stopTitle[] = "마법사 작업 중단";
inline constexpr char emptyTitle[] = "수강편람 작성 실패";
inline constexpr char successTitle[] = "수강편람 작성 완료";

// The new catalogue is built here and takes the catalogue's name only when it holds courses
// and its marks, so a run that stops half-way leaves the old catalogue whole. The name belongs
// to whoever holds the data folder's writer lock (common::CatalogueLock).
QString stagingCatalogPath();

// The step boundaries of the run, in order: the lock taken, the new catalogue created, the
// exports fetched, imported, the taken courses flagged, the pass/fail and popularity marks
// written, the new catalogue in the old one's place, the archive copy made.
enum class RunStep { Locked, Created, Fetched, Imported, TakenApplied, Marked, Swapped, Archived };
// Tests: a hook called at each boundary, where a test may stop the program as a crash would.
// An empty function removes it.
void setRunStepHook(std::function<void(RunStep)> hook);
void runStepReached(RunStep step);

} // namespace catalogue
