// What a person is told when the catalogue database fails, by the one classification of the
// database layer: damaged (the caller's own text), in use by another program, or a statement
// that failed.
#pragma once

#include "platform/core/Db.h"

#include <QString>

namespace common {

struct CatalogueErrorMessage
{
    QString text, title;
};

// Damaged gives damagedText under title; busy its own text and title; a failed statement its
// own text under title.
CatalogueErrorMessage catalogueErrorMessage(const platform::DbError &e, const QString &damagedText,
                                            const QString &title);

// The catalogue is held by another Tavolin or Pellund past the wait.
QString catalogueBusyText();
inline constexpr char catalogueBusyTitle[] = "수강편람 사용 중";
// A statement the engine refused, with the engine's own words after it.
QString catalogueStatementText(const platform::DbError &e);

} // namespace common
