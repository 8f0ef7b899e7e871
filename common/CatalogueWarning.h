// Tells a person that the catalogue failed, by the database layer's classification.
#pragma once

#include "common/core/CatalogueErrors.h"

class QWidget;

namespace common {

// Shows catalogueErrorMessage(e, damagedText, title) with the exclamation icon and OK.
void warnCatalogueError(QWidget *owner, const platform::DbError &e, const QString &damagedText,
                        const QString &title = QStringLiteral("파일 오류"));

} // namespace common
