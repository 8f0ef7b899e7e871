// The importers of the registration server's exports into the catalogue table `sugang`:
// one area export (`loadareafile`) and the export of all courses (`loadexpressfile`), and the
// row conversion both apply.
#pragma once

#include "catalogue/core/Fetch.h"
#include "catalogue/core/ImportSheet.h"

#include <QList>
#include <QString>

#include <functional>

namespace platform {
class PreparedStatement;
}

namespace catalogue {

// One `sugang` row as the importers write it: the 17 columns of the INSERT, in its order.
struct SugangRow
{
    QString Year, Num, subnum, Name, att, nouse1, fulltime, nouse2, wheredong, prof, jungwon,
        hyunwon, nouse4, dongzone, nouse3, infobigo, infohak;
};

// The importers' INSERT, compiled once per export, and its 17 values bound as texts in the
// order above: a quote in a title or a remark is stored as it stands.
QString insertSql();
void bindRow(platform::PreparedStatement &insert, const SugangRow &row);

// The all-courses import's fold of a teacher-training section into the stored area row of the
// same course and section: "(<department>)" added to its label.
QString teachFoldStatement(const QString &department, const QString &courseNumber, const QString &section);

// The conversion of one export row into a `sugang` row, labelled with nouse3 = label.
// Fails, with the reason, when a cell whose text is needed is blank (the time and room cells
// are not: blank, they are no time and no room), the capacity is empty, the meetings yield no
// cells or a lab form has no room. Never pumps: the importers' row loops
// pump once a frame.
struct RowConversion
{
    bool ok = false;
    SugangRow row;
    QString failure;
    bool unreadTime = false; // the time cell held words that are no meeting, kept as text
};
RowConversion convertRow(const ExportRow &cells, const QString &label);

// The lab rooms, room text and zone of a room cell and its class forms (exposed for tests).
struct Rooms
{
    bool ok = false;
    QString wheredong; // `roomtext`
    QString infohak;   // lab-section rooms joined by "/", " " for none
    QString dongzone;
};
Rooms convertRooms(const QString &roomCell, const QString &forms);

// The remarks `bigotext` from the remarks, subtitle and language cells, before `subn`.
QString remarksText(const QString &remarks, const QString &subtitle, const QString &language);

// The key of a teacher-training row in `teachkeys`: "|" number "-" section "|".
QString teachKey(const QString &courseNumber, const QString &section);

// How many rows of the all-courses export make one step of the progress bar, by term text;
// 0 for a term the table does not know (the bar then stays where it is).
int progressStep(const QString &term);

// What the importers read of the wizard window and of the run, and how they report back.
struct ImportContext
{
    QString year;              // the year box, Combo1
    QString term;              // the term box, Combo2
    bool graduate = false;     // the graduate box, Check1
    QString catalogPath;       // the run's catalogue; empty: the data folder's "Tavolin.mdb"
    QString *teachkeys = nullptr; // the run's teacher-training keys (appended / searched)
    std::function<void(const QString &)> status; // the progress label, Label1
    std::function<void()> advance;               // one step of the progress bar, pbar
    int waitTimeoutMs = fetchTimeoutMs;          // the wait for the export file
    int waitPauseMs = fetchPauseMs;
};

// A row of the export that could not be stored, by its sheet row number.
struct SkippedRow
{
    int sheetRow = 0;
    QString reason;
};

// The note of an export (named by what) some of whose rows were not stored: how many, and the
// first five sheet rows with how many more.
QString skippedNote(const QString &what, const QList<SkippedRow> &skipped);

struct ImportResult
{
    enum class Outcome {
        Complete, // every data row handled, the `log` row written
        NoRows,   // the export held no data rows: nothing stored, no `log` row
        Partial,  // the `log` row written, but some rows could not be converted (see skipped)
        Failed,   // the export could not be read or the database failed; see message
    };
    Outcome outcome = Outcome::Failed;
    QString file;
    int stored = 0;    // rows inserted into `sugang`
    int folded = 0;    // teacher-training rows folded into rows already stored
    int leftOut = 0;   // rows left out on purpose (liberal arts, graduate, blank rows)
    int unreadTimes = 0; // stored rows whose time text keeps words that are no meeting
    QList<SkippedRow> skipped;
    bool logWritten = false;
    QString message;   // for the run to show when the outcome is Partial or Failed

    bool ok() const { return outcome == Outcome::Complete || outcome == Outcome::NoRows; }
};

// Imports one area export (fileName in the data folder) with every row labelled label.
ImportResult loadareafile(const ImportContext &context, const QString &label,
                          const QString &fileName);
// Imports "express.txt" of the data folder: the courses no area export covers.
ImportResult loadexpressfile(const ImportContext &context);
// Imports one department's export (fileName in the data folder) with every row labelled label,
// leaving out liberal-arts rows and, without the graduate box, master's and doctoral rows.
// The code names the department's request only and is not read here.
ImportResult loadmajorfile(const ImportContext &context, const QString &fileName,
                           const QString &label, const QString &code);

} // namespace catalogue
