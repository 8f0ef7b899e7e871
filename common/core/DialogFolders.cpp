/*
 * Picks the folder by trying candidates in turn and taking the first that exists on disk. Past
 * choices live in one map for the whole process, keyed by the kind text.
 */
#include "common/core/DialogFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace common {

namespace {

QHash<QString, QString> &lastFolders()
{
    static QHash<QString, QString> folders;
    return folders;
}

bool isFolder(const QString &path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

} // namespace

QString dialogStartFolder(const QString &kind, const QString &offeredName)
{
    const QFileInfo offered(offeredName);
    // A bare name such as "plan.htm" is passed over, since absolutePath() would resolve it against
    // the working folder.
    if (!offeredName.isEmpty() && offered.isAbsolute() && isFolder(offered.absolutePath()))
        return offered.absolutePath();
    const QString last = lastFolders().value(kind);
    // The remembered folder may be gone by now, and an unknown kind yields an empty text;
    // isFolder() rejects both.
    if (isFolder(last))
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (isFolder(documents))
        return documents;
    return QDir::homePath();
}

void rememberDialogFolder(const QString &kind, const QString &path)
{
    if (path.isEmpty())
        return;
    lastFolders().insert(kind, QFileInfo(path).absolutePath());
}

} // namespace common
