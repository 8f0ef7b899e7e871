/*
 * Loads one fixed Qt catalogue and hands it to the application, passing failure back.
 */
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

bool installToolkitTranslation(QCoreApplication &app)
{
    // Installing takes no ownership, so the application as parent keeps the translator alive for
    // later lookups.
    auto *translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ko"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace platform
