#include "common/core/DataFolder.h"

#include <QDir>

namespace common {

QString dataFolder()
{
    QString base = qEnvironmentVariable("APPDATA");
    if (base.isEmpty()) {
        base = qEnvironmentVariable("XDG_DATA_HOME");
        if (base.isEmpty())
            base = QDir::homePath() + QStringLiteral("/.local/share");
    }
    const QString folder = QDir::cleanPath(base + QStringLiteral("/Tavolin/Data"));
    QDir().mkpath(folder);
    return folder;
}

QString dataFile(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (n.startsWith(QLatin1Char('/')))
        n.remove(0, 1);
    return dataFolder() + QLatin1Char('/') + n;
}

} // namespace common
