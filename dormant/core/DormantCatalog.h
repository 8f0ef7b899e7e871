// The catalogue database as the older full run creates it: `sugang` in its own column order,
// `log`, and the staging table `bigo` of its remarks.
#pragma once

#include "platform/core/Db.h"

#include <QList>
#include <QString>

namespace dormant {

// The 20 columns of `sugang`, `howafsu` 18th and `infohak` 19th (the live run has them the
// other way round).
QList<platform::FieldDef> sugangFields();
// `Num`, `subnum`, `hyunwon` (text here), `infobigo`, `fulltime`, `wheredong`.
QList<platform::FieldDef> bigoFields();

// A new, encrypted catalogue at path with `sugang`, `log` and `bigo` in that order. An
// existing file there is an error.
void createCatalog(const QString &path);
// The Express run's catalogue: `sugang`, `log` and a `bigo` of the same 20 columns as its
// `sugang`, in the live run's order; `bigo` later takes the name `sugang`.
void createExpressCatalog(const QString &path);

} // namespace dormant
