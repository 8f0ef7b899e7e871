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
// no key or index. An existing file is an error (the catalogue run deletes it first).
void createCatalog(const QString &path = catalogPath());

// The same with the tables given, created in order with their fields in order; the course
// index is made on `sugang` when it is among them. The older catalogue runs use it for their
// own column order and their staging table.
struct TableDef {
    QString name;
    QList<platform::FieldDef> fields;
};
void createCatalog(const QString &path, const QList<TableDef> &tables);

// Opens the catalogue shared and writable with the password. Readers and writers open it the
// same way, once per operation, and let it go when the operation ends.
platform::Database openCatalog(const QString &path = catalogPath());

// The statement that flags every section of a course title as taken: "Y" may be retaken, "N"
// may not. Trailing blanks count on neither side: the transcript ends a one-word title in a
// blank ("체육 ") that the catalogue's titles do not have.
QString takenFlagStatement(bool retake, const QString &title);

} // namespace common
