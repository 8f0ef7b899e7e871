// The catalogue database "Tavolin.mdb": its password, its two tables and how both programs open it.
#pragma once

#include "platform/core/Db.h"

#include <QList>
#include <QString>

namespace common {

// The one database password of the catalogue, shared by both programs and by the
// popularity database that the catalogue marks read.
inline constexpr char catalogPassword[] = "Tavorunek";

// "Tavolin.mdb" in the data folder; the one spelling for testing for it and opening it.
QString catalogPath();
bool catalogExists();

// The 20 fields of `sugang` and the 2 of `log`, in creation order.
QList<platform::FieldDef> sugangFields();
QList<platform::FieldDef> logFields();

// A new, empty catalogue at path: encrypted with the password, tables `sugang` then `log`,
// the course index on `sugang` and no key. An existing file is an error (the catalogue run
// deletes it first).
void createCatalog(const QString &path = catalogPath());

// The same with the tables given, created in order with their fields in order; the course
// index is made on `sugang` when it is among them. The older catalogue runs use it for their
// own column order and their staging table.
struct TableDef {
    QString name;
    QList<platform::FieldDef> fields;
};
void createCatalog(const QString &path, const QList<TableDef> &tables);

// The course index: `sugang` by Num and subnum, both in the fold collation that the program's
// statements name on every comparison, so that a course looked up, updated or folded by its
// number and section is one search of the index instead of a scan of the table. The columns
// themselves keep their own collation (NOCASE). A tool without the fold collation (the stock
// SQLCipher shell) reads `log` and every SELECT of `sugang` that reads another field besides
// Num and subnum, scanning; a statement that reads only Num, subnum or the rowid
// (`SELECT count(*) FROM sugang`, `SELECT Num, subnum FROM sugang`), an insert, a delete of chosen
// rows, a change of Num or subnum, PRAGMA integrity_check, VACUUM and REINDEX stop with "no such
// collation sequence: tvfold" (docs/architecture.md, "The catalogue's indexes", has the list).
QString courseIndexStatement(const QString &name);

// Brings a catalogue made before the course index compared as the statements do (an index in
// the columns' own collation, or none) to the course index: the old index dropped and the new
// one built, in one transaction. Does nothing to a catalogue that has it; the catalogue holds
// `sugang` (openCatalog opens no file without it).
void updateCourseIndex(platform::Database &db);

// Opens the catalogue shared and writable with the password, its course index brought up to
// date first (a catalogue that cannot be written then is read as it is, at a scan's speed).
// Readers and writers open it the same way, once per operation, and let it go when the
// operation ends. A missing file throws as missing (DbFailure::Damaged, "cannot open"); a file
// that holds no catalogue (empty, of no database, keyed otherwise, or without `sugang`) throws
// as damaged and is left as it is: nothing ever makes a new catalogue of it.
platform::Database openCatalog(const QString &path = catalogPath());

// Whether the file at path is a whole catalogue: it opens with the password, holds both
// tables, its `sugang` has every column of sugangFields(), and every page of it reads. Nothing
// in it is changed, not even the course index.
bool isWholeCatalog(const QString &path);

// The statement that flags every section of a course title as taken: "Y" may be retaken, "N"
// may not. Trailing blanks count on neither side: the transcript ends a one-word title in a
// blank ("체육 ") that the catalogue's titles do not have.
QString takenFlagStatement(bool retake, const QString &title);

} // namespace common
