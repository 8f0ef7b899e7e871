/*
 * Words a database error first, then shows it as a warning over the owner window.
 */
#include "common/CatalogueWarning.h"

#include "platform/Dialogs.h"

namespace common {

void warnCatalogueError(QWidget *owner, const platform::DbError &e, const QString &damagedText,
                        const std::optional<QString> &title)
{
    // The caption shown is m.title, so an absent title is settled here.
    const CatalogueErrorMessage m = catalogueErrorMessage(e, damagedText, title);
    platform::warn(owner, m.text, m.title);
}

} // namespace common
