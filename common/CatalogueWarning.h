// Tells a person that the catalogue failed, by the database layer's classification.
#pragma once

#include "common/core/CatalogueErrors.h"

class QWidget;

namespace common {

// Shows catalogueErrorMessage(e, damagedText, title) with the exclamation icon and OK. Without a
// title of the caller's own, a catalogue that failed is told under "파일 오류" and a refused
// statement under its own title.
void warnCatalogueError(QWidget *owner, const platform::DbError &e, const QString &damagedText,
                        const std::optional<QString> &title = std::nullopt);

} // namespace common
