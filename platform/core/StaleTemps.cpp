/*
 * Sweeps one folder, not its subfolders, for leftover temporaries, picking them by name and then
 * by age.
 */
#include "platform/core/StaleTemps.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

bool isWholeFileTemporary(const QString &name)
{
    return name.startsWith(QLatin1Char('.')) && name.contains(QLatin1String(".tavolin-tmp-"));
}

int removeStaleTemporaries(const QString &folder, qint64 minAgeMs)
{
    const QDir dir(folder);
    const QDateTime now = QDateTime::currentDateTime();
    int removed = 0;
    // Hidden is needed because the names sought begin with a dot.
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!isWholeFileTemporary(f.fileName()) || f.isSymLink())
            continue;
        // A time in the future gives a negative age, so under the default minimum that file stays.
        if (f.lastModified().msecsTo(now) < minAgeMs)
            continue;
        if (QFile::remove(f.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

} // namespace platform
