// The catalogue marks the registration server's exports lack: pass/fail sections (suadd),
// popularity (scoreadd) and taken courses (retakeadd), and the run's warnings about them.
#pragma once

#include <QString>

class QObject;

namespace catalogue {

// The warnings the run shows after its final message, each after two line breaks.
QString suUnreachableWarning(); // the web space did not answer
QString suFetchWarning();       // the term's list could not be had, or could not be read whole
QString scoreWarning();         // the popularity database could not be had or read

// The web space answers when its update page names the product at its fifth character or later.
// reason, when given, receives the web layer's reason when the page could not be read. owner,
// when given, is the window the peek is made for: closing it ends the peek at once.
bool webSpaceAvailable(QString *reason = nullptr, QObject *owner = nullptr);

// Fetches the web space's file remoteName into localName in the data folder: an old local
// file is removed first, then at most three requests, each with a fresh request stamp; the
// fetch succeeds at the first request after which the local file exists. reason, when given,
// receives why the last request failed, as the web layer tells it.
bool fetchWithRetries(const QString &remoteName, const QString &localName, QString *reason = nullptr);
inline constexpr int fetchAttempts = 3;

enum class SuOutcome {
    Marked,      // the list was applied, whatever it marked (warning set when it also held a line
                 // that names no section)
    Unreachable, // warning set
    FetchFailed, // warning set: no list, or a page that is no list (no line of it marked anything
                 // and some named no section)
    EmptyLog,    // the catalogue has no `log` row: the caller shows its message
};

// Puts "S/U " in front of the remarks of every section the term's pass/fail list names.
// Sets runwarnings on failure, with the web layer's reason when it told one; a line naming no
// section (too few pieces, or markup), or a statement the engine refuses, is skipped and leaves
// the pass/fail warning. An empty list, or one naming only sections the catalogue lacks, marks
// nothing and warns of nothing.
// catalog: the catalogue to mark; empty for "Tavolin.mdb" (the run marks its new catalogue
// before it takes the old one's place). owner: as for webSpaceAvailable.
SuOutcome suadd(QString &runwarnings, const QString &catalog = {}, QObject *owner = nullptr);

// The pass/fail mark of one section: "S/U " put in front of its remarks.
QString suMarkStatement(const QString &num, const QString &subnum);

// Indexes the downloaded popularity table by title and professor as the mark compares them
// (once per run: each run downloads a fresh copy).
void indexScoreTable(const QString &scorePath);
// The popularity mark of the courses whose row ids lie from fromRow to toRow: their `section`
// from scoreTable (the popularity table of the attached download, "<alias>.score"), matched
// by title and professor. scoreadd runs it over slices of scoreSliceRows.
QString scoreMarkStatement(const QString &scoreTable, qint64 fromRow, qint64 toRow);
inline constexpr int scoreSliceRows = 2000;

// Copies the popularity values of the web space's "score2.mdb" into `section`, matched by
// title and professor. Appends the popularity warning on any failure, with the web layer's reason
// when the file could not be had. owner: as for webSpaceAvailable.
bool scoreadd(QString &runwarnings, const QString &catalog = {}, QObject *owner = nullptr);

// Sets `nouse2` from the taken-course file; the callers see that the file exists.
// Returns the number of file rows applied.
int retakeadd(const QString &catalog = {});

} // namespace catalogue
