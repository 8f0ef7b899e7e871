// What a person is told when the catalogue database fails, by the one classification of the
// database layer: damaged (the caller's own text), in use by another program, or a statement
// that failed.
#pragma once

#include "platform/core/Db.h"

#include <QString>

#include <optional>

namespace common {

struct CatalogueErrorMessage
{
    QString text, title;
};

// The title of a catalogue that failed when the caller names no title of its own.
inline constexpr char catalogueFileTitle[] = "파일 오류";

// Damaged gives damagedText, and a statement that failed reading or writing the file its own
// text, under the caller's title (catalogueFileTitle when it gives none); busy its own text and
// title; a statement the engine refused as it stands its own text, which never calls the
// catalogue damaged or unreadable, under the caller's title or, when it gives none, its own.
CatalogueErrorMessage catalogueErrorMessage(const platform::DbError &e, const QString &damagedText,
                                            const std::optional<QString> &title = std::nullopt);

// The catalogue file is there but holds no catalogue that can be read: damaged, cut short, of
// another program, without its tables.
QString badCatalogueText();

// The catalogue is held by another Tavolin or Pellund past the wait.
QString catalogueBusyText();
inline constexpr char catalogueBusyTitle[] = "수강편람 사용 중";
// The catalogue file may not be written (its permissions, a read-only disk): the file, why, and
// that nothing changed.
QString catalogueReadOnlyText();
// A statement that failed, with the engine's own words after it (never the statement).
QString catalogueStatementText(const platform::DbError &e);
inline constexpr char catalogueRefusedTitle[] = "요청 처리 불가";

} // namespace common
