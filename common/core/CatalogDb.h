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

// Opens the catalogue shared and writable with the password. Readers and writers open it the
// same way, once per operation, and let it go when the operation ends.
platform::Database openCatalog(const QString &path = catalogPath());

} // namespace common
